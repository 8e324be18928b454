// The invoice shading dialog: the background colour of each of the eleven
// shaded areas of printed invoices, set on a miniature of the invoice (a
// click on an area or a gap strip picks its colour), with preset schemes,
// white and random colours.  Modal; every opening makes a new dialog that
// loads the document's colours and starts the schemes at the first; Save (or
// Return) stores them and saves the document, Cancel (Escape, the window
// manager's close) drops them; both store the dialog's frame.  The rules are
// core code (invoice/shading.h); the dialog shows and hands over.
//
// Controls are named after their design names (setObjectName).
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "invoice/shading.h"
#include "platform/graphics.h"
#include "platform/views.h"

namespace windows {
class CanvasWidget;
}

class InvoiceShadingDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit InvoiceShadingDialog(QWidget* parent = nullptr);

  // The working colours, in area order (c_overall, c_datearea, ...,
  // c_description), and the scheme that "Simple Color Possibilities"
  // applies next.
  invoice::Shades colors{};
  int64_t ideaindex = 0;

  // Handlers.
  bool Canvas_MouseDown(invoice::Shade area);  // an area, or a strip for the page
  void PossibleButton_Action();
  void WhiteButton_Action();
  void ScaryRandomButton_Action();
  void RestoreDefaultsButton_Action();
  void SaveButton_Action();
  void CancelButton_Action();
  void CompanyInfoCanvas_Paint(platform::Graphics& g);
  void Canvas1_Paint(platform::Graphics& g);

  // Every way of closing the dialog stores its frame.

 private:
  // Asks every canvas that shows a working colour to repaint.
  void repaintminiature();
  void repaintstrips();

  std::array<windows::CanvasWidget*, invoice::kShadeCount> areas_{};  // [ShadePage] unused
  std::array<windows::CanvasWidget*, 5> strips_{};
  windows::CanvasWidget* CompanyInfoCanvas_ = nullptr;
};
