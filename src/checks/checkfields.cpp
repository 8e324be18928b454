#include "checks/checkfields.h"

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/fieldkinds.h"
#include "document/textmoney.h"

namespace checks {

bool amountpasses(std::string_view text) {
  return text.size() <= size_t(kAmountLength) && CXM::maystandwhiletyped(CXM::FieldKind::PlainAmount, text);
}

AmountFilter::Result AmountFilter::filter(std::string_view text, bool keptanyway) {
  if (keptanyway || amountpasses(text)) {
    oldamounttext_ = std::string(text);
    return {true, oldamounttext_};
  }
  platform::beep();
  return {false, oldamounttext_};
}

std::string todaytext() { return CXM::longdatetext(platform::clock().now()); }

}  // namespace checks
