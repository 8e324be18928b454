#include "platform/dateformat.h"

namespace platform {
namespace {

class PlainDateFormat final : public DateFormat {
 public:
  std::string shortDate(const DateTime& when) const override {
    const int yy = ((when.year % 100) + 100) % 100;
    return std::to_string(when.month) + "/" + std::to_string(when.day) + "/" +
           (yy < 10 ? "0" : "") + std::to_string(yy);
  }
};

PlainDateFormat gPlain;
DateFormat* gFormat = &gPlain;

}  // namespace

DateFormat& dateFormat() { return *gFormat; }
void install(DateFormat* format) { gFormat = format ? format : &gPlain; }

std::string todayShortDate() { return dateFormat().shortDate(clock().now()); }

}  // namespace platform
