#include "checks/checkfields.h"

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/fieldkinds.h"
#include "document/textmoney.h"

namespace checks {

bool amountpasses(std::string_view text) {
  // Characters, not bytes: a digit of another script is one too.
  return CXM::maystand(CXM::FieldKind::PlainAmount, kAmountLength, text);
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
