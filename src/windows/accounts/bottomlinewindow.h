// The bottom-line report: every account slot's total, share of its section
// and tax totals over the full fiscal year or one fiscal quarter, with Save,
// Export and Print.  The window keeps its own period's figures; the module's
// year-to-date totals are not touched.
#pragma once

#include <QDialog>

#include "accounts/accountfigures.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace windows {
class CanvasWidget;
class ReportList;
}  // namespace windows

class BottomLineWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit BottomLineWindow(QWidget* parent = nullptr);

  // The figures of the period shown.
  const CXM::PeriodFigures& figures() const { return figures_; }

  // Presses the button of S, E or P; false for any other key.
  bool Event_KeyDown(const QString& key);

 public slots:
  void ReportPopupMenu_Change();
  void SaveButton_Action();
  void ExportButton_Action();
  void PrintButton_Action();
  void OKButton_Action();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void filllist();
  int64_t quarter() const;

  windows::ReportList* list_;
  QPushButton* save_;
  QPushButton* export_;
  QPushButton* print_;
  QPushButton* ok_;
  QComboBox* popup_;
  CXM::PeriodFigures figures_;
};
