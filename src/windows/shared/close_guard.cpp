#include "windows/shared/close_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/long_work.h"
#include "platform/platform.h"

namespace windows {
namespace {

// How often a held close looks again whether the box has gone.
constexpr int kLookAgainMs = 50;
constexpr char kCloseHeld[] = "vazoCloseHeld";
// On a control set off because a box stands over its window.
constexpr char kCommandHeld[] = "vazoCommandHeld";

bool mustwait(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;  // popups, tooltips
  // Once the program is quitting no event loop runs to close it later.
  if (platform::lifecycle().quitting()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == window) return false;  // the box's own close
  return modal || platform::longWorkUnderWay();
}

// Closes `window` again once nothing stands over it; each later try that
// meets a box waits anew.
void closelater(QWidget* window) {
  if (window->property(kCloseHeld).toBool()) return;  // already on its way
  window->setProperty(kCloseHeld, true);
  QPointer<QWidget> held(window);
  QTimer::singleShot(kLookAgainMs, window, [held] {
    if (!held) return;
    held->setProperty(kCloseHeld, false);
    held->close();
  });
}

// Whether the box standing now is `w` or a window of it (a dialog opened
// with `w` inside its parent chain).
bool holdsbox(const QWidget* w) {
  for (const QWidget* p = QApplication::activeModalWidget(); p; p = p->parentWidget())
    if (p == w) return true;
  return false;
}

// Sets `control` off for as long as the box stands, keeping what the window
// wants of it where Qt keeps it for a control its parent sets off: a
// control the window sets off meanwhile stays off once the box is gone.
void setoff(QWidget* control) {
  if (!control->isEnabled()) return;
  const bool wanted = !control->testAttribute(Qt::WA_ForceDisabled);
  control->setEnabled(false);
  control->setAttribute(Qt::WA_ForceDisabled, !wanted);
}

// Sets off the content of `widget` as one: each child is set off whole
// (every control in it, of whatever kind, with it), but for the one that
// holds the box itself, whose other children are set off in turn.  Qt keeps
// what the window wants of every control inside.
void holdcontent(QWidget* widget) {
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || (w->isWindow() && w->windowType() != Qt::Popup)) continue;
    if (holdsbox(w)) {
      holdcontent(w);
      continue;
    }
    // One the window has off now is held too: the window may set it on
    // while the box stands (a dialog's own controls stand here one by one).
    if (w->property(kCommandHeld).toBool()) continue;
    w->setProperty(kCommandHeld, true);
    setoff(w);
  }
}

// Where the keyboard was in each blocked window, to come back to, and the
// field's text and selection then: setting the field off takes its
// selection (and a list's cell editor closes).
constexpr char kFocusHeld[] = "vazoFocusHeld";
constexpr char kSelectionHeld[] = "vazoSelectionHeld";
constexpr char kSelectionModeHeld[] = "vazoSelectionModeHeld";
constexpr char kPicksHeld[] = "vazoPicksHeld";

// The open list of each pop-up of `window`, which picks a row by a signal of
// its own past the pop-up being off (a tool's activation of a row).
template <class Each>
void eachpopuplist(QWidget* window, Each each) {
  for (QComboBox* popup : window->findChildren<QComboBox*>())
    if (popup->window() == window)
      if (QWidget* list = popup->view()->parentWidget()) each(list);
}

void holdcommands(QWidget* window) {
  QWidget* focus = window->focusWidget();
  window->setProperty(kFocusHeld, QVariant::fromValue(QPointer<QWidget>(focus)));
  if (auto* field = qobject_cast<QLineEdit*>(focus); field && field->hasSelectedText())
    window->setProperty(kSelectionHeld, QVariantList{field->text(), field->selectionStart(),
                                                     int(field->selectedText().size()), field->cursorPosition()});
  else
    window->setProperty(kSelectionHeld, QVariant());
  // Taken first, so that setting its control off does not hand it on to the
  // next control on (a list given the keyboard sets its current row).
  if (focus) focus->clearFocus();
  holdcontent(window);
  // A list's rows are selected by a tool past its being off (Qt's own cells
  // and tables select what they are asked to): its lists select nothing
  // while the box stands, as a click selects nothing in a list that is off.
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    if (view->window() != window || view->property(kSelectionModeHeld).isValid()) continue;
    view->setProperty(kSelectionModeHeld, int(view->selectionMode()));
    view->setSelectionMode(QAbstractItemView::NoSelection);
  }
  // Its pop-ups are picked nothing from their lists while the box stands.
  eachpopuplist(window, [](QWidget* list) {
    if (list->signalsBlocked()) return;
    list->setProperty(kPicksHeld, true);
    list->blockSignals(true);
  });
}

// The selection the guard took from `field` as the box came, given back
// only where nothing changed the field since: its text is as it was, and
// no other selection stands.
void giveselectionback(QLineEdit* field, const QVariant& held) {
  const QVariantList s = held.toList();
  if (s.size() != 4 || field->text() != s[0].toString() || field->hasSelectedText()) return;
  const int start = s[1].toInt(), length = s[2].toInt();
  // The caret at the end it stood at.
  if (s[3].toInt() == start) field->setSelection(start + length, -length);
  else field->setSelection(start, length);
}

void releasecommands(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->property(kCommandHeld).toBool()) continue;
    w->setProperty(kCommandHeld, QVariant());
    // On again where the window wants it on (and its parent is on).
    if (!w->testAttribute(Qt::WA_ForceDisabled)) w->setEnabled(true);
  }
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    const QVariant mode = view->property(kSelectionModeHeld);
    if (!mode.isValid()) continue;
    view->setProperty(kSelectionModeHeld, QVariant());
    view->setSelectionMode(QAbstractItemView::SelectionMode(mode.toInt()));
  }
  eachpopuplist(window, [](QWidget* list) {
    if (!list->property(kPicksHeld).toBool()) return;
    list->setProperty(kPicksHeld, QVariant());
    list->blockSignals(false);
  });
  // Setting off the control with the keyboard took the keyboard from it (to
  // the next control on, or to none): it goes back to that control, with
  // the selection the guard took, whatever took it meanwhile.
  const auto focus = window->property(kFocusHeld).value<QPointer<QWidget>>();
  const QVariant selection = window->property(kSelectionHeld);
  window->setProperty(kFocusHeld, QVariant());
  window->setProperty(kSelectionHeld, QVariant());
  if (focus && focus->isEnabled() && focus->isVisible()) {
    if (window->focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(focus.data())) giveselectionback(field, selection);
  }
}

// A popup of a blocked window (a pop-up menu's list an assistive tool
// opened, a menu): it goes again at once, and nothing in it is picked.
bool heldpopup(const QWidget* w) {
  return w->window()->windowType() == Qt::Popup && heldbehindbox(w);
}

bool isinput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

class CloseGuard final : public QObject {
 public:
  explicit CloseGuard(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Close:
        if (!widget->isWindow() || !mustwait(widget)) return false;
        event->ignore();
        closelater(widget);
        return true;
      // Qt tells each window a modal box blocks, and again once it no longer does.
      case QEvent::WindowBlocked:
        if (widget->isWindow()) holdcommands(widget);
        return false;
      case QEvent::WindowUnblocked:
        if (widget->isWindow()) releasecommands(widget);
        return false;
      case QEvent::Show:
        if (widget->isWindow() && heldpopup(widget)) {
          QPointer<QWidget> popup(widget);
          QTimer::singleShot(0, widget, [popup] {
            if (popup) popup->hide();
          });
        }
        return false;
      case QEvent::EnabledChange:
        // The window set a held control on meanwhile: it stays off until the box is gone.
        if (widget->property(kCommandHeld).toBool() && heldbehindbox(widget)) setoff(widget);
        return false;
      default:
        // Nothing picked in a held popup.
        return isinput(event->type()) && heldpopup(widget);
    }
  }
};

}  // namespace

namespace {
QPointer<QObject> guard;
}  // namespace

void holdclosesunderboxes() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (guard && guard->parent() == app) return;
  guard = new CloseGuard(app);
  app->installEventFilter(guard);
}

void dropcloseguard() { delete guard.data(); }

void deleteonclose(QWidget* window) {
  holdclosesunderboxes();
  window->setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

// Whether a box stands over the window of `control` (with no control: any box).
bool boxover(const QWidget* control) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return false;
  if (!control) return true;
  // The box's own controls, and those of a window it opened, run.
  for (const QWidget* w = control->window(); w; w = w->parentWidget())
    if (w == modal) return false;
  return true;
}

}  // namespace

bool heldbehindbox(const QWidget* control) { return platform::longWorkUnderWay() || boxover(control); }

bool keyboardonlyaway(const QFocusEvent* event, const QWidget* control) {
  const Qt::FocusReason reason = event->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || boxover(control);
}

}  // namespace windows
