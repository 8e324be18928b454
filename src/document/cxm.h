// The module: the state of the program's services that is not the open
// document (that is the Book's, ledger/book.h): the preferences in memory and
// what the program's windows and commands keep between two uses, one
// instance each, living for the whole run.  The routines are declared in the
// headers beside this one and above, all in namespace CXM.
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

// Every property of the module, written once: type, name and starting value
// (empty: the type's own).  The list makes both a member of ModuleState and
// the namespace-level name every caller uses (CXM::ps, CXM::thefindtext...), so
// adding a property is one line here.
#define CXM_MODULE_STATE(X)                                                                 \
  /* Records. */                                                                            \
  X(ThePrefsStruct, ps, )          /* the preferences in memory */                          \
  X(ONEENTRY, oldentry, )          /* copy of the entry just saved by the entry dialog */   \
                                                                                            \
  /* The program. */                                                                        \
  X(bool, newwindowopenflag, false)       /* File > New or New With Import is running */    \
  X(bool, zerotheprefsflag, false)        /* restore default window positions at quit */    \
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

// The entries a month holds at most: the slots of each month in
// BigDataFork::stuff.
inline constexpr int64_t kMonthCapacity = 1000;

// Whether a month holding `entries` entries has room for `more` (a month
// is full when it has no room for one).
constexpr bool monthhasroom(int64_t entries, int64_t more = 1) {
  return entries >= 0 && entries + more <= kMonthCapacity;
}

// A count of a month's entries kept within 0..kMonthCapacity.
inline int64_t clamptomonthcapacity(int64_t n) {
  return n < 0 ? 0 : n > kMonthCapacity ? kMonthCapacity : n;
}

// Index of entry i of fiscal month `month` in BigDataFork::stuff.
inline int64_t getstuffindex(int64_t month, int64_t i) { return (month - 1) * kMonthCapacity + i; }
// Index of slot `slot` of fiscal month `month` in the month-total arrays.
inline int64_t getctindex(int64_t month, int64_t slot) { return (month - 1) * 108 + slot; }

// Puts every property back to its starting value (tests and a fresh start).
void resetmodulestate();

}  // namespace CXM
