// The print-forms dialog: choose one of ten blank forms, see a reduced-size
// picture and a description of it, and print it as often as wanted.  Modal;
// keeps its frame; every opening builds it anew at the first form.
#pragma once

#include <QDialog>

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
  // Its controls carry their design names as object names (StaticText1,
  // PrintButton, CancelButton, Canvas1, DemoCanvas, Separator1,
  // DemoPopupMenu, Label1, Label2, Label3, DemoInfoText).  The launcher opens
  // it modally at its stored frame (windows::openmodal).
  explicit PrintInterimDialog(QWidget* parent = nullptr);

 public slots:
  void PrintButton_Action();
  void CancelButton_Action();
  void DemoPopupMenu_Change();

  // Every way of closing the dialog (Cancel, Escape, the window manager)
  // stores its frame.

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
