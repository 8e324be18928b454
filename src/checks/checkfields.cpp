#include "checks/checkfields.h"

#include "document/cxm.h"
#include "document/textmoney.h"

namespace checks {

bool amountpasses(std::string_view text) {
  return text.size() <= size_t(kAmountLength) && CXM::ischeckamountstrok(text);
}

AmountFilter::Result AmountFilter::filter(std::string_view text) {
  if (amountpasses(text)) {
    oldamounttext_ = std::string(text);
    return {true, oldamounttext_};
  }
  platform::beep();
  return {false, oldamounttext_};
}

std::string datetext(const platform::DateTime& when) {
  const std::string month = when.month >= 1 && when.month <= 12 ? CXM::themonths[when.month] : "";
  return month + " " + std::to_string(when.day) + ", " + std::to_string(when.year);
}

std::string todaytext() { return datetext(platform::clock().now()); }

}  // namespace checks
