#include "windows/shared/fit_screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace windows {

namespace {

const char kScrollAreaName[] = "FitScreenScrollArea";

// The size below which the window's form no longer shows whole: the least
// its layout or its own limits allow, else the size it was made at.
QSize leastsize(QWidget* window) {
  if (QLayout* layout = window->layout()) layout->activate();  // a fixed layout sets the limits now
  const QSize least = window->minimumSize();
  return least.isEmpty() ? window->size() : least;
}

QScrollArea* newscrollarea(QWidget* window) {
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(QLatin1String(kScrollAreaName));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);  // a form that may grow follows the window
  scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own between the form's controls
  return scroll;
}

// Moves the window's form into a scroll area.  A main window's form is its
// central widget; any other window's form is its layout and its controls,
// which move, each at its place, into a new widget of the designed size.
void wrapform(QWidget* window, const QSize& least) {
  const QSize largest = window->maximumSize();
  const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QScrollArea* scroll = newscrollarea(window);
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    scroll->setWidget(main->takeCentralWidget());
    main->setCentralWidget(scroll);
  } else {
    auto* form = new QWidget;
    scroll->setWidget(form);  // inside the window before the controls move: the Tab order stays
    if (QLayout* layout = window->layout()) form->setLayout(layout);  // takes its controls along
    for (QWidget* control : controls)
      if (!control->isWindow() && control->parentWidget() == window)
        control->setParent(form);
    form->setMinimumSize(least);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
  }
  // The window may shrink to the scroll area's least and grow until the whole
  // form shows beside the scroll bars.
  if (QLayout* layout = window->layout()) layout->setSizeConstraint(QLayout::SetDefaultConstraint);
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  window->setMinimumSize(0, 0);
  window->setMaximumSize(std::min(largest.width(), QWIDGETSIZE_MAX - bar) + bar,
                         std::min(largest.height(), QWIDGETSIZE_MAX - bar) + bar);
}

// The window's size in the room: as designed, with a scroll bar's width
// where the other way scrolls, as far as the room allows.
QSize fittedsize(const QWidget* window, const QScrollArea* scroll, const QRect& room) {
  QSize size = window->size();
  if (scroll) {
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    bool tall = size.height() > room.height(), wide = size.width() > room.width();
    if (tall) size.rwidth() += bar;
    if (!wide && size.width() > room.width()) wide = true;
    if (wide) size.rheight() += bar;
    if (!tall && size.height() > room.height()) size.rwidth() += bar;
    size = size.boundedTo(window->maximumSize());
  }
  return size.boundedTo(room.size()).expandedTo(window->minimumSize());
}

QScreen* screenof(const QWidget* window) {
  if (window->isVisible() || window->testAttribute(Qt::WA_Moved))
    if (QScreen* screen = QGuiApplication::screenAt(window->geometry().center())) return screen;
  if (const QWidget* parent = window->parentWidget()) return parent->window()->screen();
  if (const QWidget* active = QApplication::activeWindow()) return active->screen();
  return QGuiApplication::primaryScreen();
}

// The frame the window manager puts around windows, as it stands around a
// window that is shown; before any is, a title bar of the style's height.
QMargins decoration(const QWidget* window) {
  QList<const QWidget*> shown = {window, QApplication::activeWindow()};
  for (const QWidget* w : QApplication::topLevelWidgets()) shown.append(w);
  for (const QWidget* w : shown) {
    const bool framed = w && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    if (framed && w->isVisible() && w->windowHandle()) return w->windowHandle()->frameMargins();
  }
  return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0};
}

}  // namespace

QScrollArea* fitscrollarea(const QWidget* window) {
  return window->findChild<QScrollArea*>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly);
}

bool fitscreen(QWidget* window, const QRect& room) {
  if (!window || room.isEmpty()) return false;
  const QSize least = leastsize(window);
  QScrollArea* scroll = fitscrollarea(window);
  if (!scroll && (least.width() > room.width() || least.height() > room.height())) {
    wrapform(window, least);
    scroll = fitscrollarea(window);
  }
  const QSize size = fittedsize(window, scroll, room);
  if (size == window->size()) return scroll != nullptr;
  window->resize(size);
  if (window->isVisible() || window->testAttribute(Qt::WA_Moved)) {
    // Shown or placed: brought into the room, its left and top edges first.
    QRect frame = window->geometry();
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    window->setGeometry(frame);
  }
  return scroll != nullptr;
}

bool fitscreen(QWidget* window) {
  if (!window) return false;
  QScreen* screen = screenof(window);
  if (!screen) return false;
  return fitscreen(window, screen->availableGeometry() - decoration(window));
}

}  // namespace windows
