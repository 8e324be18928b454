// File work long enough to be felt (a whole file read to check it, a save
// that waits on a slow disk, a big file copied aside) while the window stays
// alive: the desktop runs the work away from the window and shows what is
// being done once it takes more than a moment; the plain implementation (no
// desktop, the tests, the benchmarks) runs it where it is asked.
//
// While the work runs nothing else may start file work or change the
// document: whatever comes meanwhile and would (the program coming to the
// front, a document a second start hands over, the session's end) goes
// through afterLongWork, and is handled once the work is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

class LongWork {
 public:
  virtual ~LongWork() = default;
  // Runs `work` and returns once it is done (its exception passed on).
  // `caption` says what is done, as the program says it ("Saving \"Books
  // 2021.cx10\"..."); `bytes` is how many bytes it reads or writes where that
  // is known beforehand (-1: not known; the work may tell them once it runs,
  // file_io.h's expectBytes).  `work` touches nothing of the
  // windows or the document: its bytes are handed in, its results out.
  virtual void wait(std::string_view caption, int64_t bytes, const std::function<void()>& work) = 0;
  // Runs `then` once the caller has returned to the event loop (the plain
  // implementation: at once).
  virtual void later(std::function<void()> then) = 0;
};

LongWork& longWork();
void install(LongWork* work);

// Runs `work` with longWork(): while it runs longWorkUnderWay() is true.
// Work asked for while other work runs is done where it is asked, once no
// other thread is doing file work: the asking thread holds the file work
// from the moment it asks, so work asked for meanwhile from elsewhere never
// runs before it, even while its own thread has yet to start.
void doLongWork(std::string_view caption, int64_t bytes, const std::function<void()>& work);

// Waits, at most `bound`, for long work running on another thread than this
// one to be done: for the program ending from the window's thread while a
// save runs (the display gone), so that the save reaches its file first.
// True when no such work runs any more.
bool finishLongWork(std::chrono::milliseconds bound);

// Whether long work is under way.
bool longWorkUnderWay();

// Runs `then` now, or, while long work is under way, once it is done (from
// the event loop, in the order asked, never inside the work's wait).
void afterLongWork(std::function<void()> then);

namespace testing {
// Calls `hook` with the caption on the thread doing each long work, just
// before the work (an empty function stops it), so that a test can hold
// the work open as a slow disk does.
void beforeLongWork(std::function<void(std::string_view)> hook);
}  // namespace testing

}  // namespace platform
