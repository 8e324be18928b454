// What the settings dialogs share: the pop-up menus and multi-line labels
// they build, the header pictures, and a dialog whose Escape and
// window-manager close run its own Cancel.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;

namespace windows {
class CanvasWidget;
}

namespace settingswindows {

inline QString toq(const std::string& s) { return QString::fromStdString(s); }
inline std::string utf8(const QString& s) { return s.toStdString(); }

// A movable modal dialog of a fixed size (or, with `resizable`, at least
// that size) with no title-bar buttons.  Escape and a close by the window
// manager run CancelButton_Action, which closes it or keeps it open.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SettingsDialog(QWidget* parent, const char* objectName, const QString& title, int width,
                 int height, bool resizable = false);

  void reject() override { CancelButton_Action(); }

 public slots:
  virtual void CancelButton_Action() { QDialog::reject(); }
};

// A pop-up menu (not editable) with its rows; no row is selected.
QComboBox* makepopup(QWidget* parent, const char* name, int l, int t, int w, int h,
                     const std::vector<std::string>& rows, QLabel* buddy);
// A label of several lines, wrapped, from the top.
QLabel* makenote(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                 int h);
// A list box with a frame, a vertical scroll bar and several rows selectable.
QListWidget* makelist(QWidget* parent, const char* name, int l, int t, int w, int h);
// Rows of a list box, replacing what it held; none selected.
void filllist(QListWidget* list, const std::vector<std::string>& rows);
// The selected rows of a list box, in any order.
std::vector<int> selectedrows(const QListWidget* list);
// A canvas that draws the bundle picture `picture` centred in it.
windows::CanvasWidget* makeheader(QWidget* parent, const char* picture, int l, int t, int w,
                                  int h);

}  // namespace settingswindows
