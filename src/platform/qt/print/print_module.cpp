// The print module (libvazo_printer.so): QPrinter and its dialogs, loaded by
// the program on its first print job (platform/qt/qt_printing.cpp).
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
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

  bool printDialog(const std::function<bool(const QString& file)>& nameTaken) override {
    QPrintDialog dialog(&printer_, nullptr);
    askFirst(dialog, nameTaken);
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
  void setOutputFile(const QString& path) override { printer_.setOutputFileName(path); }

  QString destination() const override {
    return printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
  }

 private:
  // The dialog's OK looks at the file named (opening it, which makes a file
  // where a link leads nowhere, and asking whether to write over one that is
  // there) before it closes: `nameTaken` is asked first, and only a name it
  // takes goes on to that look.  Where the dialog is not made as expected,
  // it is left as it is: the name is then asked about once it closes.
  static void askFirst(QPrintDialog& dialog, const std::function<bool(const QString&)>& nameTaken) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    const int look = dialog.metaObject()->indexOfMethod("_q_checkFields()");
    if (!buttons || !name || look < 0) return;
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr)) return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name, nameTaken] {
      if (name->isEnabled() && !name->text().isEmpty() &&
          !nameTaken(QFileInfo(name->text()).absoluteFilePath()))
        return;
      QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
  }

  QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::qt::ModulePrinter* vazo_new_printer(const QString* pdfPath) {
  return new Printer(pdfPath);
}
