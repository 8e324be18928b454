// Recurring an entry: the entry selected in the month shown, copied into
// each of the next N fiscal months, with the copies' payment type and
// amounts as chosen.
#pragma once

#include <cstdint>
#include <string_view>

namespace CXM {

// What the copies carry in their payment type field.
enum class RecurPayment { Blank = 0, QuestionMarks = 1, Original = 2 };
// What the copies carry in their amount and tax fields.
enum class RecurAmounts { Zeros = 0, Original = 1 };

struct RecurChoice {
  int64_t times = 0;  // how many months ahead
  RecurPayment payment = RecurPayment::Blank;
  RecurAmounts amounts = RecurAmounts::Zeros;
};

// Whether an entry of fiscal month `month` can recur: there are months after
// it (never from the last month of the year).
bool canrecurfrom(int64_t month);

// The months left in the year after the month shown: what the dialog
// proposes, and the most it accepts.
int64_t recurmonthsleft();
// Whether `times` months may be asked for: 1 up to the months left.
bool isrecurcountok(int64_t times);
// The months typed in the dialog, read whole (digits only, as the field
// takes them); 0, which no count accepts, for any other text.
int64_t recurtimesof(std::string_view text);

// Copies the selected entry into the next `times` months, each copy on the
// same day (the month's last day where that day does not exist), sorted into
// its month by the preference and saved; then shows the month shown again
// with the entry selected.  Refused before anything changes when no document
// is open, no entry is selected, the count is out of range (a beep), or any
// later month of the year is full (a message).  When a copy would make a
// total of its month too large for its field (a message), every copy is
// taken back and the result is false.  True when it recurred.
bool recurselecteditem(const RecurChoice& choice);

}  // namespace CXM
