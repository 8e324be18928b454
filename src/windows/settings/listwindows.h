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
  // Its controls carry their design names as object names (CommentList,
  // FreezeCheckbox, AutoInsertPaymentTypeCheckBox, AutoInsertAccountCheckBox,
  // AutoInsertAmountCheckBox, AutoInsertTaxesCheckBox, SaveButton,
  // DeleteButton, CancelButton).
  explicit CustomizeCommentsWindow(QWidget* parent = nullptr);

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
  // Its controls carry their design names as object names (PaymentList,
  // NewText, AddButton, DeleteButton, RestoreButton, DoneButton,
  // CancelButton).
  explicit CustomizePaymentWindow(QWidget* parent = nullptr);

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
