// The invoice company info dialog: the seven lines of the company block
// printed at the top left of every invoice, its background colour, and a
// custom picture in its place, with a preview of each.  Modal; every opening
// makes a new dialog that loads the document's values; Save (or Return)
// stores them and saves the document, Cancel (Escape, the window manager's
// close) drops them; both store the dialog's frame.  The rules are core code
// (invoice/appearance.h); the dialog shows and hands over.
//
// Controls are named after their design names (setObjectName).
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "invoice/appearance.h"
#include "platform/graphics.h"
#include "platform/views.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace windows {
class CanvasWidget;
}

class InvoiceInfoDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit InvoiceInfoDialog(QWidget* parent = nullptr);

  // The working custom colour, 0x00RRGGBB: the document's until a colour is
  // chosen; saved whichever background row is selected.
  platform::Color tempcolor = 0;

  // What the controls hold now.
  invoice::CompanyInfo companyinfo() const;

  // Handlers.
  void LineText_TextChange();
  void BackColorPopupMenu_Change();
  void CustomColorButton_Action();
  void PreviewButton_Action();
  void SaveButton_Action();
  void CancelButton_Action();
  void democanvas_Paint(platform::Graphics& g);
  void Demo2Canvas_Paint(platform::Graphics& g);
  void CustomColorCanvas_Paint(platform::Graphics& g);
  void Canvas1_Paint(platform::Graphics& g);

  // Every way of closing the dialog stores its frame.

 private:
  void load(const invoice::CompanyInfo& info);

  std::array<QLineEdit*, 7> lines_{};
  QLineEdit* CompLogoText_ = nullptr;
  QComboBox* BackColorPopupMenu_ = nullptr;
  QCheckBox* CustomCheckbox_ = nullptr;
  windows::CanvasWidget* democanvas_ = nullptr;
  windows::CanvasWidget* Demo2Canvas_ = nullptr;
  windows::CanvasWidget* CustomColorCanvas_ = nullptr;
};
