// The print-forms dialog: choose one of ten blank forms, see a reduced-size
// picture and a description of it, and print it as often as wanted.  Modal;
// keeps its frame; every opening builds it anew at the first form.
#pragma once

#include <QDialog>
#include <optional>

#include "platform/views.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace windows {
class CanvasWidget;
}

class PrintInterimDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit PrintInterimDialog(QWidget* parent = nullptr);

  // Opens a new dialog at `frame` (when given and on a screen), modally;
  // returns when it has closed.
  static bool run(const std::optional<platform::Launcher::Frame>& frame);

  QLabel* StaticText1() const { return staticText1_; }
  QPushButton* PrintButton() const { return printButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  windows::CanvasWidget* Canvas1() const { return canvas1_; }
  windows::CanvasWidget* DemoCanvas() const { return demoCanvas_; }
  QFrame* Separator1() const { return separator1_; }
  QComboBox* DemoPopupMenu() const { return demoPopupMenu_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QLabel* Label3() const { return label3_; }
  QTextEdit* DemoInfoText() const { return demoInfoText_; }

 public slots:
  void PrintButton_Action();
  void CancelButton_Action();
  void DemoPopupMenu_Change();

  // Every way of closing the dialog (Cancel, Escape, the window manager)
  // stores its frame.
  void done(int result) override;

 private:
  QLabel* staticText1_;
  QPushButton* printButton_;
  QPushButton* cancelButton_;
  windows::CanvasWidget* canvas1_;
  windows::CanvasWidget* demoCanvas_;
  QFrame* separator1_;
  QComboBox* demoPopupMenu_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QTextEdit* demoInfoText_;
};
