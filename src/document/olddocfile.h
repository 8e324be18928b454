// Readers of the documents written by versions 7, 8 and 9 of the program,
// used only by the converters.  A reader never throws: whatever goes wrong
// with the file ends in false, with the beeps the converters rely on.
#pragma once

#include "document/cxm.h"
#include "document/records7.h"

namespace CXM {

using vz::BigDataFork7;

// Version tests: true for 700, 800 or 900; otherwise a beep and false.
bool checkthedf7(const BigDataFork7& df);
bool checkthedf8(const BigDataFork& df);
bool checkthedf9(const BigDataFork& df);

// Reads the version-7 document `f` into df.  No file given, or one that
// cannot be opened: a beep and false; a file that has gone: false.  A file
// shorter than 500,000 bytes, or of another version: two beeps and false (a
// longer file is read up to the record and judged by its version).  A
// failure while reading: false.  df changes only when the record was read
// whole.
bool readdocfile7(BigDataFork7& df, const FileRef& f);

// The same for the version-8 and version-9 documents `f`, 1,600,000 bytes
// each.
bool readdocfile8(BigDataFork& df, const FileRef& f);
bool readdocfile9(BigDataFork& df, const FileRef& f);

}  // namespace CXM
