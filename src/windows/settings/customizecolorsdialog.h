// The month colours dialog: twelve swatches of working colours, each
// changed with the colour chooser, all at random or back to the defaults;
// Save hands them to the document.
#pragma once

#include <array>

#include "settings/colors.h"
#include "windows/settings/settingsparts.h"

class QPushButton;

namespace platform {
class Graphics;
}
namespace windows {
class CanvasWidget;
}

class CustomizeColorsDialog final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (MonthCanvas0 to
  // MonthCanvas11, swatch i for fiscal month i + 1; RandomColorsButton,
  // DefaultButton, SaveButton, CancelButton).
  explicit CustomizeColorsDialog(QWidget* parent = nullptr);

  settings::MonthColors tempcolors{};

  void MonthCanvas_Paint(int i, platform::Graphics& g);
  bool MonthCanvas_MouseDown(int i);

 public slots:
  void SaveButton_Action();
  void DefaultButton_Action();
  void RandomColorsButton_Action();

 private:
  void repaintall();
  // Swatch i shows its working colour again, to the eye and to assistive technology.
  void showswatch(int i);

  std::array<windows::CanvasWidget*, 12> swatches_{};
  QPushButton* randomButton_;
  QPushButton* defaultButton_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
};
