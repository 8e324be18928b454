// The accounts window: the 108 account slots of one fiscal month with
// budget, month and year-to-date totals, percentages and tax totals; bar
// graphs of the selected account or section; month arrows; Configure,
// Delete, Save, Export and Print.  While it is open its list is the
// AccountsListView the core asks for the selected row.  The window keeps its
// own month's figures; the module's year-to-date totals are not touched.
#pragma once

#include <QDialog>

#include "accounts/accountreports.h"
#include "platform/views.h"

class QPushButton;

namespace windows {
class CanvasWidget;
class ReportList;
}  // namespace windows

class AccountsWindow final : public QDialog, public platform::AccountsListView {
  Q_OBJECT

 public:
  explicit AccountsWindow(QWidget* parent = nullptr);
  ~AccountsWindow() override;

  // The selected row (the account slot), -1 for none.
  int64_t theselecteditem = -1;
  // The fiscal month shown (1..12): the main window's month when opened.
  int64_t adperiod = 0;
  // The month shown and its figures.
  const CXM::AccountsMonth& accountsmonth() const { return month_; }

  bool isRowSelected(int row) const override;

  // Brings title, banner, arrows, figures, list, selection and buttons in
  // line with adperiod (clamped into 1..12); `click` plays the month
  // sound when sound effects are on.
  void accountshandleadperiodchange(bool click);
  // Presses the button of S, E, P or C, or an arrow; false for other keys.
  bool Event_KeyDown(int key, const QString& text);

 public slots:
  void AccountsList_Change();
  void ConfigureButton_Action();
  void DeleteButton_Action();
  void PrintButton_Action();
  void SaveAsTextButton_Action();
  void ExportButton_Action();
  void OKButton_Action();
  void LeftButton_Action();
  void RightButton_Action();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setbuttons(int64_t slot);
  void reselect(int64_t slot);
  static bool darkbackground();

  windows::ReportList* list_;
  windows::CanvasWidget* monthCanvas_;
  windows::CanvasWidget* cumulativeCanvas_;
  windows::CanvasWidget* banner_;
  QPushButton* configure_;
  QPushButton* delete_;
  QPushButton* print_;
  QPushButton* save_;
  QPushButton* export_;
  QPushButton* ok_;
  QPushButton* left_;
  QPushButton* right_;
  CXM::AccountsMonth month_;
  platform::AccountsListView* previousView_ = nullptr;
};
