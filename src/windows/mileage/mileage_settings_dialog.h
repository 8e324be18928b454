// The mileage settings dialog: the distance unit and the three rates of each
// fiscal month.  It edits a copy in its fields; Save hands it to the core,
// which checks, stores, re-costs and saves.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "mileage/settings.h"
#include "platform/views.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class MileageSettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit MileageSettingsDialog(QWidget* parent = nullptr);

  // Opens a new dialog at `frame` (when given and on a screen), modally;
  // returns when it has closed.
  static bool run(const std::optional<platform::Launcher::Frame>& frame);

  QPushButton* SaveButton;
  QPushButton* CancelButton;
  QRadioButton* MilesRadioButton;
  QRadioButton* KilometersRadioButton;
  std::array<QLabel*, 12> MonthText{};
  std::array<QLineEdit*, 12> BusinessRateText{};
  std::array<QLineEdit*, 12> CharitableRateText{};
  std::array<QLineEdit*, 12> MedicalRateText{};
  std::array<QPushButton*, 11> ReplicateButton{};

  // The fields as a copy of the settings.
  CXM::MileageSettings settings() const;
  QLineEdit* ratefield(int row, int kind) const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action();
  void ReplicateButton_Action(int row);

  // The window manager's close and Escape are Cancel.
  void reject() override;
  // Every way of closing stores the frame.
  void done(int result) override;
};
