#include "dialog_user.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace bench {

DialogUser::DialogUser(QString file, std::function<void()> printing)
    : file_(std::move(file)), printing_(std::move(printing)) {
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
  timer_.start(5);
}

void DialogUser::look() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog || !dialog->isVisible()) continue;
    // Qt's own "Overwrite?" about the file of the run before.
    if (auto* question = qobject_cast<QMessageBox*>(dialog); question && question->button(QMessageBox::Yes)) {
      question->button(QMessageBox::Yes)->click();
      return;
    }
    if (dialog->inherits("QPageSetupDialog")) {
      dialog->accept();
      return;
    }
    if (!dialog->inherits("QPrintDialog")) continue;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!printers || !name || !buttons) {
      dialog->reject();
      return;
    }
    if (printed_) return;
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    name->setText(file_);
    printed_ = true;
    // Clicked from a timer of its own: what the click opens (Qt's question)
    // is then answered by this one.
    QTimer::singleShot(0, dialog, [this, ok = buttons->button(QDialogButtonBox::Ok)] {
      if (printing_) printing_();
      ok->click();
    });
    return;
  }
}

}  // namespace bench
