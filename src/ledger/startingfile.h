// The last step of making a new fiscal-year document.
#pragma once

#include <cstdint>
#include <vector>

#include "document/result.h"

namespace CXM {

// Choice for the payment type of entries carried over from last year.
enum class CarriedPaymentType : int64_t { BlankSpace = 0, QuestionMarks = 1, OriginalData = 2 };

// Empties the twelve months of mydf; when `importing`, copies the entries of
// fiscal month 12 of mydf2 whose rows (0 .. numentriesinlastperiod - 1) are in
// `selectedrows` into every month (or month 1 only with `firstmonthonly`),
// with the day clamped to the month, amounts, taxes and check mark cleared
// and the payment type as `payment` says.  Then asks where to save the new
// document, makes that file `thedocfolderitem` (none when cancelled) and
// writes it.  Done when the file was written.
Result makestartingfile(bool importing, bool firstmonthonly,
                        const std::vector<int64_t>& selectedrows = {},
                        CarriedPaymentType payment = CarriedPaymentType::BlankSpace);

}  // namespace CXM
