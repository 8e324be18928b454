// The auto-comments and payment types dialogs.  Each edits a copy of its
// list and hands it back on Save; Cancel (Escape, a close by the window
// manager) leaves the document untouched.
#pragma once

#include <string>
#include <vector>

#include "settings/lists.h"
#include "windows/settings/settingsparts.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CustomizeCommentsWindow final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  explicit CustomizeCommentsWindow(QWidget* parent = nullptr);

  QListWidget* CommentList() const { return list_; }
  QCheckBox* FreezeCheckbox() const { return freeze_; }
  QPushButton* SaveButton() const { return saveButton_; }
  QPushButton* DeleteButton() const { return deleteButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  QCheckBox* AutoInsertPaymentTypeCheckBox() const { return payment_; }
  QCheckBox* AutoInsertAccountCheckBox() const { return account_; }
  QCheckBox* AutoInsertAmountCheckBox() const { return amount_; }
  QCheckBox* AutoInsertTaxesCheckBox() const { return taxes_; }

 public slots:
  void CommentList_Change();
  void SaveButton_Action();
  void DeleteButton_Action();

 private:
  settings::RememberedEntries copy_;
  QListWidget* list_;
  QCheckBox* freeze_;
  QPushButton* saveButton_;
  QPushButton* deleteButton_;
  QPushButton* cancelButton_;
  QCheckBox* payment_;
  QCheckBox* account_;
  QCheckBox* amount_;
  QCheckBox* taxes_;
};

class CustomizePaymentWindow final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  explicit CustomizePaymentWindow(QWidget* parent = nullptr);

  QListWidget* PaymentList() const { return list_; }
  QPushButton* DoneButton() const { return doneButton_; }
  QPushButton* DeleteButton() const { return deleteButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  QLineEdit* NewText() const { return newText_; }
  QPushButton* AddButton() const { return addButton_; }
  QPushButton* RestoreButton() const { return restoreButton_; }

 public slots:
  void PaymentList_Change();
  void DoneButton_Action();
  void DeleteButton_Action();
  void NewText_TextChange();
  void AddButton_Action();
  void RestoreButton_Action();

 private:
  std::vector<std::string> rows() const;

  QListWidget* list_;
  QPushButton* doneButton_;
  QPushButton* deleteButton_;
  QPushButton* cancelButton_;
  QLineEdit* newText_;
  QPushButton* addButton_;
  QPushButton* restoreButton_;
};
