// The company name and tax information dialog.
#pragma once

#include "settings/company.h"
#include "windows/settings/settingsparts.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CompanyInfoDialog final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (CompanyNameText,
  // TaxName1Text, TaxRate1Text, TaxName2Text, TaxRate2Text, ShowGrossCheckbox,
  // HideTTACheckbox, SaveButton, CancelButton).
  explicit CompanyInfoDialog(QWidget* parent = nullptr);

  settings::CompanyInfo shown() const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action() override;
  // Every way of closing the dialog stores its frame.

 private:
  QLineEdit* companyName_;
  QLineEdit* taxName1_;
  QLineEdit* taxRate1_;
  QLineEdit* taxName2_;
  QLineEdit* taxRate2_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
  QCheckBox* hideTTA_;
  QCheckBox* showGross_;
};
