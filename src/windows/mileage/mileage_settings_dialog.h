// The mileage settings dialog: the distance unit and the three rates of each
// fiscal month.  It edits a copy in its fields; Save hands it to the core,
// which checks, stores, re-costs and saves.
#pragma once

#include <QDialog>
#include <array>

#include "mileage/settings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class MileageSettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (SaveButton,
  // CancelButton, MilesRadioButton, KilometersRadioButton; per fiscal month
  // i = 0..11 MonthText_i, BusinessRateText_i, CharitableRateText_i,
  // MedicalRateText_i and, but for the last, ReplicateButton_i).
  explicit MileageSettingsDialog(QWidget* parent = nullptr);

  // The fields as a copy of the settings.
  CXM::MileageSettings settings() const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action();
  void ReplicateButton_Action(int row);

  // The window manager's close and Escape are Cancel.
  void reject() override;
  // Every way of closing stores the frame.

 private:
  // The rate field of fiscal month `row` (0..11) and rate `kind`.
  QLineEdit* ratefield(int row, int kind) const;

  QPushButton* saveButton_;
  QPushButton* cancelButton_;
  QRadioButton* milesRadioButton_;
  QRadioButton* kilometersRadioButton_;
  std::array<QLabel*, 12> monthText_{};
  std::array<QLineEdit*, 12> businessRateText_{};
  std::array<QLineEdit*, 12> charitableRateText_{};
  std::array<QLineEdit*, 12> medicalRateText_{};
  std::array<QPushButton*, 11> replicateButton_{};
};
