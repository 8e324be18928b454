// Dates as the user's desktop writes them.  Reports put today's date in
// their top line in the desktop's short form ("3/15/21" in the United
// States); the Qt implementation asks the system's locale, tests and runs
// without a desktop get the month/day/two-digit-year form.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

class DateFormat {
 public:
  virtual ~DateFormat() = default;
  virtual std::string shortDate(const DateTime& when) const = 0;
};

DateFormat& dateFormat();
void install(DateFormat* format);

// Today (from clock()) in the desktop's short form.
std::string todayShortDate();

}  // namespace platform
