// The configure dialog: renames one account and sets its monthly budget or
// projection.  It edits a copy (CXM::getaccountsetup) and hands it to
// CXM::configureaccount, which checks, stores and saves; a refusal puts the
// focus on the field to correct and the dialog stays open.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class ConfigureAccountWindow final : public QDialog {
  Q_OBJECT

 public:
  ConfigureAccountWindow(int64_t account, QWidget* parent = nullptr);

  const int64_t theselectedaccount;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action();
  void WarningButton_Action();

 private:
  QLabel* typeText_;
  QLabel* currentName_;
  QLineEdit* changeTo_;
  QLineEdit* budget_;
  QPushButton* save_;
  QPushButton* cancel_;
  QPushButton* warning_;
};
