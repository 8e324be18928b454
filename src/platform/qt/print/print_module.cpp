// The print module (libvazo_printer.so): QPrinter and its dialogs, loaded by
// the program on its first print job (platform/qt/qt_printing.cpp).
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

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
