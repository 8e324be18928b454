// Dates and times of day in the short form of the system's locale.
#pragma once

#include "platform/dateformat.h"

namespace platform::qt {

class QtDateFormat final : public DateFormat {
 public:
  std::string shortDate(const DateTime& when) const override;
  std::string shortTime(const DateTime& when) const override;
};

}  // namespace platform::qt
