// The reports and transaction search window: the criteria of a search over
// the open document, its result list with the total line, and the buttons
// that save, export and print the report.  Modeless, one instance at a time;
// closing discards it with its criteria and report.
#pragma once

#include <QMainWindow>
#include <cstdint>

#include "platform/graphics.h"
#include "search/search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace windows {
class ReportList;
}

class ReportsWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // The single instance, created (and placed at its stored frame) on first use.
  static ReportsWindow* instance();
  // The open instance, or nullptr.
  static ReportsWindow* existing();

  // State.
  int64_t startperiod = 1;
  int64_t endperiod = 12;
  int64_t reporttype = 0;
  // The last search: rows 0 .. numfound - 1 found, then the total row.
  const CXM::SearchReport& report() const { return report_; }
  int64_t numfound() const { return report_.numfound; }

  // Handlers.
  void ReportTypePopupMenu_Change();
  void DateRangePopupMenu_Change();
  void FromPopupMenu_Change();
  void ToPopupMenu_Change();
  void AccountNumberText_TextChange();
  // A typed key before the field takes it; true when it was handled.
  bool AccountNumberText_KeyDown(const QString& key);
  void GenerateButton_Action();
  void PrintButton_Action();
  void SaveButton_Action();
  void ExportButton_Action();
  void CancelButton_Action();
  void NotePushbutton_Action();
  void Canvas1_Paint(platform::Graphics& g);

  // Methods.
  // Refills the list: the heading and one line per row, shrunk when the
  // preferences say so.  The shrink command calls it by name.
  Q_INVOKABLE void generatethereportlist();
  void hilitereportbuttons();
  void reportssaveas(int64_t form);
  void reportsprint();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ReportsWindow();
  ~ReportsWindow() override;
  void Event_Open();

  // Controls (each also found by its object name).
  QComboBox* ReportTypePopupMenu = nullptr;
  QComboBox* SortTypePopupMenu = nullptr;
  QComboBox* DateRangePopupMenu = nullptr;
  QLineEdit* AccountNumberText = nullptr;
  QLineEdit* SearchText = nullptr;
  windows::ReportList* ReportList = nullptr;
  QPushButton* PrintButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* ExportButton = nullptr;
  QPushButton* GenerateButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QLabel* AccountNameText = nullptr;
  QPushButton* NotePushbutton = nullptr;
  QComboBox* FromPopupMenu = nullptr;
  QComboBox* ToPopupMenu = nullptr;
  QCheckBox* taxbox = nullptr;

  CXM::SearchReport report_;
};
