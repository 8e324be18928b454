// The print module (libvazo_printer.so): QPrinter and its dialogs, loaded by
// the program on its first print job (platform/qt/qt_printing.cpp).
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/qt/print/print_module.h"

namespace {

class Printer final : public platform::qt::ModulePrinter {
 public:
  explicit Printer(const QString* pdfPath) {
    if (!pdfPath) return;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QFileInfo(*pdfPath).absoluteFilePath());
  }

  QPagedPaintDevice& device() override { return printer_; }

  bool pageSetupDialog() override {
    QPageSetupDialog dialog(&printer_, nullptr);
    return dialog.exec() == QDialog::Accepted;
  }

  bool printDialog() override {
    QPrintDialog dialog(&printer_, nullptr);
    return dialog.exec() == QDialog::Accepted;
  }

  int resolution() const override { return printer_.resolution(); }
  void abort() override { printer_.abort(); }
  bool failed() const override { return printer_.printerState() == QPrinter::Error; }

  bool paperOffered() const override { return offers(printer_.pageLayout().pageSize()); }

  bool offers(const QPageSize& paper) const override {
    if (printer_.outputFormat() != QPrinter::NativeFormat) return true;
    const QPrinterInfo info(printer_);
    const QList<QPageSize> sizes = info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    // A printer that names no sizes is taken at its word.
    if (sizes.isEmpty() || info.supportsCustomPageSizes()) return true;
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const QPageSize& s) { return s.isEquivalentTo(paper); });
  }
  QString outputFile() const override { return printer_.outputFileName(); }

  QString destination() const override {
    return printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
  }

 private:
  QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::qt::ModulePrinter* vazo_new_printer(const QString* pdfPath) {
  return new Printer(pdfPath);
}
