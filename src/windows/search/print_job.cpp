/*
 * Runs one print job from page setup to the last painted page; cancelling either dialog ends it
 * before anything is drawn.
 */
#include "windows/search/print_job.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "document/cxm.h"
#include "platform/desktop.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_graphics.h"

namespace searchwindows {

void printlandscape(const DrawPages& draw) {
  const auto setup = platform::pageSetup().showPageSetup();
  if (!setup) return;
  // Set before the print dialog opens, so the new setup stays even when that dialog is cancelled.
  CXM::pagesettingsstr = *setup;
  QPrinter printer(QPrinter::HighResolution);
  platform::qt::applyPageSetup(printer);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return;

  QPainter painter;
  if (!painter.begin(&printer)) return;
  // Printer dots per point: at 600 dpi this is 600 / 72, about 8.33.
  const double scale = printer.resolution() / 72.0;
  const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
  painter.scale(scale, scale);
  std::unique_ptr<platform::qt::QtGraphics> g =
      std::make_unique<platform::qt::QtGraphics>(painter, page.width(), page.height());
  std::unique_ptr<platform::qt::QtGraphics> next;
  auto nextpage = [&]() -> platform::Graphics& {
    printer.newPage();
    // Destroys the graphics of the previous call, so draw must drop that reference; g stays valid
    // throughout.
    next = std::make_unique<platform::qt::QtGraphics>(painter, page.width(), page.height());
    return *next;
  };
  draw(*g, page.height(), nextpage);
  painter.end();
}

}  // namespace searchwindows
