#include "platform/qt/qt_printing.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace platform::qt {

QtPrintJob::QtPrintJob() { keepSetupText(); }

QtPrintJob::QtPrintJob(const QString& pdfPath) : pdfPath_(pdfPath) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(QFileInfo(pdfPath).absoluteFilePath());
  keepSetupText();
}

QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    // Dropped before its end: what was not yet sent is not printed.
    printer_.abort();
    painter_.end();
  }
}

bool QtPrintJob::pageSetup() {
  if (!pdfPath_) {
    QPageSetupDialog dialog(&printer_, nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  keepSetupText();
  return true;
}

void QtPrintJob::keepSetupText() {
  const QPageLayout layout = printer_.pageLayout();
  const QMarginsF m = layout.margins(QPageLayout::Point);
  setup_ = QStringLiteral("%1;%2;%3,%4,%5,%6")
               .arg(layout.pageSize().key(),
                    layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                   : QStringLiteral("portrait"))
               .arg(m.left())
               .arg(m.top())
               .arg(m.right())
               .arg(m.bottom())
               .toStdString();
}

void QtPrintJob::setOrientation(Orientation orientation) {
  orientation_ = orientation;
  applyOrientation();
}

void QtPrintJob::applyOrientation() {
  printer_.setPageOrientation(orientation_ == Orientation::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
}

bool QtPrintJob::printDialog() {
  if (!pdfPath_) {
    QPrintDialog dialog(&printer_, nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  keepSetupText();
  return true;
}

Graphics& QtPrintJob::begin() {
  if (!painter_.begin(&printer_)) throw PrintFailure(destination());
  const double k = printer_.resolution() / 72.0;
  painter_.scale(k, k);
  const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Point);
  graphics_ = std::make_unique<QtGraphics>(painter_, area.width(), area.height(),
                                           QtGraphics::Surface::Paper);
  return *graphics_;
}

Graphics& QtPrintJob::page() {
  if (!graphics_) throw PrintFailure(destination());
  return *graphics_;
}

void QtPrintJob::newPage() {
  if (!painter_.isActive() || !printer_.newPage() || printer_.printerState() == QPrinter::Error)
    throw PrintFailure(destination());
}

void QtPrintJob::end() {
  if (!painter_.isActive()) return;
  graphics_.reset();
  const bool ended = painter_.end();
  if (!ended || printer_.printerState() == QPrinter::Error) throw PrintFailure(destination());
}

std::string QtPrintJob::destination() const {
  if (!printer_.outputFileName().isEmpty()) return printer_.outputFileName().toStdString();
  if (!printer_.printerName().isEmpty()) return printer_.printerName().toStdString();
  return "the printer";
}

std::unique_ptr<PrintJob> QtPrinting::newJob() {
  if (pdfPath_) return std::make_unique<QtPrintJob>(*pdfPath_);
  return std::make_unique<QtPrintJob>();
}

}  // namespace platform::qt
