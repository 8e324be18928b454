/*
 * Holds the dialogs, clock and lifecycle in use, and converts between local time and seconds since
 * 1970. Callers reach each service through an accessor that dereferences a global pointer. Those
 * pointers start at built-in fallbacks, and install() turns null back into the fallback, so the
 * accessors need no check.
 */
#include "platform/platform.h"

#include <ctime>
#include <cstdio>

namespace platform {
namespace {

// Until a desktop installs its own, beeps are silent, messages go to stderr,
// questions answer Cancel and the clock is the system clock.
class NullDialogs final : public Dialogs {
 public:
  void beep() override {}
  void message(std::string_view text) override {
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  }
  Answer yesNoCancel(std::string_view) override { return Answer::Cancel; }
  int threeButtons(std::string_view, std::string_view, std::string_view, std::string_view) override {
    // Index 2 is the last button, the one Escape stands for here; threeButtonsFirstSafe answers 0
    // for the same reason.
    return 2;
  }
  int threeButtonsFirstSafe(std::string_view, std::string_view, std::string_view,
                            std::string_view) override {
    return 0;
  }
  int fourButtons(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view,
                  int escape) override {
    return escape;
  }
};

class SystemClock final : public Clock {
 public:
  // Clock::seconds() is told from now(), so without the override below the two would call each
  // other endlessly.
  DateTime now() const override { return localTimeOf(seconds()); }
  int64_t seconds() const override { return int64_t(std::time(nullptr)); }
};

class NullLifecycle final : public Lifecycle {
 public:
  void quit() override { asked_ = true; }
  bool quitting() const override { return asked_; }

 private:
  bool asked_ = false;
};

NullDialogs gNullDialogs;
SystemClock gSystemClock;
NullLifecycle gNullLifecycle;
Dialogs* gDialogs = &gNullDialogs;
Clock* gClock = &gSystemClock;
Lifecycle* gLifecycle = &gNullLifecycle;

}  // namespace

int64_t secondsOf(const DateTime& local) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0: March 2021 becomes 121 and 2.
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // whatever holds on that day
  // mktime carries fields out of range over, so 32 January counts as 1 February.
  return int64_t(std::mktime(&tm));
}

DateTime localTimeOf(int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t Clock::seconds() const { return secondsOf(now()); }

Dialogs& dialogs() { return *gDialogs; }
Clock& clock() { return *gClock; }
Lifecycle& lifecycle() { return *gLifecycle; }
void install(Dialogs* d) { gDialogs = d ? d : &gNullDialogs; }
void install(Clock* c) { gClock = c ? c : &gSystemClock; }
void install(Lifecycle* l) { gLifecycle = l ? l : &gNullLifecycle; }

}  // namespace platform
