#include "windows/shared/keys_ahead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

#include "windows/shared/refusal_sign.h"

#if defined(VAZO_XCB_KEYS) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define VAZO_DESKTOP_KEYS 1
#endif

namespace windows {

namespace {

// The top-level widget shown in `window`.
QWidget* widgetof(const QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

// A box: a message or a question the program shows, not a dialog asked for.
bool isbox(const QWindow* window) { return qobject_cast<QMessageBox*>(widgetof(window)) != nullptr; }

// The window that has the keyboard, when it may be handed a key: none while
// a dialog or a box that came up has not got the keyboard yet (the keys are
// for it), nor while no window of the program has it.
QWindow* settled() {
  QWindow* focus = QGuiApplication::focusWindow();
  QWindow* modal = QGuiApplication::modalWindow();
  // (A dialog that has just closed keeps the keyboard until the desktop
  // says where it went.)
  if (!focus || !focus->isVisible() || (modal && focus != modal)) return nullptr;
  return focus;
}

// The keys typed ahead, held and handed on.
class KeysAhead final : public QObject, public QAbstractNativeEventFilter {
 public:
  static KeysAhead& instance() {
    static QPointer<KeysAhead> keys;
    if (!keys) {
      keys = new KeysAhead(qApp);
      qApp->installEventFilter(keys);
      qApp->installNativeEventFilter(keys);
      connect(qGuiApp, &QGuiApplication::focusWindowChanged, keys, [k = keys.data()] { k->settle(); });
    }
    return *keys;
  }
  ~KeysAhead() override {
    if (qApp) qApp->removeNativeEventFilter(this);
  }

  // Hands the desktop's keyboard to the window `dialog` stands over.
  void keyboardback(QDialog* dialog) { givekeyboardback(dialog); }

  // From now on until release(), and after it until every held key is
  // handed on, each key the desktop delivers is held.
  void hold() { ++holds_; }

  // `dialog` is about to show: every key the desktop delivers from now on
  // is held until it has the keyboard, then handed to it.  The keys already
  // come (queued behind the one that opens it) are taken now, while no
  // dialog blocks the window they were sent to; only the desktop's events
  // queued are delivered, nothing else runs before the dialog stands (a
  // call or a timer meant for its loop).
  void opening(QDialog* dialog) {
    pending_ = dialog;
    // Closed before it got the keyboard, it waits for it no more.
    connect(dialog, &QDialog::finished, this, [this, dialog = QPointer<QDialog>(dialog)] {
      if (pending_ == dialog) pending_ = nullptr;
      next();
    });
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  void release() {
    if (holds_ > 0) --holds_;
    next();
    handon();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
          if (event->type() == QEvent::Hide) givekeyboardback(dialog);
          if (!qobject_cast<QMessageBox*>(dialog)) return false;
          if (event->type() == QEvent::Show) boxcame();
          else QTimer::singleShot(0, this, [this] { tell(); });
        }
        return false;
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        // Until the dialog asked for stands, the windows it is to block take
        // no click, as they take none once it does.
        return event->spontaneous() && watched->isWindowType() && waiting();
      default:
        return false;
    }
    // The desktop's keys reach a window first; the ones handed on here are
    // sent to a widget, and go their way.
    if (!event->spontaneous() || !watched->isWindowType() || (holds_ == 0 && keys_.empty() && !waiting()))
      return false;
    // A box takes the keys typed once it has the keyboard, whatever is held.
    if (isbox(static_cast<QWindow*>(watched))) return false;
    // A key to be held is asked first whether it is a shortcut of the window
    // it landed on: it is none, but a key of the window it was typed for (a
    // chord typed for a dialog during a save must not choose a month in the
    // window behind).  Handed on, it is asked again there.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (takeback(static_cast<QWindow*>(watched), *key)) return true;
    keys_.push_back(std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), key->count()));
    next();
    return true;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef VAZO_DESKTOP_KEYS
    if (type == "xcb_generic_event_t") return desktopkey(static_cast<xcb_generic_event_t*>(message));
#else
    (void)type;
    (void)message;
#endif
    return false;
  }

 private:
  using QObject::QObject;

  // Whether a dialog asked for has not got the keyboard yet.
  bool waiting() {
    if (pending_ && pending_->windowHandle() && QGuiApplication::focusWindow() == pending_->windowHandle())
      pending_ = nullptr;
    return pending_ != nullptr;
  }

  // The keyboard has moved: a held key may go on.
  void settle() {
    next();
    handon();
    tell();
  }

  // A box shows: the keys typed before it are left unused.
  void boxcame() {
    for (const auto& key : keys_)
      if (key->type() == QEvent::KeyPress) ++unused_;
    keys_.clear();
#ifdef VAZO_DESKTOP_KEYS
    for (const auto& key : desktop_)
      if ((key[0] & 0x7f) == XCB_KEY_PRESS) ++unused_;
    desktop_.clear();
#endif
  }

  // Once no box stands, the sign at the field that has the keyboard says how
  // many keys typed ahead were not used (beside a sign already showing there:
  // the refusal the box told of).
  void tell() {
    if (unused_ == 0 || isbox(QGuiApplication::modalWindow()) || !settled()) return;
    QWidget* at = QApplication::focusWidget();
    if (!at) at = widgetof(settled());
    if (!at) return;
    QString text = unusedkeyswords(std::exchange(unused_, 0));
    if (QToolTip::isVisible() && !QToolTip::text().isEmpty()) text = QToolTip::text() + QLatin1Char('\n') + text;
    signrefusal(at, text);
  }

  // One key a turn, so that a key that opens a dialog finds the next one
  // delivered inside it once it has the keyboard; the turn after is asked
  // for before the key goes, since a dialog it opens runs its own loop until
  // it closes.
  void next() {
    if (holds_ > 0 || keys_.empty() || scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      if (holds_ > 0 || keys_.empty() || waiting()) return;
      QWindow* into = settled();
      if (!into) return;  // again once the keyboard has moved
      QWidget* to = QApplication::focusWidget();
      if (!to || to->window()->windowHandle() != into) to = widgetof(into);
      if (!to) return;
      std::unique_ptr<QKeyEvent> key = std::move(keys_.front());
      keys_.pop_front();
      next();
      QApplication::sendEvent(to, key.get());
    });
  }

#ifdef VAZO_DESKTOP_KEYS
  // The mark on a key handed on through the desktop (in a field the key
  // events leave unused), so that it goes its way.
  static constexpr xcb_window_t kHandedOn = 0x56415a4f;
  using DesktopKey = std::array<char, 32>;

  // The desktop sends a key to the window that has its keyboard; Qt throws
  // away a key sent to a window that a modal dialog blocks, or to one that
  // has gone (a dialog closed before the desktop moved the keyboard on).  A
  // key that would be thrown away so was typed before the window it was for
  // got the keyboard: it is taken here and sent to the window that has the
  // keyboard once one has it, and every key after it behind it.  One sent to
  // a box's window before the box had the keyboard is not used.
  //
  // Qt reads the desktop's keys many at a time, and turns each into a
  // character as it reads it, with a dead key and the letter after it made
  // one character and given to the field that has the keyboard then, before
  // it hands any of them to a window.  So a key goes to Qt only once every
  // key before it has reached its window: the rest of what came with it is
  // taken and handed on one by one.  Every key thus becomes a character in
  // the field it was typed for (an accent typed for the next dialog's field
  // is not lost on the window behind, nor put into the field before it).
  bool desktopkey(xcb_generic_event_t* event) {
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    QWindow* modal = QGuiApplication::modalWindow();
    QWindow* to = QGuiApplication::focusWindow();
    if (!to) to = desktopwindow(key->event);
    const bool blocked = modal && to != modal;
    const bool back = (event->response_type & 0x80) && key->child == kHandedOn;
    // The window a key handed on was sent to, which had the keyboard then.
    QWindow* const sentto = back ? desktopwindow(key->event) : nullptr;
    if (back) sending_ = false;
    if (modal && isbox(modal) && (back ? sentto != modal : blocked)) {
      if (kind == XCB_KEY_PRESS) ++unused_;
      if (back) handon();
      return true;
    }
    // During a save every key but a box's is held, as is every key while a
    // dialog asked for has not got the keyboard.
    const bool wait = blocked || !to || (holds_ > 0 && !isbox(to)) || waiting();
    // One handed on whose window has lost the keyboard on its way (a dialog
    // came up over it, or it closed) would be thrown away, or typed into a
    // field no one sees: it waits first in line again, for the window that
    // has the keyboard.
    const bool moved = back && (!sentto || !sentto->isVisible() || sentto != QGuiApplication::focusWindow());
    if (back ? (wait || moved) : (wait || sending_ || given_ || !desktop_.empty())) {
      keep(*key, back);
      if (back) QTimer::singleShot(0, this, [this] { handon(); });
      else handon();
      return true;
    }
    given_ = true;
    QTimer::singleShot(0, this, [this] {
      given_ = false;
      handon();
    });
    return false;
  }

  void keep(const xcb_key_press_event_t& key, bool first) {
    DesktopKey copy;
    std::memcpy(copy.data(), &key, copy.size());
    if (first) desktop_.push_front(copy);
    else desktop_.push_back(copy);
  }

  // A key given to Qt that is to be held after all (a dialog it is typed for
  // came up, or a save began, while Qt read it): it is the first of those
  // not yet handed on, and goes back to the desktop's keys, to be made a
  // character again where it is handed.
  bool takeback(const QWindow* window, const QKeyEvent& key) {
    xcb_connection_t* connection = xconnection();
    if (!connection || !window || !window->handle() || key.nativeScanCode() == 0) return false;
    xcb_key_press_event_t k{};
    k.response_type = key.type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    k.detail = xcb_keycode_t(key.nativeScanCode());
    k.time = xcb_timestamp_t(key.timestamp());
    k.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    k.event = xcb_window_t(window->winId());
    k.state = uint16_t(key.nativeModifiers());
    k.same_screen = 1;
    keep(k, true);
    handon();
    return true;
  }

  // A dialog or a box that goes hands the desktop's keyboard straight back
  // to the window it stood over.  Left to the desktop, the keyboard is
  // nowhere from the moment the window that had it goes until the window
  // manager gives it to another, and the keys typed meanwhile are lost to
  // every program.
  void givekeyboardback(QDialog* dialog) {
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    xcb_connection_t* connection = xconnection();
    if (!over || !over->isVisible() || !over->windowHandle() || !over->windowHandle()->handle() || !connection)
      return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(over->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
  }

  // The X display's connection, on an X display (not on an offscreen one
  // that names an X connection of its own).
  static xcb_connection_t* xconnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
  }

  static QWindow* desktopwindow(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->handle() && w->winId() == id) return w;
    return nullptr;
  }

  // Sends the first key taken to the window that has the keyboard, once one
  // has it; the next waits until this one is back.
  void handon() {
    if (sending_ || given_ || desktop_.empty() || waiting()) return;
    QWindow* into = settled();
    xcb_connection_t* connection = xconnection();
    if (!into || !into->handle() || !connection || (holds_ > 0 && !isbox(into))) return;
    xcb_key_press_event_t key;
    std::memcpy(&key, desktop_.front().data(), sizeof key);
    desktop_.pop_front();
    key.response_type &= 0x7f;
    key.event = xcb_window_t(into->winId());
    key.child = kHandedOn;
    // Qt takes a release followed in its queue by a press of the same key at
    // the same moment for the key held down, repeating, and drops that press:
    // a release handed on late must not meet a later press so (keys typed
    // ahead come many to the millisecond).
    if (key.response_type == XCB_KEY_RELEASE) key.time = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, key.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
    sending_ = true;
  }

  std::deque<DesktopKey> desktop_;
  bool sending_ = false;
  bool given_ = false;
#else
  bool takeback(const QWindow*, const QKeyEvent&) { return false; }
  void handon() {}
  void givekeyboardback(QDialog*) {}
#endif

  int holds_ = 0;
  QPointer<QDialog> pending_;
  bool scheduled_ = false;
  int unused_ = 0;
  std::deque<std::unique_ptr<QKeyEvent>> keys_;
};

}  // namespace

void bindkeystowindows() {
  if (qApp) KeysAhead::instance();
}

void keysfordialog(QDialog* dialog) { KeysAhead::instance().opening(dialog); }

QString unusedkeyswords(int count) {
  return count == 1 ? QStringLiteral("1 key typed ahead was not used")
                    : QStringLiteral("%1 keys typed ahead were not used").arg(count);
}

CXM::Result writewithkeyboardgivenback(QDialog* dialog, const std::function<CXM::Result()>& write) {
  KeysAhead& keys = KeysAhead::instance();
  QWidget* behind = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  keys.hold();
  // Handed on once the dialog has closed (its loop left), or is gone.
  auto released = std::make_shared<bool>(false);
  const auto release = [&keys, released] {
    if (!std::exchange(*released, true)) keys.release();
  };
  QObject::connect(dialog, &QDialog::finished, &keys, [release] { QTimer::singleShot(0, qApp, release); });
  QObject::connect(dialog, &QObject::destroyed, &keys, release);
  // The desktop's keyboard goes to the window behind before the dialog
  // goes: a window manager takes it from every window for a moment when the
  // window that has it goes.
  keys.keyboardback(dialog);
  dialog->hide();
  // The keyboard goes to the window behind; the keys typed meanwhile are
  // held wherever they land, so nothing waits for it.
  if (behind && behind->isVisible()) behind->activateWindow();
  const CXM::Result written = write();
  // The keys typed for the dialog before it gave the keyboard back, queued
  // while the write ran, are taken into the queue while it still stands.
  QCoreApplication::processEvents();
  return written;
}

}  // namespace windows
