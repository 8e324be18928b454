// The find dialog: selects, in the main window's list, the first entry of the
// month shown whose comment or payment type holds a text.  The text is kept
// for the next opening and for Find Again.
#pragma once

#include <QDialog>
#include <optional>

#include "platform/views.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace windows {
class CanvasWidget;
}

class FindWindow final : public QDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (FindText,
  // FindButton, CancelButton, Canvas1).
  explicit FindWindow(QWidget* parent = nullptr);


 public slots:
  void FindText_TextChange();
  void FindButton_Action();
  void CancelButton_Action();

  // Every way of closing the dialog stores its frame.

 private:
  QLabel* staticText1_;
  QLabel* staticText2_;
  QLineEdit* findText_;
  QPushButton* findButton_;
  QPushButton* cancelButton_;
  windows::CanvasWidget* canvas1_;
};
