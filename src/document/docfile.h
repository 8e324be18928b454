// The document file: the document record written whole, 1,600,000 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/cxm.h"
#include "document/result.h"

namespace CXM {

// Size of a document file and of the record.
inline constexpr size_t kDocFileSize = BigDataFork::kSize;

// Reads the file `thedocfolderitem` into df and checks it.  True when df now
// holds a version-10 document (damaged counts already repaired, see
// repairdocument).  A missing file reference or a missing file: one beep.  A
// file of another version or shorter than a whole record: two beeps, df holds
// the bytes read.  A file that cannot be read: false, no beep.
bool readdocfile(BigDataFork& df);

// True when df carries version 1000; otherwise one beep and false.
bool checkthedf(BigDataFork& df);

// Writes mydf whole to `thedocfolderitem`, or to `thebackupdocfolderitem`
// while `backupsaveflag` is set.  Done when written.  In locked mode nothing
// is written: Done for a document save (the indicator shows the refusal),
// Failed for a backup.  No target: Failed.  Nothing can be created beside the
// target: a beep, Failed.  A failing write: the error message, then the
// program quits; Failed.
Result saveeverything();

// With a document open: flag the saved indicator / the refused-save
// indicator (and the changes made while locked), and repaint it.
void showautosave();
void showlockedfile();

// Puts the bytes of a document file into df and checks them, as readdocfile
// does after reading the file (the fuzz target and tests use it directly).
// `wholeRecord` is false when the file was shorter than a record.
bool takedocbytes(BigDataFork& df, std::string_view bytes, bool wholeRecord);

// Clamps or clears what a damaged file could hold and the program never
// writes, so that no later routine indexes outside an array: counts beyond
// their arrays, a fiscal start month outside 0..11, a last saved month outside
// 0..12, an invoice background choice outside 0..2, a lock byte left set.
// Called on every document that readdocfile accepts.
void repairdocument(BigDataFork& df);

}  // namespace CXM
