// The document file: the document record written whole, 1,600,000 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/cxm.h"
#include "document/monthsums.h"
#include "document/result.h"

namespace platform {
struct KnownFile;
}

namespace CXM {

// Size of a document file and of the record.
inline constexpr size_t kDocFileSize = BigDataFork::kSize;

// Reads the file at `path` into df and checks it.  True when df now holds a
// version-10 document (damage already repaired, see repairdocument; what was
// mended is told in one message naming the file).  A
// refused file is named in a message that says why (missing, a folder, not a
// regular file, unreadable, empty, not a document, an old version, cut
// short); a missing file also beeps once, a file of another version or
// shorter than a whole record twice, and df then holds the bytes read.  A
// pipe or a device is never waited on.  A file read this way is only looked
// at: the folder around it is left as it is (the open document's reader,
// readdocfile(df), also clears it of a killed save's temporaries).
// With `read`, the file is known as it was read (platform/known_file.h),
// every byte of it, those past the record too.
bool readdocfile(BigDataFork& df, const std::string& path, platform::KnownFile* read = nullptr);

// The file at `path` is torn by a save stopped while it wrote over it in
// place (begun `started`, seconds since 1970; 0: not known), and no whole
// copy of that save's is offered for it: its next reading by readdocfile
// says so, naming what may be missing and what was set right, in place of
// the values set right alone.
void readtornbystoppedsave(const std::string& path, int64_t started);

// True when df carries version 1000; otherwise one beep and false.
bool checkthedf(BigDataFork& df);

// A record of the current version that comes from a damaged file: its fiscal
// year is one the calendar cannot date (fiscalyeardated), or it holds a value
// that no writer produces (neverwritten: an entry's day, type, account,
// check mark, amount or taxes, a month's totals, a day's distances, a rate,
// the mileage unit, the fiscal year's first month ...).  Every
// reader refuses it like a cut-short document, with two beeps and the message
// naming `path` and what is wrong.  Nothing when the record is sound.  The
// document reader checks it before its repair, and so do the converters on
// the record they are about to write.
// A sound record's figures (figureyear) go to `figures` when it is given.
std::optional<std::string> refusedamaged(const BigDataFork& df, const std::string& path,
                                         YearTotals* figures = nullptr);

// Puts the bytes of a document file into df and checks them, as readdocfile
// does after reading the file (the fuzz target and tests use it directly).
// `wholeRecord` is false when the file was shorter than a record.
bool takedocbytes(BigDataFork& df, std::string_view bytes, bool wholeRecord);

// Sets right what a file may hold that no writer of this version produces
// but that is no reason to refuse it, as nothing the user wrote is lost by
// it, so that no later routine indexes outside an array: a count beyond its
// array or below 0, a last saved month outside 0..12, an invoice background
// choice outside 0..2, a lock byte left set, a boolean byte other than 0 or
// 1 (stored as 0, the no it reads as), a colour with bits above its 24, a
// budget outside 0..999,999.99, a backup count below 0 or a backup day the
// calendar does not count, an account percentage outside 0..100, control
// characters in a one-line text (each becomes a blank, as the fields make
// them; earlier versions of the month import stored some as they stood),
// empty slots before a used one in a month (the used entries are closed up
// to the slots 0..n-1 in their order), and last the stored figures: every
// month's totals and the mileage log's distances set from the entries and
// the log, as the recomputation of each month leaves them.  Gives what was
// mended, in words ("the number of saved checks (51, now 50)"); nothing for
// a sound document.  Called on every document that readdocfile accepts (which names
// the file and tells the user what was mended) and every converted one.
// `figures`, when given, are df's figureyear, as the check worked them out.
std::vector<std::string> repairdocument(BigDataFork& df, const YearTotals* figures = nullptr);

}  // namespace CXM
