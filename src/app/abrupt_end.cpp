#include "app/abrupt_end.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ledger/book.h"
#include "platform/long_work.h"

namespace app {
namespace {

// Long enough for a save to a slow disk (a network share, a USB stick) to
// sync; short enough that a disk that no longer answers does not hold the
// end of the session.
constexpr std::chrono::seconds kSaveBound{30};

std::atomic<bool> gguarded{false};

void atabruptexit() {
  if (!gguarded.exchange(false)) return;
  if (!platform::finishLongWork(kSaveBound))
    std::fputs("Vazoduzaz Ave ended while a save was still under way.\n", stderr);
  (void)CXM::Book::keepversionbeforeending();
}

}  // namespace

void guardabruptend() {
  static const bool registered = std::atexit(atabruptexit) == 0;
  (void)registered;
  gguarded = true;
}

void endedasplanned() { gguarded = false; }

}  // namespace app
