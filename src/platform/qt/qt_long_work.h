// Long file work on a thread of its own while the window thread waits in an
// event loop that takes no input from the user: the windows keep painting,
// the end signals and timers are heard (and whatever of them would touch
// the document waits: afterLongWork), and a click or key pressed meanwhile
// is handled once the work is done.  Work that takes longer than a moment
// shows a progress box over the window (its bytes where they are known, a
// busy bar where not, as while a disk takes its time to sync), with no way
// to cancel: the work is never left half done.
#pragma once

#include <chrono>

#include "platform/long_work.h"

namespace platform::qt {

class QtLongWork final : public LongWork {
 public:
  // The progress box shows once the work has run for `showAfter`.
  explicit QtLongWork(std::chrono::milliseconds showAfter = std::chrono::milliseconds(1000))
      : showAfter_(showAfter) {}

  void wait(std::string_view caption, int64_t bytes, const std::function<void()>& work) override;
  void later(std::function<void()> then) override;

 private:
  std::chrono::milliseconds showAfter_;
};

}  // namespace platform::qt
