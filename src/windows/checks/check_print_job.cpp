#include "windows/checks/check_print_job.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/desktop.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_graphics.h"

namespace windows {

std::optional<std::string> DesktopCheckPrintJob::pageSetup() {
  return platform::pageSetup().showPageSetup();
}

// PRINT LAYER: this is the one place where a check meets the printer.  When
// the platform's print job arrives, open a one-page portrait job through it
// and hand its page's Graphics to drawPage; the rest of printing a check
// does not change.
bool DesktopCheckPrintJob::printPortraitPage(
    const std::function<void(platform::Graphics&)>& drawPage) {
  QPrinter printer(QPrinter::HighResolution);
  platform::qt::applyPageSetup(printer);
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintDialog dialog(&printer, nullptr);
  if (dialog.exec() != QDialog::Accepted) return false;
  printer.setPageOrientation(QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // One unit is one point, from the printable area's top-left corner.
  const double scale = printer.resolution() / 72.0;
  painter.scale(scale, scale);
  const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
  platform::qt::QtGraphics g(painter, area.width(), area.height());
  drawPage(g);
  return painter.end();
}

}  // namespace windows
