// The preferences dialog and the font settings dialog it leads to by
// Shift+F.
#pragma once

#include <array>

#include "settings/prefoptions.h"
#include "windows/settings/settingsparts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace windows {
class CanvasWidget;
}

class PrefWindow final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  // What the dialog's modal loop returns when Shift+F closed it: the font
  // settings open next.
  static constexpr int OpenFontSettings = 2;

  // Its controls carry their design names as object names (SkipCheckBox,
  // StartOnCommentCheckBox, DayPopupMenu, SoundCheckbox, SortPopupMenu,
  // CheckmarkDuplicateCheckbox, CheckmarkRecurCheckbox, mmddPopupMenu,
  // OpenToLastSavedMonthCheckbox, SaveButton, CancelButton).
  explicit PrefWindow(QWidget* parent = nullptr);

  // The options as the controls show them.
  settings::PreferenceOptions shown() const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action() override;
  // Every way of closing the dialog stores its frame.

 protected:
  // Shift+F, whichever control has the focus (a pop-up menu too).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* cancelButton_;
  QPushButton* saveButton_;
  windows::CanvasWidget* canvas1_;
  QCheckBox* skip_;
  QCheckBox* startOnComment_;
  QComboBox* day_;
  QCheckBox* sound_;
  QComboBox* sort_;
  QCheckBox* duplicate_;
  QCheckBox* recur_;
  QComboBox* dateFormat_;
  QCheckBox* lastMonth_;
  bool fontsrequested_ = false;
};

class PrefDangerWindow final : public settingswindows::SettingsDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (FontPopupMenu,
  // the nine size fields MLDsizeTextField to IDPsizeTextField, RestoreButton,
  // SaveButton, CancelButton).
  explicit PrefDangerWindow(QWidget* parent = nullptr);

 public slots:
  void SaveButton_Action();
  void RestoreButton_Action();

 private:
  void fill(const settings::FontDialogValues& values);

  QPushButton* cancelButton_;
  QPushButton* saveButton_;
  QPushButton* restoreButton_;
  QComboBox* fontMenu_;
  std::array<QLineEdit*, settings::kFontSizeCount> sizes_{};
  settings::FontMenu menu_;
};
