// Dates as the user's desktop writes them.  Reports put today's date in
// their top line in the desktop's short form ("3/15/21" in the United
// States); the Qt implementation asks the system's locale, tests and runs
// without a desktop get the month/day/two-digit-year form and the 24-hour
// clock.  Every question that names a moment (when a file was modified, a
// version kept) names it through momentText, so that all say it alike.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

class DateFormat {
 public:
  virtual ~DateFormat() = default;
  virtual std::string shortDate(const DateTime& when) const = 0;
  // The time of day, hours and minutes ("14:05").
  virtual std::string shortTime(const DateTime& when) const;
};

DateFormat& dateFormat();
void install(DateFormat* format);

// Today (from clock()) in the desktop's short form.
std::string todayShortDate();

// A moment (seconds since 1970) as the questions name it, in local time:
// "3/15/21 at 14:05".
std::string momentText(int64_t seconds);

}  // namespace platform
