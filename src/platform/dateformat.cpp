/*
 * Writes dates and times through a replaceable format, with a plain one as the default. The free
 * functions at the end fetch the current format at each call, so a later install changes their
 * output.
 */
#include "platform/dateformat.h"

#include <cstdio>

namespace platform {
namespace {

class PlainDateFormat final : public DateFormat {
 public:
  std::string shortDate(const DateTime& when) const override {
    // The remainder keeps the sign of a negative year, hence the second step: -1 becomes 99, 2021
    // becomes 21.
    const int yy = ((when.year % 100) + 100) % 100;
    return std::to_string(when.month) + "/" + std::to_string(when.day) + "/" +
           (yy < 10 ? "0" : "") + std::to_string(yy);
  }
};

PlainDateFormat gPlain;
DateFormat* gFormat = &gPlain;

}  // namespace

std::string DateFormat::shortTime(const DateTime& when) const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", when.hour % 100, when.minute % 100);
  return text;
}

DateFormat& dateFormat() { return *gFormat; }
void install(DateFormat* format) { gFormat = format ? format : &gPlain; }

std::string todayShortDate() { return dateFormat().shortDate(clock().now()); }

std::string momentText(int64_t seconds) {
  const DateTime when = localTimeOf(seconds);
  return dateFormat().shortDate(when) + " at " + dateFormat().shortTime(when);
}

}  // namespace platform
