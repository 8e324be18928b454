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
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  }
  Answer yesNoCancel(std::string_view) override { return Answer::Cancel; }
  int threeButtons(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return 2;
  }
  int threeButtonsFirstSafe(std::string_view, std::string_view, std::string_view,
                            std::string_view) override {
    return 0;
  }
};

class SystemClock final : public Clock {
 public:
  DateTime now() const override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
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

Dialogs& dialogs() { return *gDialogs; }
Clock& clock() { return *gClock; }
Lifecycle& lifecycle() { return *gLifecycle; }
void install(Dialogs* d) { gDialogs = d ? d : &gNullDialogs; }
void install(Clock* c) { gClock = c ? c : &gSystemClock; }
void install(Lifecycle* l) { gLifecycle = l ? l : &gNullLifecycle; }

}  // namespace platform
