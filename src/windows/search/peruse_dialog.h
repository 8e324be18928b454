// The viewer of another document: lists the current-format documents of the
// user's Documents folder, reads the chosen one into its own record (the open
// document stays as it is) and lists its entries that hold a search text.
// Modeless, one instance at a time; closing discards it.
#pragma once

#include <QMainWindow>
#include <cstdint>

#include "document/records.h"
#include "search/search.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
namespace windows {
class ReportList;
}

class PeruseDialog final : public QMainWindow {
  Q_OBJECT

 public:
  static PeruseDialog* instance();
  static PeruseDialog* existing();

  int64_t startperiod = 1;
  int64_t endperiod = 12;
  bool shrinkflag = false;
  const CXM::SearchReport& report() const { return report_; }
  int64_t numfound() const { return report_.numfound; }

  void GenerateButton_Action();
  void CancelButton_Action();
  void FileListBox_Change();
  void ShrinkButton_Action();
  Q_INVOKABLE void generatethereportlist();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PeruseDialog();
  ~PeruseDialog() override;
  void FileListBox_Open();
  void Event_Open();
  void setheading();

  QLineEdit* SearchText = nullptr;
  windows::ReportList* PeruseList = nullptr;
  QPushButton* GenerateButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QListWidget* FileListBox = nullptr;
  QPushButton* ShrinkButton = nullptr;

  CXM::SearchReport report_;
  bool perused_ = false;  // mydf3 holds the selected document, read and accepted
  vz::BigDataFork mydf3;  // the document looked at; never saved
};
