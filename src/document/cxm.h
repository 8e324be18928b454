// The module: every piece of state of the open document and of the program's
// services, one instance each, living for the whole run.  The routines that
// work on this state are declared in the headers beside this one, all in
// namespace CXM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/checked_array.h"
#include "document/records.h"

namespace CXM {

using vz::BigDataFork;
using vz::CheckedArray;
using vz::ONEENTRY;
using vz::ThePrefsStruct;

// A file reference: a path, or none.
using FileRef = std::optional<std::string>;

// Types of the tables below (named, so that the list can carry them).
using SlotTotals = CheckedArray<int64_t, 108>;

// Every property of the module, written once: type, name and starting value
// (empty: the type's own).  The list makes both a member of ModuleState and
// the namespace-level name every caller uses (CXM::mydf, CXM::period...), so
// adding a property is one line here.
#define CXM_MODULE_STATE(X)                                                                 \
  /* Records. */                                                                            \
  X(ThePrefsStruct, ps, )          /* the preferences in memory */                          \
  X(BigDataFork, mydf, )           /* the open document (work area of New and the           \
                                      converters when none is) */                           \
  X(BigDataFork, mydf2, )          /* last year's document during New With Import; the      \
                                      snapshot when locked */                               \
  X(ONEENTRY, oldentry, )          /* copy of the entry just saved by the entry dialog */   \
                                                                                            \
  /* Document state. */                                                                     \
  X(int64_t, docflag, 0)                  /* 1 while a document is open */                  \
  X(std::string, docname, )               /* file name of the open document */              \
  X(FileRef, thedocfolderitem, )          /* the file read and written */                   \
  X(FileRef, thebackupdocfolderitem, )    /* target of File > Backup */                     \
  X(bool, backupsaveflag, false)          /* true only while a backup copy is written */    \
  X(int64_t, period, 0)                   /* fiscal month shown, 1..12; 0 with no document */ \
  X(int64_t, numentries, 0)               /* entries of month `period`, 0..1000 */          \
  X(int64_t, numentriesinlastperiod, 0)   /* entries in fiscal month 12 of mydf2 */         \
  X(bool, theboxmodflag, false)           /* a check mark was clicked and not yet written */ \
  X(bool, autosaveindicatorflag, false)   /* a write succeeded; the indicator shows the disk */ \
  X(bool, lockedfileindicatorflag, false) /* a save was refused in locked mode */           \
  X(bool, lockedmodflag, false)           /* a save was refused since the document was locked */ \
  X(bool, newwindowopenflag, false)       /* File > New or New With Import is running */    \
  X(bool, zerotheprefsflag, false)        /* restore default window positions at quit */    \
                                                                                            \
  /* Fiscal dates of the open document. */                                                  \
  X(int64_t, gfystartmonth, 0)                                                              \
  X(int64_t, gfystartyear, 0)                                                               \
  X(int64_t, gfystartday, 0)                                                                \
  X(int64_t, gfyendmonth, 0)                                                                \
  X(int64_t, gfyendyear, 0)                                                                 \
  X(int64_t, gfyendday, 0)                                                                  \
                                                                                            \
  /* Year-to-date totals per account slot through month `period`, in cents. */              \
  X(SlotTotals, totals, )                                                                   \
  X(SlotTotals, tax1totals, )                                                               \
  X(SlotTotals, tax2totals, )                                                               \
                                                                                            \
  /* Values that dialogs hand to each other. */                                             \
  X(int64_t, lastsavedday, 1)                                                               \
  X(std::string, thefindtext, )                                                             \
  X(std::string, pagesettingsstr, "\"\"")  /* two quotation marks */

// The module's properties at their starting values.
struct ModuleState {
#define CXM_STATE_MEMBER(type, name, init) type name{init};
  CXM_MODULE_STATE(CXM_STATE_MEMBER)
#undef CXM_STATE_MEMBER
};

// The one instance.  Its properties are reached by their own names below.
inline ModuleState modulestate;

#define CXM_STATE_NAME(type, name, init) inline type& name = modulestate.name;
CXM_MODULE_STATE(CXM_STATE_NAME)
#undef CXM_STATE_NAME

// Index of entry i of fiscal month `month` in BigDataFork::stuff.
inline int64_t getstuffindex(int64_t month, int64_t i) { return (month - 1) * 1000 + i; }
// Index of slot `slot` of fiscal month `month` in the month-total arrays.
inline int64_t getctindex(int64_t month, int64_t slot) { return (month - 1) * 108 + slot; }

// Puts every property back to its starting value (tests and a fresh start).
void resetmodulestate();

}  // namespace CXM
