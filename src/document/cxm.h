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
#include "document/records7.h"

namespace CXM {

using vz::BigDataFork;
using vz::BigDataFork7;
using vz::CheckedArray;
using vz::ONEENTRY;
using vz::ThePrefsStruct;

// A file reference: a path, or none.
using FileRef = std::optional<std::string>;

// Records.
extern ThePrefsStruct ps;   // the preferences in memory
extern BigDataFork mydf;    // the open document (work area of New and the converters when none is)
extern BigDataFork mydf2;   // last year's document during New With Import; the snapshot when locked
extern BigDataFork mydf3;   // a document opened only to be searched; never saved
extern ONEENTRY oldentry;   // copy of the entry just saved by the entry dialog
extern BigDataFork7 mydf7;  // a version-7 document being converted

// Document state.
extern int64_t docflag;                  // 1 while a document is open
extern std::string docname;              // file name of the open document
extern FileRef thedocfolderitem;         // the file read and written
extern FileRef thebackupdocfolderitem;   // target of File > Backup
extern bool backupsaveflag;              // true only while a backup copy is written
extern int64_t period;                   // fiscal month shown, 1..12; 0 with no document
extern int64_t numentries;               // entries of month `period`, 0..1000
extern int64_t numentriesinlastperiod;   // entries in fiscal month 12 of mydf2
extern bool theboxmodflag;               // a check mark was clicked and not yet written
extern int64_t ontheflytype;             // totals strip: 0 running totals, 1 check marks
extern bool autosaveindicatorflag;       // a write succeeded; the indicator shows the disk
extern bool lockedfileindicatorflag;     // a save was refused in locked mode
extern bool lockedmodflag;               // a save was refused since the document was locked
extern bool newwindowopenflag;           // File > New or New With Import is running
extern bool zerotheprefsflag;            // restore default window positions at quit

// Fiscal dates of the open document.
extern int64_t gfystartmonth, gfystartyear, gfystartday;
extern int64_t gfyendmonth, gfyendyear, gfyendday;

// Year-to-date totals per account slot through month `period`, in cents.
extern CheckedArray<int64_t, 108> totals;
extern CheckedArray<int64_t, 108> tax1totals;
extern CheckedArray<int64_t, 108> tax2totals;

// Fixed tables (filled by initmystuff).
extern CheckedArray<std::string, 13> themonths;            // names at 1..12
extern CheckedArray<std::string, 108> acctnames;           // default account names
extern CheckedArray<std::string, 21> defaultpaymenttypes;  // the 21 default payment types
extern CheckedArray<uint32_t, 12> monthcolors;             // default month colours
extern CheckedArray<CheckedArray<int64_t, 13>, 2> daytable;  // [leap][calendar month]

// Values that dialogs hand to each other.
extern CheckedArray<std::string, 100> popupcomments;
extern CheckedArray<std::string, 50> popuppayments;
extern int64_t lastsavedday;             // starts as 1
extern bool ModifyFlag;
extern std::string thefindtext;
extern std::string thestartingaccountletter;
extern int64_t thechosenaccountnumber;
extern int64_t adperiod;
extern std::string pagesettingsstr;      // starts as two quotation marks

// Index of entry i of fiscal month `month` in BigDataFork::stuff.
inline int64_t getstuffindex(int64_t month, int64_t i) { return (month - 1) * 1000 + i; }
// Index of slot `slot` of fiscal month `month` in the month-total arrays.
inline int64_t getctindex(int64_t month, int64_t slot) { return (month - 1) * 108 + slot; }

// Puts every property back to its starting value (tests and a fresh start).
void resetmodulestate();

}  // namespace CXM
