#include "windows/accounts/reportprintjob.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/platform.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_graphics.h"

namespace accounts {

void printreport(const CXM::PrintedReport& report) {
  // PRINT LAYER CALL SITE: replace the body by the print layer's job, with
  // `report.landscape` as its orientation and CXM::drawreportpages drawing
  // on the Graphics of each page it hands out.
  QPrinter printer(QPrinter::HighResolution);
  platform::qt::applyPageSetup(printer);
  printer.setPageOrientation(report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::beep();
    platform::dialogs().message("Error: The printer could not be started. Nothing was printed.");
    return;
  }
  const QRectF page = printer.pageLayout().paintRectPoints();
  const double scale = printer.resolution() / 72.0;
  painter.scale(scale, scale);
  platform::qt::QtGraphics g(painter, page.width(), page.height());
  bool first = true;
  CXM::drawreportpages(report, [&]() -> platform::Graphics& {
    if (!first) printer.newPage();
    first = false;
    return g;
  });
  painter.end();
}

}  // namespace accounts
