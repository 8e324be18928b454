#include "platform/long_work.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

class PlainLongWork final : public LongWork {
 public:
  void wait(std::string_view, int64_t, const std::function<void()>& work) override { work(); }
  void later(std::function<void()> then) override { then(); }
};

PlainLongWork gPlainLongWork;
LongWork* gLongWork = &gPlainLongWork;
bool gUnderWay = false;
// Held by whatever does the file work, so that work asked for meanwhile from
// another thread (the window's, should something reach the file from its
// event loop after all) waits for it rather than running beside it; the
// work's own thread may ask for more.
std::recursive_mutex gFileWork;
std::vector<std::function<void()>> gAfterwards;

}  // namespace

LongWork& longWork() { return *gLongWork; }
void install(LongWork* work) { gLongWork = work ? work : &gPlainLongWork; }

bool longWorkUnderWay() { return gUnderWay; }

void doLongWork(std::string_view caption, int64_t bytes, const std::function<void()>& work) {
  if (gUnderWay) {
    const std::lock_guard hold(gFileWork);
    work();
    return;
  }
  struct UnderWay {
    UnderWay() { gUnderWay = true; }
    ~UnderWay() {
      gUnderWay = false;
      std::vector<std::function<void()>> waiting = std::exchange(gAfterwards, {});
      for (auto& then : waiting) longWork().later(std::move(then));
    }
  } underway;
  longWork().wait(caption, bytes, [&work] {
    const std::lock_guard hold(gFileWork);
    work();
  });
}

void afterLongWork(std::function<void()> then) {
  if (gUnderWay)
    gAfterwards.push_back(std::move(then));
  else
    then();
}

}  // namespace platform
