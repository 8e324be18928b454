#include "platform/dateformat.h"

namespace platform {

namespace {

class NumericDateFormat final : public DateFormat {
 public:
  std::string shortDate(const DateTime& d) const override {
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" +
           (d.year % 100 < 10 ? "0" : "") + std::to_string(d.year % 100);
  }
};

NumericDateFormat gNumeric;
DateFormat* gFormat = &gNumeric;

}  // namespace

DateFormat& dateFormat() { return *gFormat; }
void install(DateFormat* format) { gFormat = format ? format : &gNumeric; }

}  // namespace platform
