/*
 * Runs a blocking job on a worker thread while the calling window thread spins a local event loop.
 * The threads share the byte counts, a finished flag and an exception slot, all on the waiting
 * call's stack, so the worker is joined before that call returns. A repeating timer reads the
 * counts, opens the progress box once the job has lasted long enough and then keeps it up to date.
 */
#include "platform/qt/qt_long_work.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "platform/file_io.h"

namespace platform::qt {
namespace {

// How often the wait looks at the work's progress.
constexpr int kTickMs = 100;

// Below 10 MB one decimal is shown, from there on none: 1572864 bytes give 1.5 and 10485760 give
// 10.
QString megabytes(int64_t bytes) {
  return QLocale().toString(double(bytes) / (1024.0 * 1024.0), 'f', bytes < 10 * 1024 * 1024 ? 1 : 0) +
         QStringLiteral(" MB");
}

// What the progress box says: the caption, and the bytes done so far.
QString progressText(const QString& caption, int64_t done, int64_t bytes) {
  if (done <= 0) return caption;
  if (bytes > 0) return caption + QLatin1Char('\n') + megabytes(done) + QStringLiteral(" of ") + megabytes(bytes);
  return caption + QLatin1Char('\n') + megabytes(done);
}

std::unique_ptr<QProgressDialog> progressBox(const QString& text, int64_t bytes) {
  auto box = std::make_unique<QProgressDialog>(QApplication::activeWindow());
  box->setWindowTitle(QApplication::applicationDisplayName());
  box->setObjectName(QStringLiteral("LongWorkProgress"));
  box->setCancelButton(nullptr);
  // On reaching its maximum the dialog would otherwise reset and hide itself, though the work may
  // still be running.
  box->setAutoClose(false);
  box->setAutoReset(false);
  box->setMinimumDuration(0);
  box->setWindowModality(Qt::ApplicationModal);
  box->setLabelText(text);
  // A busy bar where the bytes are not known beforehand.
  box->setRange(0, bytes > 0 ? 1000 : 0);
  box->setMinimumWidth(420);
  box->show();
  return box;
}

}  // namespace

void QtLongWork::wait(std::string_view caption, int64_t bytes, const std::function<void()>& work) {
  // No event loop to keep alive: where it is asked.
  if (!qApp || QThread::currentThread() != qApp->thread()) {
    work();
    return;
  }
  const QString text = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
  ByteCount count;
  count.total = bytes;
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QProgressDialog> box;

  QTimer tick;
  tick.setInterval(kTickMs);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    const int64_t now = count.done.load(std::memory_order_relaxed);
    const int64_t total = count.total.load(std::memory_order_relaxed);
    if (!box) {
      if (clock.elapsed() >= showAfter_.count()) box = progressBox(progressText(text, now, total), total);
      return;
    }
    box->setLabelText(progressText(text, now, total));
    // 3 MB done of 12 MB gives 250 of 1000; a count that runs past the total stays at 1000.
    if (total > 0) box->setValue(int(std::min<int64_t>(1000, now * 1000 / total)));
  });
  tick.start();

  std::thread worker([&] {
    countBytesIn(&count);
    try {
      work();
    } catch (...) {
      // An exception leaving the thread's function would end the program, so it is kept here and
      // thrown again after the join.
      failure = std::current_exception();
    }
    countBytesIn(nullptr);
    finished = true;
    // Queued, because the loop belongs to the waiting thread; it ends the wait without waiting for
    // the next tick.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  // The user's clicks and keys wait in the queue until the work is done.
  while (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  tick.stop();
  box.reset();
  if (failure) std::rethrow_exception(failure);
}

// With an application, even a call from its own thread returns before `then` runs.
void QtLongWork::later(std::function<void()> then) {
  if (!qApp) {
    then();
    return;
  }
  QMetaObject::invokeMethod(qApp, std::move(then), Qt::QueuedConnection);
}

}  // namespace platform::qt
