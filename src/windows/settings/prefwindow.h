// The preferences dialog and the font settings dialog it leads to by
// Shift+F.
#pragma once

#include <array>

#include "settings/preferences.h"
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
  explicit PrefWindow(QWidget* parent = nullptr);

  QPushButton* CancelButton() const { return cancelButton_; }
  QPushButton* SaveButton() const { return saveButton_; }
  QCheckBox* SkipCheckBox() const { return skip_; }
  QCheckBox* StartOnCommentCheckBox() const { return startOnComment_; }
  QComboBox* DayPopupMenu() const { return day_; }
  QCheckBox* SoundCheckbox() const { return sound_; }
  QComboBox* SortPopupMenu() const { return sort_; }
  QCheckBox* CheckmarkDuplicateCheckbox() const { return duplicate_; }
  QCheckBox* CheckmarkRecurCheckbox() const { return recur_; }
  QComboBox* mmddPopupMenu() const { return dateFormat_; }
  QCheckBox* OpenToLastSavedMonthCheckbox() const { return lastMonth_; }

  // True once Shift+F closed the dialog: the font settings open next.
  bool fontsrequested() const { return fontsrequested_; }

  // The options as the controls show them.
  settings::PreferenceOptions shown() const;

 public slots:
  void SaveButton_Action();
  void CancelButton_Action() override;
  // Every way of closing the dialog stores its frame.
  void done(int result) override;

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
  explicit PrefDangerWindow(QWidget* parent = nullptr);

  QPushButton* CancelButton() const { return cancelButton_; }
  QPushButton* SaveButton() const { return saveButton_; }
  QPushButton* RestoreButton() const { return restoreButton_; }
  QComboBox* FontPopupMenu() const { return fontMenu_; }
  // The nine size fields, MLDsizeTextField first.
  QLineEdit* sizefield(int i) const { return sizes_[size_t(i)]; }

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
