// One entry as one line of text, and one line of a month import file read
// back into an entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/records.h"
#include "platform/list_columns.h"

namespace CXM {

// Entry i of fiscal month `month` of df as a line: day, comment, payment
// type, account (with "-E"/"-I" when `typesuffix`), account name, amount
// (amount and both taxes with the document's show-gross option), tax 1, tax 2.
// `tabbed`: separated by tabs, texts as stored (an empty comment or payment
// type as one blank).  Otherwise fixed-width columns two blanks apart (50, 10,
// 21 and 14 characters), the comment cut to 21 characters and ".." when
// `shrunken`.  UTF-8, always one line: a line break or tab stored in a text
// is written as a blank.
std::string getstufftextline(const vz::BigDataFork& df, int64_t month, int64_t i, bool tabbed,
                             bool typesuffix, bool shrunken);

// The columns of getstufftextline's fixed-width line with the account's type
// suffix, under the headings the month's list shows (df's tax names put in).
platform::ListColumns textlinecolumns(const vz::BigDataFork& df, bool shrunken);
// A tax column's heading ("XXX:T1", "YYY:T2") with df's tax name put in,
// without the blanks that align the name in a drawn heading.
std::string taxcolumnheading(const vz::BigDataFork& df, const char* heading);

// True when the document's lines carry amount and both taxes in the amount
// column (its show-gross option).
bool writesgrossamounts(const vz::BigDataFork& df);

}  // namespace CXM
