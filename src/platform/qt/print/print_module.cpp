// The print module (libvazo_printer.so): QPrinter and its dialogs, loaded by
// the program on its first print job (platform/qt/qt_printing.cpp).
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <iterator>

#include "platform/qt/print/print_module.h"

namespace {

// The print dialog's "Properties" (a dialog of its own, made when first
// opened or when the print dialog is confirmed) show the printer's paper in
// a list of the papers the printer names, and take the list's first in
// place of one it lacks, a size of the user's own among them.  Each time
// they show, they are made to show the paper in force (the page set-up's
// `paper` where they were not confirmed since): a named paper, or the
// "Custom" entry with its width, height and margins.  Where the dialog is
// not made as expected it is left as it is.
class PaperInForce final : public QObject {
 public:
  PaperInForce(QDialog& print, const QPageLayout& paper) : print_(print), paper_(paper) {
    print.installEventFilter(this);
  }

  // Whether the user confirmed the properties that would set the printer up
  // now: a paper picked there.
  bool confirmed() const {
    const QDialog* properties = current();
    return properties && properties->property(kConfirmed).toBool();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && watched == &print_) {
      // Watched from its making on: it is not yet a dialog here.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && watched->inherits("QPrintPropertiesDialog")) {
      auto* properties = static_cast<QDialog*>(watched);
      if (!properties->property(kWatched).toBool()) {
        properties->setProperty(kWatched, true);
        QObject::connect(properties, &QDialog::accepted, properties,
                         [properties] { properties->setProperty(kConfirmed, true); });
      }
      if (!properties->property(kConfirmed).toBool()) showPaper(*properties, paper_);
    }
    return false;
  }

 private:
  static constexpr const char* kWatched = "vazoPaperWatched";
  static constexpr const char* kConfirmed = "vazoPaperConfirmed";

  QDialog* current() const {
    for (QDialog* d : print_.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
      if (d->inherits("QPrintPropertiesDialog")) return d;
    return nullptr;
  }

  static void showPaper(QWidget& properties, const QPageLayout& paper) {
    auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = properties.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = properties.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = properties.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    QDoubleSpinBox* margins[] = {properties.findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")),
                                 properties.findChild<QDoubleSpinBox*>(QStringLiteral("topMargin")),
                                 properties.findChild<QDoubleSpinBox*>(QStringLiteral("rightMargin")),
                                 properties.findChild<QDoubleSpinBox*>(QStringLiteral("bottomMargin"))};
    if (!sizes || !units || !width || !height || std::count(std::begin(margins), std::end(margins), nullptr))
      return;
    const QPageSize wanted = paper.pageSize();
    const QVariant shown = sizes->currentData();
    if (shown.canConvert<QPageSize>() && shown.value<QPageSize>().isEquivalentTo(wanted)) return;
    // The list's entry for the paper, or else its "Custom" (the one entry
    // with no paper of its own).
    int named = -1, custom = -1;
    for (int i = 0; i < sizes->count(); ++i) {
      const QVariant item = sizes->itemData(i);
      if (!item.canConvert<QPageSize>()) {
        custom = i;
      } else if (named < 0 && item.value<QPageSize>().isEquivalentTo(wanted)) {
        named = i;
      }
    }
    if (named < 0 && custom < 0) return;  // the printer takes no such paper: its own stays shown
    sizes->setCurrentIndex(named >= 0 ? named : custom);
    const QPageLayout::Unit unit = units->currentData().value<QPageLayout::Unit>();
    if (named < 0) {
      const QRectF sheet = paper.fullRect(unit);
      width->setValue(sheet.width());
      height->setValue(sheet.height());
    }
    const QMarginsF m = paper.margins(unit);
    const double values[] = {m.left(), m.top(), m.right(), m.bottom()};
    for (int i = 0; i < 4; ++i) margins[i]->setValue(values[i]);
  }

  QDialog& print_;
  QPageLayout paper_;
};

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
    const QPageLayout before = printer_.pageLayout();
    QPrintDialog dialog(&printer_, nullptr);
    askFirst(dialog, nameTaken);
    PaperInForce properties(dialog, before);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The paper picked last wins: the one the user confirmed in the
    // printer's properties, else the page set-up's (the dialog puts a
    // paper of its own in place of one its list lacks, such as a size of
    // the user's own, even where the properties were never opened).
    if (!properties.confirmed()) printer_.setPageLayout(before);
    return true;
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
