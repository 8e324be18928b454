#include "app/abrupt_end.h"

#include <QString>
#include <QtGlobal>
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
QtMessageHandler gearlier = nullptr;

void endabruptly() {
  if (!gguarded.exchange(false)) return;
  if (!platform::finishLongWork(kSaveBound))
    std::fputs("Vazoduzaz Ave ended while a save was still under way.\n", stderr);
  (void)CXM::Book::keepversionbeforeending();
}

// Qt's X11 plugin says this just before it calls exit(): met here, the end
// runs while everything the save and the kept version use still stands
// (an exit handler runs only after those the program registered since).
void onmessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (gearlier) gearlier(type, context, text);
  if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) endabruptly();
}

}  // namespace

void guardabruptend() {
  static const bool registered = [] {
    gearlier = qInstallMessageHandler(onmessage);
    return std::atexit(endabruptly) == 0;
  }();
  (void)registered;
  gguarded = true;
}

void endedasplanned() { gguarded = false; }

}  // namespace app
