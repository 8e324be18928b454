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
  explicit CompanyInfoDialog(QWidget* parent = nullptr);

  QLineEdit* CompanyNameText() const { return companyName_; }
  QLineEdit* TaxName1Text() const { return taxName1_; }
  QLineEdit* TaxRate1Text() const { return taxRate1_; }
  QLineEdit* TaxName2Text() const { return taxName2_; }
  QLineEdit* TaxRate2Text() const { return taxRate2_; }
  QPushButton* SaveButton() const { return saveButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  QCheckBox* HideTTACheckbox() const { return hideTTA_; }
  QCheckBox* ShowGrossCheckbox() const { return showGross_; }

  settings::CompanyInfo shown() const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action() override;
  // Every way of closing the dialog stores its frame.
  void done(int result) override;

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
