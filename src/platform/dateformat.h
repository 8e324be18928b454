// Dates written the way the desktop writes them.  The Qt implementation
// (platform/qt/qt_dateformat.cpp) follows the user's locale; until one is
// installed, and in tests, dates read month/day/year with a two-digit year.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

class DateFormat {
 public:
  virtual ~DateFormat() = default;
  // The date in the desktop's short form ("3/15/21").
  virtual std::string shortDate(const DateTime& when) const = 0;
};

DateFormat& dateFormat();
void install(DateFormat* format);

}  // namespace platform
