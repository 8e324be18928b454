// The last step of making a new fiscal-year document.
#pragma once

#include <cstdint>
#include <vector>

#include "document/result.h"

namespace CXM {

// Choice for the payment type of entries carried over from last year.
enum class CarriedPaymentType : int64_t { BlankSpace = 0, QuestionMarks = 1, OriginalData = 2 };

}  // namespace CXM
