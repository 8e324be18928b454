#include "platform/qt/qt_printing.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <QPagedPaintDevice>

#include "platform/platform.h"
#include "platform/qt/qt_module.h"
#include "platform/qt/print/print_module.h"

namespace platform::qt {
namespace {

ModuleFunction<VazoNewPrinter>& newprinter() {
  static ModuleFunction<VazoNewPrinter> make(kVazoPrintModuleFile, kVazoNewPrinterSymbol);
  return make;
}

std::unique_ptr<ModulePrinter> makeprinter(const QString* pdfPath) {
  const VazoNewPrinter make = newprinter().get();
  return std::unique_ptr<ModulePrinter>(make ? make(pdfPath) : nullptr);
}

}  // namespace

QtPrintJob::QtPrintJob() : printer_(makeprinter(nullptr)) { keepSetupText(); }

QtPrintJob::QtPrintJob(const QString& pdfPath)
    : printer_(makeprinter(&pdfPath)), pdfPath_(QFileInfo(pdfPath).absoluteFilePath()) {
  keepSetupText();
}

QtPrintJob::~QtPrintJob() {
  if (painter_.isActive()) {
    // Dropped before its end: what was not yet sent is not printed.
    printer_->abort();
    painter_.end();
  }
  output_.reset();
}

bool QtPrintJob::moduleloaded() { return newprinter().loaded(); }

bool QtPrintJob::pageSetup() {
  // Without the module there is nothing to set up; the job fails at its start.
  if (printer_ && !pdfPath_ && !printer_->pageSetupDialog()) return false;
  keepSetupText();
  return true;
}

void QtPrintJob::keepSetupText() {
  if (!printer_) return;
  const QPageLayout layout = printer_->device().pageLayout();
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
  if (!printer_) return;
  printer_->device().setPageOrientation(orientation_ == Orientation::Landscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
}

Paper QtPrintJob::paper() const {
  if (!printer_) return {};
  const QPageLayout layout = printer_->device().pageLayout();
  const QRectF sheet = layout.fullRect(QPageLayout::Point);
  const QRectF area = layout.paintRect(QPageLayout::Point);
  return {layout.pageSize().name().toStdString(), sheet.width(), sheet.height(), area.width(),
          area.height(), area.left(), area.top()};
}

namespace {

// Whether a print may go to the file `file`, a name chosen; the user is told
// why not.
bool mayPrintTo(const QString& file) {
  const auto refusal = printFileRefusal(file.toStdString());
  if (refusal) dialogs().message(*refusal);
  return !refusal;
}

}  // namespace

bool QtPrintJob::printDialog() {
  // The paper is then the one picked last, in the page set-up or the
  // printer's properties (a printer that lacks it is found out before
  // anything is sent, in begin()).
  if (printer_ && !pdfPath_ && !printer_->printDialog(mayPrintTo)) return false;
  // The dialog asked about the name when the user confirmed it; it is asked
  // again (for a job with no dialog) and kept: the engine prints into a file
  // of the job's own, and only the job's end puts the output at the name.
  const QString file = printer_ ? printer_->outputFile() : QString();
  chosen_.clear();
  if (!file.isEmpty()) {
    if (!mayPrintTo(file)) return false;
    chosen_ = QFileInfo(file).absoluteFilePath().toStdString();
  }
  keepSetupText();
  return true;
}

bool QtPrintJob::hasPaper(double width, double height) const {
  if (!printer_) return false;
  return printer_->offers(QPageSize(QSizeF(std::min(width, height), std::max(width, height)),
                                    QPageSize::Point));
}

Graphics& QtPrintJob::measuring() {
  if (!printer_) throw PrintFailure(destination());
  if (!measuring_) {
    // Fonts are sized by the device's resolution: an image at the printer's
    // measures them as its pages will.
    const int dotsPerMeter = qRound(printer_->resolution() / 0.0254);
    measureImage_ = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32);
    measureImage_->setDotsPerMeterX(dotsPerMeter);
    measureImage_->setDotsPerMeterY(dotsPerMeter);
    measurePainter_ = std::make_unique<QPainter>(measureImage_.get());
    measuring_ = std::make_unique<QtGraphics>(*measurePainter_, 0, 0, QtGraphics::Surface::Paper, widths_);
  }
  return *measuring_;
}

Graphics& QtPrintJob::begin() {
  if (printer_ && !printer_->paperOffered()) throw PaperNotOffered(destination());
  if (!printer_) throw PrintFailure(destination());
  if (!chosen_.empty()) {
    output_ = std::make_unique<PrintFile>(chosen_);
    printer_->setOutputFile(QString::fromStdString(output_->enginePath()));
  }
  if (!painter_.begin(&printer_->device())) {
    // A print to a file fails where its file is made, not at a printer.
    if (const std::unique_ptr<PrintFile> output = std::move(output_)) output->engineCouldNotOpen();
    throw PrintFailure(destination());
  }
  if (output_) output_->engineOpened();
  const double k = printer_->resolution() / 72.0;
  painter_.scale(k, k);
  const QRectF area = printer_->device().pageLayout().paintRect(QPageLayout::Point);
  graphics_ = std::make_unique<QtGraphics>(painter_, area.width(), area.height(),
                                           QtGraphics::Surface::Paper, widths_);
  return *graphics_;
}

Graphics& QtPrintJob::page() {
  if (!graphics_) throw PrintFailure(destination());
  return *graphics_;
}

void QtPrintJob::newPage() {
  if (painter_.isActive() && printer_->device().newPage() && !printer_->failed()) return;
  // A print to a file: nothing is put at the name, and the user is told why.
  if (const std::unique_ptr<PrintFile> output = std::move(output_)) output->finish(false);
  throw PrintFailure(destination());
}

void QtPrintJob::end() {
  if (!painter_.isActive()) return;
  graphics_.reset();
  const bool ended = painter_.end();
  // The output file goes with the job, put at its name or not.
  const std::unique_ptr<PrintFile> output = std::move(output_);
  const bool engineOk = ended && !printer_->failed();
  if (output) output->finish(engineOk, &written_);
  if (!engineOk) throw PrintFailure(destination());
}

std::string QtPrintJob::destination() const {
  if (!chosen_.empty()) return chosen_;
  const QString named = printer_ ? printer_->destination() : pdfPath_.value_or(QString());
  return named.isEmpty() ? "the printer" : named.toStdString();
}

std::unique_ptr<PrintJob> QtPrinting::newJob() {
  if (pdfPath_) return std::make_unique<QtPrintJob>(*pdfPath_);
  return std::make_unique<QtPrintJob>();
}

}  // namespace platform::qt
