// The preferences and font settings dialogs, driven through their controls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/launcher.h"
#include "settings/prefoptions.h"
#include "settings_window_fixture.h"
#include "windows/settings/prefwindow.h"
#include "support/field_edits.h"

namespace {

using fixtures::control;
using settingstests::DialogTest;

// Options are set before the dialog is built, so its controls must start from the stored values.
// After one changed pop-up and one cleared box, a single click on Save has to close the dialog,
// store the controls' values in CXM::ps and write the file once.
TEST_F(DialogTest, PreferencesShowTheStoredOptionsAndSaveStoresThem) {
  CXM::ps.setnewitemday(7);
  CXM::ps.setcheckmarkonrecur(true);
  PrefWindow dialog;
  dialog.show();
  auto* day = control<QComboBox>(&dialog, "DayPopupMenu");
  EXPECT_EQ(day->currentText(), "Same as Last Entry");
  EXPECT_EQ(control<QComboBox>(&dialog, "SortPopupMenu")->currentText(), "None");
  EXPECT_EQ(control<QComboBox>(&dialog, "mmddPopupMenu")->currentText(), "MM/DD/YY");
  EXPECT_TRUE(control<QCheckBox>(&dialog, "CheckmarkRecurCheckbox")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(&dialog, "SoundCheckbox")->isChecked());

  control<QComboBox>(&dialog, "SortPopupMenu")->setCurrentIndex(4);
  control<QCheckBox>(&dialog, "SoundCheckbox")->setChecked(false);
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(platform.preferences.writes, 1);
  // Save stores the value that the pop-up's choice stands for, not the number it started from: 7
  // was shown as "Same as Last Entry" and comes back as 2, though the test never touched that
  // pop-up.
  EXPECT_EQ(CXM::ps.newitemday(), 2);
  EXPECT_EQ(CXM::ps.sortnewitemsby(), 4);
  EXPECT_FALSE(CXM::ps.soundeffects());
}

TEST_F(DialogTest, EscapeAndAWindowManagerCloseRunCancel) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close");
    // Each pass starts from fresh options, so the second does not depend on what the first left
    // behind.
    CXM::inittheprefs();
    PrefWindow dialog;
    dialog.show();
    control<QCheckBox>(&dialog, "SkipCheckBox")->setChecked(true);
    if (escape)
      type(control<QCheckBox>(&dialog, "SkipCheckBox"), Qt::Key_Escape);
    else
      dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(CXM::ps.skipunnamedaccounts());
    // The count is not reset between passes, so zero here covers both ways of closing so far.
    EXPECT_EQ(platform.preferences.writes, 0);
  }
}

TEST_F(DialogTest, ShiftFClosesPreferencesWithoutSavingAndOpensTheFontSettings) {
  // Typed while the sort pop-up has the focus: the pop-up must not take it.
  bool fontsopened = false;
  // showAt returns only after the dialogs have closed, so the keys must come from a timer queued
  // beforehand, which fires inside the dialog's own event loop. A failed ASSERT leaves only this
  // lambda, which is why fontsopened is checked again outside.
  QTimer::singleShot(0, [&fontsopened] {
    auto* dialog = qobject_cast<PrefWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* sort = control<QComboBox>(dialog, "SortPopupMenu");
    type(sort, Qt::Key_F, Qt::NoModifier, "f");  // plain "f" does nothing
    EXPECT_TRUE(dialog->isVisible());
    // An unsaved change, made so that the later check for 0 can tell a dropped choice from a
    // stored one.
    sort->setCurrentIndex(3);
    type(sort, Qt::Key_F, Qt::ShiftModifier, "F");
    // Runs once the font settings are up.
    QTimer::singleShot(0, [&fontsopened] {
      auto* fonts = qobject_cast<PrefDangerWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(fonts, nullptr);
      fontsopened = true;
      // Ends the second dialog's loop; without it showAt would not return and the test would hang.
      fonts->close();
    });
  });
  EXPECT_TRUE(app::QtLauncher().showAt(platform::Launcher::Window::Preferences, std::nullopt));
  EXPECT_TRUE(fontsopened);
  EXPECT_EQ(CXM::ps.sortnewitemsby(), 0);  // dropped
  EXPECT_EQ(platform.preferences.writes, 0);
  EXPECT_EQ(CXM::ps.prefwindowwidth(), 654);

  // The same with a pop-up's list open.
  PrefWindow dialog;
  // Shown directly this time, not through the launcher, so the dialog's result code can be read.
  dialog.show();
  auto* day = control<QComboBox>(&dialog, "DayPopupMenu");
  day->showPopup();
  // An open list takes the keyboard in place of its combo box, so the key is sent to the list's
  // view.
  type(day->view(), Qt::Key_F, Qt::ShiftModifier, "F");
  EXPECT_EQ(dialog.result(), PrefWindow::OpenFontSettings);
  EXPECT_FALSE(dialog.isVisible());
}

// --- Font settings ---------------------------------------------------------

class FontDialog : public DialogTest {
 protected:
  // The base fixture is set up first, so the names given here are the ones that stand. Courier is
  // among them because the tests expect it as the selected font.
  void SetUp() override {
    DialogTest::SetUp();
    platform.fonts.names = {"DejaVu Sans", "Courier", "Liberation Mono"};
  }
};

TEST_F(FontDialog, ARefusedSizeBeepsAndSelectsItsFieldAndNothingIsStored) {
  CXM::ps.setmonthlylistprintsize(120);
  PrefDangerWindow dialog;
  dialog.show();
  auto* printed = control<QLineEdit>(&dialog, "MLPsizeTextField");
  EXPECT_EQ(printed->text(), "120");  // whole, not cut to two digits
  EXPECT_EQ(control<QComboBox>(&dialog, "FontPopupMenu")->currentText(), "Courier");
  // 4 is below the lowest size, 5, just as 120 is above the highest, 24. With two bad fields, Save
  // still beeps once and selects the 120.
  control<QLineEdit>(&dialog, "BLDsizeTextField")->setText("4");
  const std::string before = CXM::ps.StringValue();
  // Clears any earlier sign, so the text read below can only come from this Save.
  fixtures::clearsign();
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(fixtures::shownsign(), "A text size is a whole number from 5 to 24") << "the field says why";
  EXPECT_TRUE(printed->hasSelectedText());
  EXPECT_EQ(printed->selectedText(), "120");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(CXM::ps.StringValue() == before);
}

TEST_F(FontDialog, RestoreThenSaveStoresTheDefaultsAndAsksForARestart) {
  // The font and the size both differ from the defaults, so the checks after Save show a real
  // change: DejaVu Sans to Courier, and 11 to 15.
  CXM::ps.setFixedWidthFontName("DejaVu Sans");
  CXM::ps.setmonthlylistdisplaysize(11);
  PrefDangerWindow dialog;
  dialog.show();
  control<QPushButton>(&dialog, "RestoreButton")->click();
  EXPECT_EQ(control<QLineEdit>(&dialog, "RLPsizeTextField")->text(), "10");
  EXPECT_EQ(control<QComboBox>(&dialog, "FontPopupMenu")->currentText(), "Courier");
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(platform.preferences.writes, 1);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{settings::kRestartMessage});
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(CXM::ps.monthlylistdisplaysize(), 15);
  EXPECT_EQ(CXM::ps.reportslistprintsize(), 10);
  EXPECT_EQ(platform.monthly.log, std::vector<std::string>{});  // no window is refreshed
}

TEST_F(FontDialog, SizeFieldsTakeTwoDigitsAndAFailedWriteGivesNoRestartMessage) {
  PrefDangerWindow dialog;
  dialog.show();
  auto* field = control<QLineEdit>(&dialog, "IDPsizeTextField");
  // Typing starts from an empty field, so the stored size does not use up the two digits allowed.
  field->clear();
  field->setFocus();
  // A letter after a digit stays as typed: "1x2" is never joined to 12.
  for (const char* key : {"1", "x", "2"}) type(field, 0, Qt::NoModifier, key);
  EXPECT_EQ(field->text(), "1x2");
  field->setText("");
  for (const char* key : {"1", "2", "3"}) type(field, 0, Qt::NoModifier, key);  // two digits at most
  EXPECT_EQ(field->text(), "12");

  // The fake counts the attempt even though it fails, so writes is still 1. The new size, 12,
  // stays in the options in memory and the dialog closes; only the restart message is held back.
  platform.preferences.works = false;  // the file's writer has told the user why
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_EQ(platform.preferences.writes, 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(CXM::ps.invoicedataprintsize(), 12);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FontDialog, CancelAfterRestoreStoresNothing) {
  PrefDangerWindow dialog;
  dialog.show();
  control<QPushButton>(&dialog, "RestoreButton")->click();
  const std::string before = CXM::ps.StringValue();
  dialog.close();  // the window manager's close is Cancel
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(CXM::ps.StringValue() == before);
  // Neither Restore nor the close reaches the preferences file.
  EXPECT_EQ(platform.preferences.writes, 0);
}

}  // namespace
