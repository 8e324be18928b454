// The rules of the check window's fields: the amount filter and the date
// that "T" writes.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace checks {

// The amount field holds at most 10 characters.
inline constexpr int kAmountLength = 10;

// True when the amount field may hold the text (CXM::maystand): at most 10
// characters, any of them, as a paste keeps them; the figure is read whole
// when the check is printed (CXM::readfigure).
bool amountpasses(std::string_view text);

// The amount filter, run on every change of the field's text.  It keeps the
// last text that passed.
class AmountFilter {
 public:
  struct Result {
    bool accepted;     // the text stays
    std::string text;  // what the field must show: the text, or the last accepted one
  };
  // A text that fails beeps and gives the last accepted text back; one the
  // field keeps anyway (a paste kept whole, a change that only took
  // characters out) stays.
  Result filter(std::string_view text, bool keptanyway = false);
  const std::string& oldamounttext() const { return oldamounttext_; }

 private:
  std::string oldamounttext_;
};

// Today by the platform's clock, as "March 5, 2021" (CXM::longdatetext).
std::string todaytext();

}  // namespace checks
