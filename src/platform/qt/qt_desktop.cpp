#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>
#include <functional>

#include "platform/platform.h"

namespace platform::qt {
namespace {

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A path as the file system spells it, for the core's file functions.
std::string nativepath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The folder the next file dialog starts in: the Documents folder at first,
// then the folder of the file chosen last.
QString& lastFolder() {
  static QString folder;
  return folder;
}

QString startFolder() {
  if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<std::string> run(QFileDialog& dialog, const FileDialogs::Request& request) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.filter.empty()) dialog.setNameFilters(nameFilters(request.filter));
  if (!request.prompt.empty()) {
    // The prompt goes under the dialog's own rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* label = new QLabel(toQ(request.prompt), &dialog);
      label->setWordWrap(true);
      grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  dialog.setDirectory(startFolder());
  if (!request.suggestedName.empty()) dialog.selectFile(toQ(request.suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  lastFolder() = QFileInfo(path).absolutePath();
  return nativepath(path);
}

}  // namespace

QStringList nameFilters(const std::vector<FileType>& filter) {
  QStringList names;
  QList<QStringList> patterns;
  for (const FileType& t : filter) {
    const QString name = QString::fromStdString(t.name);
    qsizetype i = names.indexOf(name);
    if (i < 0) {
      names << name;
      patterns << QStringList();
      i = names.size() - 1;
    }
    QString ext = QString::fromStdString(t.extension);
    if (!ext.startsWith('.')) ext.prepend('.');
    patterns[i] << "*" + ext;
  }
  QStringList filters;
  for (qsizetype i = 0; i < names.size(); ++i)
    filters << names[i] + " (" + patterns[i].join(' ') + ")";
  return filters;
}

std::optional<std::string> QtFileDialogs::openFile(const Request& request) {
  QFileDialog dialog(QApplication::activeWindow(), toQ(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return run(dialog, request);
}

namespace {

// A save dialog that refuses a file the program will not write before it
// asks whether to replace it: the user is never asked to replace a file only
// to be told that it is refused.
class SaveDialog final : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const QString& title, const FileDialogs::Request& request)
      : QFileDialog(parent, title), refuses_(request.refuses) {}

 protected:
  void accept() override {
    if (refuses_ && !selectedFiles().isEmpty()) {
      const std::string path = nativepath(QFileInfo(selectedFiles().constFirst()).absoluteFilePath());
      if (const std::optional<std::string> why = refuses_(path)) {
        platform::beep();
        platform::dialogs().message(*why);
        return;  // the dialog stays for another name
      }
    }
    QFileDialog::accept();
  }

 private:
  std::function<std::optional<std::string>(const std::string&)> refuses_;
};

}  // namespace

std::optional<std::string> QtFileDialogs::saveFile(const Request& request) {
  SaveDialog dialog(QApplication::activeWindow(), toQ(request.title), request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets the first type's.
  if (!request.filter.empty()) {
    QString ext = QString::fromStdString(request.filter.front().extension);
    while (ext.startsWith('.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
  }
  return run(dialog, request);
}

std::string QtFolders::preferencesFolder() const {
  return nativepath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

std::string QtFolders::documentsFolder() const {
  return nativepath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::string QtFolders::applicationFolder() const {
  return nativepath(QCoreApplication::applicationDirPath());
}

std::string QtFolders::dataFolder() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/" +
         kDataFolderName;
}

bool QtWebBrowser::openWebPage(std::string_view url) {
  return QDesktopServices::openUrl(QUrl(toQ(url)));
}

}  // namespace platform::qt
