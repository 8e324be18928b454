#include "platform/qt/qt_end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace platform::qt {
namespace {

int gPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCount = int(std::size(kSignals));
struct sigaction gBefore[kCount];  // what each signal did before

// Runs inside the signal: one write, errno as it was.
void onsignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);  // a full pipe has enough news
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::drain);
  struct sigaction action {};
  action.sa_handler = onsignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kCount; ++i) {
    sigaction(kSignals[i], &action, &gBefore[i]);
    // A signal the program was started to ignore (nohup, a background job's
    // Ctrl+C) stays ignored.
    if (gBefore[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &gBefore[i], nullptr);
  }
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &gBefore[i], nullptr);
  delete notifier_;
  notifier_ = nullptr;
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void EndSignals::drain() {
  unsigned char bytes[64];
  int last = 0;
  ssize_t n = 0;
  while ((n = ::read(gPipe[0], bytes, sizeof bytes)) > 0) last = bytes[n - 1];
  if (last) emit received(last);
}

}  // namespace platform::qt
