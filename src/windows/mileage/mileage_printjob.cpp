#include "windows/mileage/mileage_printjob.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/platform.h"
#include "platform/qt/qt_graphics.h"

namespace mileage {

bool qtLandscapePrintJob(const CXM::DrawPages& draw) {
  QPrinter printer;  // a new set-up with the system's defaults
  QWidget* parent = QApplication::activeWindow();
  QPageSetupDialog setup(&printer, parent);
  if (setup.exec() != QDialog::Accepted) return false;
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::beep();
    return false;
  }
  // One unit is one point, from the top-left corner of the printable area.
  const double scale = printer.resolution() / 72.0;
  painter.scale(scale, scale);
  const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
  platform::qt::QtGraphics g(painter, page.width(), page.height());
  draw(g, [&printer] { printer.newPage(); });
  painter.end();
  return true;
}

}  // namespace mileage
