#include "platform/long_work.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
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
std::atomic<bool> gUnderWay{false};
std::vector<std::function<void()>> gAfterwards;

// Who may do file work.  The thread that asks for long work takes the hold
// before the work starts, so that file work asked for meanwhile from another
// thread (the window's, should something reach the file from its event loop
// after all) waits for it, whether or not the work's own thread has started
// yet; the hold then goes to the thread that does the work, which may ask for
// more, and comes back once the work is done.
class FileWorkHold {
 public:
  void take() {
    std::unique_lock lock(mutex_);
    const std::thread::id me = std::this_thread::get_id();
    changed_.wait(lock, [&] { return depth_ == 0 || owner_ == me; });
    owner_ = me;
    ++depth_;
  }
  void release() {
    const std::lock_guard lock(mutex_);
    if (--depth_ == 0) owner_ = {};
    changed_.notify_all();
  }
  // The asking thread hands the hold over to the work, not yet started; the
  // work's thread takes it as it starts, and gives it back to `asker` once done.
  void handOver() {
    const std::lock_guard lock(mutex_);
    owner_ = {};
    away_ = true;
  }
  void startOn(std::thread::id worker) {
    const std::lock_guard lock(mutex_);
    owner_ = worker;
  }
  void giveBack(std::thread::id asker) {
    const std::lock_guard lock(mutex_);
    owner_ = asker;
    away_ = false;
    changed_.notify_all();
  }
  // Whether work handed over is not back yet, and runs elsewhere than here.
  bool awayFromHere() {
    const std::lock_guard lock(mutex_);
    return away_ && owner_ != std::this_thread::get_id();
  }
  bool waitUntilBack(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    const std::thread::id me = std::this_thread::get_id();
    return changed_.wait_for(lock, bound, [&] { return !away_ || owner_ == me; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread::id owner_;
  int depth_ = 0;
  bool away_ = false;  // handed over to the work, and not back yet
};

FileWorkHold gHold;

struct Held {
  Held() { gHold.take(); }
  ~Held() { gHold.release(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

}  // namespace

// The test seam's hook (testing::beforeLongWork).
std::function<void(std::string_view)> gBeforeWork;

LongWork& longWork() { return *gLongWork; }
void install(LongWork* work) { gLongWork = work ? work : &gPlainLongWork; }

bool longWorkUnderWay() { return gUnderWay; }

void doLongWork(std::string_view caption, int64_t bytes, const std::function<void()>& work) {
  const Held held;
  if (gUnderWay) {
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
  struct HandedOver {
    const std::thread::id asker = std::this_thread::get_id();
    HandedOver() { gHold.handOver(); }
    ~HandedOver() { gHold.giveBack(asker); }
  } handed;
  longWork().wait(caption, bytes, [&work, &handed, caption] {
    struct Doing {
      std::thread::id asker;
      explicit Doing(std::thread::id asker) : asker(asker) { gHold.startOn(std::this_thread::get_id()); }
      ~Doing() { gHold.giveBack(asker); }
    } doing(handed.asker);
    if (gBeforeWork) gBeforeWork(caption);
    work();
  });
}

bool finishLongWork(std::chrono::milliseconds bound) {
  if (!gHold.awayFromHere()) return true;
  return gHold.waitUntilBack(bound);
}

void testing::beforeLongWork(std::function<void(std::string_view)> hook) { gBeforeWork = std::move(hook); }

void afterLongWork(std::function<void()> then) {
  if (gUnderWay)
    gAfterwards.push_back(std::move(then));
  else
    then();
}

}  // namespace platform
