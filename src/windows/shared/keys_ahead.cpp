#include "windows/shared/keys_ahead.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>
#include <utility>

namespace windows {

namespace {

// How long the window behind a closing dialog is given to become active
// before the write starts anyway.
constexpr int kActivationMs = 300;

// The keys typed while a dialog gives the keyboard back, held and handed on.
class KeysAhead final : public QObject {
 public:
  static KeysAhead& instance() {
    static QPointer<KeysAhead> keys;
    if (!keys) {
      keys = new KeysAhead(qApp);
      qApp->installEventFilter(keys);
    }
    return *keys;
  }

  // From now on until release(), and after it until every held key is
  // handed on, each key the desktop delivers is held.
  void hold(QWidget* behind) {
    ++holds_;
    behind_ = behind;
  }
  void release() {
    if (holds_ > 0) --holds_;
    next();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // The desktop's keys reach a window first; the ones handed on here are
    // sent to a widget, and go their way.
    if (!event->spontaneous() || !watched->isWindowType() || (holds_ == 0 && keys_.empty())) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    keys_.push_back(std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), key->count()));
    return true;
  }

 private:
  using QObject::QObject;

  // The widget the user types in now: the focus of a dialog or box in
  // front (one a key handed on may have opened), else of the active
  // window, else of the window the dialog stood over.
  QWidget* typedinto() const {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (!window && behind_) window = behind_->window();
    if (!window) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
  }

  // One key a turn, so that a key that opens a dialog finds the next one
  // delivered inside it; the turn after is asked for before the key goes,
  // since a dialog it opens runs its own loop until it closes.
  void next() {
    if (holds_ > 0 || keys_.empty() || scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      if (holds_ > 0 || keys_.empty()) return;
      std::unique_ptr<QKeyEvent> key = std::move(keys_.front());
      keys_.pop_front();
      next();
      if (QWidget* to = typedinto()) QApplication::sendEvent(to, key.get());
    });
  }

  int holds_ = 0;
  bool scheduled_ = false;
  QPointer<QWidget> behind_;
  std::deque<std::unique_ptr<QKeyEvent>> keys_;
};

}  // namespace

CXM::Result writewithkeyboardgivenback(QDialog* dialog, const std::function<CXM::Result()>& write) {
  KeysAhead& keys = KeysAhead::instance();
  QWidget* behind = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  keys.hold(behind);
  // Handed on once the dialog has closed (its loop left), or is gone.
  auto released = std::make_shared<bool>(false);
  const auto release = [&keys, released] {
    if (!std::exchange(*released, true)) keys.release();
  };
  QObject::connect(dialog, &QDialog::finished, &keys, [release] { QTimer::singleShot(0, qApp, release); });
  QObject::connect(dialog, &QObject::destroyed, &keys, release);
  dialog->hide();
  if (behind && behind->isVisible()) {
    behind->activateWindow();
    // The desktop gives the keyboard to the window behind before the write,
    // so that what is typed during it is sent there.
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() != behind->windowHandle() && waited.elapsed() < kActivationMs)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
  const CXM::Result written = write();
  // The keys typed for the dialog before it gave the keyboard back, queued
  // while the write ran, are taken into the queue while it still stands.
  QCoreApplication::processEvents();
  return written;
}

}  // namespace windows
