#include "windows/shared/canvas_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include "platform/qt/qt_graphics.h"
#include "windows/shared/accessible_table.h"
#include "windows/shared/close_guard.h"

namespace windows {
namespace {

// On a canvas whose interface a tool has.
constexpr char kAsked[] = "vazoAccessibleAsked";

// What assistive technology sees of a canvas: a button that can be pressed,
// named by the canvas's accessible name, while the canvas answers a press; a
// table while it shows one (pressable still); otherwise a plain control.
// Asked afresh each time, since the interface is made once and may be made
// before the canvas is given its press or its table.
class CanvasAccessible final : public AccessibleTable {
 public:
  explicit CanvasAccessible(CanvasWidget* canvas) : AccessibleTable(canvas, QAccessible::Client) {
    canvas->setProperty(kAsked, true);
  }
  QAccessible::Role role() const override {
    if (isTable()) return QAccessible::Table;
    return canvas()->isPressable() ? QAccessible::Button : QAccessibleWidget::role();
  }
  QStringList actionNames() const override {
    return canvas()->isPressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return canvas()->isPressable() && name == pressAction() ? QStringList{QStringLiteral("Space")}
                                                            : QAccessibleWidget::keyBindingsForAction(name);
  }
  void doAction(const QString& name) override {
    if (canvas()->isPressable() && name == pressAction()) canvas()->press();
    else QAccessibleWidget::doAction(name);
  }

  bool isTable() const override { return !canvas()->tableHeadings().isEmpty(); }
  int rows() const override { return int(canvas()->tableRows().size()); }
  int columns() const override { return int(canvas()->tableHeadings().size()); }
  QString heading(int column) const override { return canvas()->tableHeadings().value(column); }
  QString cellText(int row, int column) const override {
    return canvas()->tableRows().value(row).value(column);
  }
  QRect cellRect(int row, int column) const override {
    const QRect drawn = canvas()->tablePlace(row, column);
    return drawn.isNull() ? AccessibleTable::cellRect(row, column) : drawn;
  }

 private:
  CanvasWidget* canvas() const { return static_cast<CanvasWidget*>(widget()); }
};

QAccessibleInterface* canvasAccessibleFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(CanvasWidget::staticMetaObject.className())) return nullptr;
  auto* canvas = qobject_cast<CanvasWidget*>(object);
  return canvas ? new CanvasAccessible(canvas) : nullptr;
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  static const bool installed = (QAccessible::installFactory(canvasAccessibleFactory), true);
  (void)installed;
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
}

void CanvasWidget::setMouseDownHandler(MouseDownHandler handler) {
  mouseDown_ = std::move(handler);
  setFocusPolicy(mouseDown_ ? Qt::StrongFocus : Qt::NoFocus);
}

void CanvasWidget::press() {
  if (mouseDown_ && isEnabled() && !heldbehindbox(this)) mouseDown_(width() / 2, height() / 2);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  if (!paint_) return;
  QPainter painter(this);
  {
    using Surface = platform::qt::QtGraphics::Surface;
    platform::qt::QtGraphics g(painter, width(), height(),
                               paperFaces_ ? Surface::Paper : Surface::Screen);
    paint_(g);
  }
  if (isPressable() && hasFocus()) {
    // Dots of black on white, seen on whatever colour the canvas shows (a
    // swatch's colour is the user's).
    const QRect frame = rect().adjusted(3, 3, -4, -4);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (mouseDown_) {
    if (!heldbehindbox(this)) mouseDown_(int(event->position().x()), int(event->position().y()));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  if (isPressable() && event->key() == Qt::Key_Space && !event->isAutoRepeat() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    press();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CanvasWidget::setTable(QStringList headings, QList<QStringList> rows) {
  if (headings == tableHeadings_ && rows == tableRows_) return;
  const bool sameShape = headings.size() == tableHeadings_.size() && rows.size() == tableRows_.size();
  tableHeadings_ = std::move(headings);
  tableRows_ = std::move(rows);
  // The cells whose place has gone are told gone, whether or not Qt tells.
  if (!sameShape && property(kAsked).toBool())
    if (auto* table = dynamic_cast<AccessibleTable*>(QAccessible::queryAccessibleInterface(this))) table->settle();
  if (!QAccessible::isActive()) return;
  if (sameShape) {
    // The same cells with new figures.
    QAccessibleTableModelChangeEvent cells(this, QAccessibleTableModelChangeEvent::DataChanged);
    QAccessible::updateAccessibility(&cells);
  } else {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  }
}

QRect CanvasWidget::tablePlace(int row, int column) const {
  if (!place_) return {};
  // Measured on a surface of the canvas's own resolution, in the faces its
  // paint uses.
  QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
  surface.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  surface.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  QPainter painter(&surface);
  using Surface = platform::qt::QtGraphics::Surface;
  platform::qt::QtGraphics g(painter, width(), height(), paperFaces_ ? Surface::Paper : Surface::Screen);
  const QRect place = place_(g, row, column).toAlignedRect();
  return place.isNull() ? place : place.translated(mapToGlobal(QPoint(0, 0)));
}

QString colourtext(uint32_t rgb) {
  return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace windows
