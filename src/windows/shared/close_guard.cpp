#include "windows/shared/close_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/long_work.h"
#include "platform/platform.h"

namespace windows {
namespace {

// How often a held close looks again whether the box has gone.
constexpr int kLookAgainMs = 50;
constexpr char kCloseHeld[] = "vazoCloseHeld";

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

// What the guard took from a window a box stands over, given back as the
// box goes.
struct Held {
  QPointer<QWidget> window;
  // The controls it set off as one (each with what the window wants of it
  // kept where Qt keeps it), and those the window had off then: the window
  // may set them on while the box stands.
  std::vector<QPointer<QWidget>> controls;
  // Where the keyboard was, and the field's text and selection then:
  // setting the field off takes its selection (and a list's cell editor
  // closes).
  QPointer<QWidget> focus;
  std::optional<QVariantList> selection;
  // The colours of the controls painted anew behind the box, kept as they
  // were on: the one the keyboard is taken from, and its lists (a list
  // paints its rows again as its window goes inactive).
  struct Colours {
    QPointer<QWidget> control;
    bool own;  // set on the control itself, not inherited
    QPalette palette;
  };
  std::vector<Colours> colours;
  // Its lists' selection modes, and its pop-ups' open lists, whose signals
  // the guard blocked.
  std::vector<std::pair<QPointer<QAbstractItemView>, QAbstractItemView::SelectionMode>> modes;
  std::vector<QPointer<QWidget>> picks;
  // What of the window was painted while the box stood (off, in the grey of
  // a control that is off): painted again as it is once the box is gone.
  std::vector<std::pair<QPointer<QWidget>, QRegion>> painted;
};

// The windows a box stands over now (few: the main window, a dialog under
// a box).
std::vector<Held>& heldwindows() {
  static std::vector<Held> held;
  return held;
}

Held* heldof(const QWidget* window) {
  for (Held& h : heldwindows())
    if (h.window == window) return &h;
  return nullptr;
}

// Whether the guard holds `control` off, as one of its window's controls.
bool heldcontrol(const QWidget* control) {
  for (const Held& h : heldwindows())
    for (const QPointer<QWidget>& c : h.controls)
      if (c == control) return true;
  return false;
}

// While set, the guard sets a window's controls off or on again: nothing of
// it is painted meanwhile, and what it paints is not a look taken off.
bool settingoff = false;

// Sets off the content of `widget` as one: each child is set off whole
// (every control in it, of whatever kind, with it), but for the one that
// holds the box itself, whose other children are set off in turn.  Qt keeps
// what the window wants of every control inside.
void holdcontent(QWidget* widget, Held& held) {
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || (w->isWindow() && w->windowType() != Qt::Popup)) continue;
    if (holdsbox(w)) {
      holdcontent(w, held);
      continue;
    }
    // One the window has off now is held too: the window may set it on
    // while the box stands (a dialog's own controls stand here one by one).
    if (heldcontrol(w)) continue;
    held.controls.emplace_back(w);
    setoff(w);
  }
}

// The open list of `popup`, which picks a row by a signal of its own past
// the pop-up being off (a tool's activation of a row).
QWidget* popuplist(QComboBox* popup) { return popup->view()->parentWidget(); }

// The colours of `palette` with a control that is off drawn as one on.
QPalette offason(QPalette palette) {
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = QPalette::ColorRole(role);
    if (r != QPalette::NoRole) palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Inactive, r));
  }
  return palette;
}

bool drawssameoff(const QWidget* control) { return control->palette().isEqual(QPalette::Disabled, QPalette::Inactive); }

// Keeps a control's colours off as they are on: set at once, and again
// whenever the application's colours change.
class SameLookOff final : public QObject {
 public:
  static constexpr char kName[] = "vazoSameLookOff";
  explicit SameLookOff(QWidget* control) : QObject(control), control_(control) {
    setObjectName(kName);
    apply();
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && event->type() == QEvent::ApplicationPaletteChange) apply();
    return false;
  }

 private:
  void apply() {
    control_->setPalette(QPalette());  // the colours it inherits now
    control_->setPalette(offason(control_->palette()));
  }
  QWidget* control_;
};

// The widgets of `window`, itself first, but for those of a window inside
// it (a dialog, a pop-up).
void ownwidgets(const QWidget* widget, std::vector<QWidget*>& out) {
  for (QObject* child : widget->children()) {
    if (!child->isWidgetType()) continue;
    auto* w = static_cast<QWidget*>(child);
    if (w->isWindow()) continue;
    out.push_back(w);
    ownwidgets(w, out);
  }
}

std::vector<QWidget*> ownwidgets(QWidget* window) {
  std::vector<QWidget*> out{window};
  ownwidgets(window, out);
  return out;
}

// Nothing of `window` is painted while the guard sets its controls off or
// on: they are drawn the same either way (their colours kept, and what the
// window paints meanwhile painted again once the box is gone), so the
// window is not painted anew as a box comes and goes.
class PaintingHeld {
 public:
  // `inside`: the widgets of `window` now.
  PaintingHeld(QWidget* window, const std::vector<QWidget*>& inside) : window_(window) {
    settingoff = true;
    for (QWidget* w : inside) {
      if (w->testAttribute(Qt::WA_UpdatesDisabled)) heldbefore_.push_back(w);
      else w->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
  }
  // Found again in the window, not kept: one deleted meanwhile is not
  // touched.  One held before (rare: a list being filled) stays held.
  ~PaintingHeld() {
    if (window_)
      for (QWidget* w : ownwidgets(window_))
        if (w->testAttribute(Qt::WA_UpdatesDisabled) &&
            std::find(heldbefore_.begin(), heldbefore_.end(), w) == heldbefore_.end())
          w->setAttribute(Qt::WA_UpdatesDisabled, false);
    settingoff = false;
  }
  PaintingHeld(const PaintingHeld&) = delete;
  PaintingHeld& operator=(const PaintingHeld&) = delete;

 private:
  QPointer<QWidget> window_;
  std::vector<QWidget*> heldbefore_;
};

// `control` draws the same off as on while the box stands.
void keepcolours(QWidget* control, Held& held) {
  if (drawssameoff(control)) return;  // already (the focus a list, or always)
  const bool own = control->testAttribute(Qt::WA_SetPalette);
  held.colours.push_back({control, own, own ? control->palette() : QPalette()});
  control->setPalette(offason(control->palette()));
}

void holdcommands(QWidget* window) {
  if (heldof(window)) return;  // held already
  heldwindows().push_back(Held{});
  Held& held = heldwindows().back();
  held.window = window;
  QWidget* focus = window->focusWidget();
  held.focus = focus;
  if (auto* field = qobject_cast<QLineEdit*>(focus); field && field->hasSelectedText())
    held.selection = QVariantList{field->text(), field->selectionStart(), int(field->selectedText().size()),
                                  field->cursorPosition()};
  // Taken first, so that setting its control off does not hand it on to the
  // next control on (a list given the keyboard sets its current row).  It
  // is painted again, as it is behind any window that takes the keyboard,
  // in the colours it had.
  if (focus) focus->clearFocus();
  const std::vector<QWidget*> inside = ownwidgets(window);
  PaintingHeld same(window, inside);
  if (focus) keepcolours(focus, held);
  holdcontent(window, held);
  for (QWidget* w : inside) {
    // A list's rows are selected by a tool past its being off (Qt's own
    // cells and tables select what they are asked to): its lists select
    // nothing while the box stands, as a click selects nothing in a list
    // that is off.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      keepcolours(view, held);
      held.modes.emplace_back(view, view->selectionMode());
      view->setSelectionMode(QAbstractItemView::NoSelection);
    } else if (auto* popup = qobject_cast<QComboBox*>(w)) {
      // Its pop-ups are picked nothing from their lists while the box stands.
      QWidget* list = popuplist(popup);
      if (!list || list->signalsBlocked()) continue;
      held.picks.emplace_back(list);
      list->blockSignals(true);
    }
  }
}

// The selection the guard took from `field` as the box came, given back
// only where nothing changed the field since: its text is as it was, and
// no other selection stands.
void giveselectionback(QLineEdit* field, const QVariantList& s) {
  if (s.size() != 4 || field->text() != s[0].toString() || field->hasSelectedText()) return;
  const int start = s[1].toInt(), length = s[2].toInt();
  // The caret at the end it stood at.
  if (s[3].toInt() == start) field->setSelection(start + length, -length);
  else field->setSelection(start, length);
}

void releasecommands(QWidget* window) {
  std::vector<Held>& all = heldwindows();
  const auto found = std::find_if(all.begin(), all.end(), [window](const Held& h) { return h.window == window; });
  if (found == all.end()) return;
  Held held = std::move(*found);
  all.erase(found);
  // Dropped: a window gone meanwhile.
  std::erase_if(all, [](const Held& h) { return !h.window; });
  {
    PaintingHeld same(window, ownwidgets(window));
    for (const QPointer<QWidget>& w : held.controls)
      // On again where the window wants it on (and its parent is on).
      if (w && !w->testAttribute(Qt::WA_ForceDisabled)) w->setEnabled(true);
    for (const auto& [view, mode] : held.modes)
      if (view) view->setSelectionMode(mode);
    for (const QPointer<QWidget>& list : held.picks)
      if (list) list->blockSignals(false);
    for (const Held::Colours& c : held.colours)
      if (c.control) c.control->setPalette(c.own ? c.palette : QPalette());
  }
  for (const auto& [w, region] : held.painted)
    if (w) w->update(region);
  // Setting off the control with the keyboard took the keyboard from it (to
  // the next control on, or to none): it goes back to that control, with
  // the selection the guard took, whatever took it meanwhile.
  const QPointer<QWidget> focus = held.focus;
  if (focus && focus->isEnabled() && focus->isVisible()) {
    if (window->focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(focus.data()); field && held.selection)
      giveselectionback(field, *held.selection);
  }
}

// A paint of a window a box stands over (what it changed meanwhile), drawn
// as off: painted again once the box is gone.  One drawn in its own colours
// (the control the keyboard was taken from, a list) needs nothing more.
void notepainted(QWidget* widget, const QPaintEvent* event) {
  if (settingoff || heldwindows().empty() || drawssameoff(widget)) return;
  Held* held = heldof(widget->window());
  if (!held) return;
  for (auto& [w, region] : held->painted)
    if (w == widget) {
      region += event->region();
      return;
    }
  held->painted.emplace_back(widget, event->region());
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
        if (!settingoff && !heldwindows().empty() && heldcontrol(widget) && heldbehindbox(widget)) setoff(widget);
        return false;
      case QEvent::Paint:
        notepainted(widget, static_cast<QPaintEvent*>(event));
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

void samelookoff(QWidget* control) {
  if (!control->findChild<QObject*>(SameLookOff::kName, Qt::FindDirectChildrenOnly)) new SameLookOff(control);
}

bool heldbehindbox(const QWidget* control) { return platform::longWorkUnderWay() || boxover(control); }

bool keyboardonlyaway(const QFocusEvent* event, const QWidget* control) {
  const Qt::FocusReason reason = event->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || boxover(control);
}

}  // namespace windows
