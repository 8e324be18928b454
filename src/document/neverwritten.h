// The values that neither this program, nor its converters, nor the versions
// before it ever write into a document: where a record holds one, the file it
// came from is damaged.
#pragma once

#include <optional>
#include <string>

#include "document/records.h"

namespace CXM {

// The first value of df that no writer produces, in words ("entry 4 of March
// 2024 has the day 32"), or nothing.  The bounds are those of every writer
// together, the older versions' unknown ones taken wide:
// - the fiscal year's first month (fiscalstartmonth): 0..11;
// - each used entry of the twelve months (type not 0, wherever it stands):
//   type 1 or 2; day 1..31 (a day past the end of a shorter month is kept:
//   the version-7 converter and older versions copy days as they stand);
//   account 0..107 (entries converted from version 7 keep their own account
//   and type, and may stand on a slot that is no account, counted there);
//   check mark byte 0 or 1;
// - each month's entries must add up, by slot, to totals that fit the
//   record's 32-bit fields, as the recomputation of a month needs (single
//   amounts and taxes are not bounded otherwise: negative ones are refunds,
//   and what older versions let through is not known);
// - each month's mileage log must add up, per kind and through the year, to
//   distances that fit 32 bits;
// - each saved check's address-lines byte: 0 or 1.
// Everything else (texts, reserved fields, the remembered entries, empty
// slots) is left to the repair or is never read.
std::optional<std::string> neverwritten(const vz::BigDataFork& df);

}  // namespace CXM
