/*
 * Drives the mileage rates window through its real controls, found by object name, and checks what
 * ends up in the open document. A test first puts rates and a unit into the shared CXM::mydf, then
 * opens the window, edits fields by simulated keys or by setText, and leaves through Save or
 * reject. Results are read back from the fields, from mydf and from the beeps and messages that
 * the fixture's platform records. Keys pass the field's own filter while setText goes round it, so
 * a test of Save's refusal sets its bad text by code.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "mileage/settings.h"
#include "platform/qt/qt_platform.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/mileage/mileage_settings_dialog.h"
#include "windows/shared/close_guard.h"

namespace {

class MileageSettingsWindow : public fixtures::LedgerTest {
 protected:
  // Rates or units a test wants to see shown are stored before this call. The events are run once
  // so that showing has taken effect before anything is read, and the caller owns the window.
  std::unique_ptr<MileageSettingsDialog> open() {
    auto w = std::make_unique<MileageSettingsDialog>();
    w->show();
    QApplication::processEvents();
    return w;
  }
  // The next control that Tab reaches.
  static QWidget* next(QWidget* w) {
    // The focus chain is a ring that also holds labels and other widgets Tab skips, so the loop
    // passes over them. It ends at w itself if nothing else takes Tab.
    QWidget* n = w->nextInFocusChain();
    while (n != w && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n;
  }
  static QLineEdit* field(QWidget* w, const char* set, int i) {
    // Rows count from 0, so ("BusinessRateText", 3) finds "BusinessRateText_3". The Latin-1 bytes
    // are a temporary that lives until the full expression ends, long enough for the lookup.
    return fixtures::control<QLineEdit>(w, QString("%1_%2").arg(set).arg(i).toLatin1().constData());
  }
};

TEST_F(MileageSettingsWindow, ShowsTheStoredRatesUnitAndMonths) {
  fixtures::openblankdocument(2022, 6);  // July 2021 - June 2022
  CXM::mydf.setmileagebusinessrate(0, 0.655);
  CXM::mydf.setmileagemedicalrate(11, 0.44555);
  CXM::mydf.setmileageunits(1);
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "Mileage Settings Dialog");
  EXPECT_EQ(w->size(), QSize(980, 700));
  EXPECT_EQ(fixtures::control<QLabel>(w.get(), "MonthText_0")->text(), "July 2021");
  EXPECT_EQ(fixtures::control<QLabel>(w.get(), "MonthText_6")->text(), "January 2022");
  // Short rates are padded to four decimals, while the five of 0.44555 below are all shown.
  EXPECT_EQ(field(w.get(), "BusinessRateText", 0)->text(), "0.6550");
  EXPECT_EQ(field(w.get(), "MedicalRateText", 11)->text(), "0.44555");
  EXPECT_EQ(field(w.get(), "CharitableRateText", 5)->text(), "0.0000");
  EXPECT_FALSE(fixtures::control<QRadioButton>(w.get(), "MilesRadioButton")->isChecked());
  EXPECT_TRUE(fixtures::control<QRadioButton>(w.get(), "KilometersRadioButton")->isChecked());
  EXPECT_TRUE(fixtures::control<QPushButton>(w.get(), "ReplicateButton_10"));
  EXPECT_FALSE(w->findChild<QPushButton*>("ReplicateButton_11"));  // none for the last month
  // The button is 20 high at 366 and the field 22 high at 365, so both centre on 376; a change to
  // the row spacing must move them together.
  EXPECT_EQ(fixtures::control<QPushButton>(w.get(), "ReplicateButton_4")->geometry(),
            QRect(733, 366, 227, 20));
  EXPECT_EQ(field(w.get(), "MedicalRateText", 4)->geometry(), QRect(573, 365, 112, 22));
  // Keyboard order: row 0's medical field, then the unit; row 11's business
  // field, then row 1's charitable field.
  EXPECT_EQ(next(field(w.get(), "MedicalRateText", 0)),
            fixtures::control<QRadioButton>(w.get(), "MilesRadioButton"));
  EXPECT_EQ(next(field(w.get(), "BusinessRateText", 11)),
            field(w.get(), "CharitableRateText", 1));
}

TEST_F(MileageSettingsWindow, FieldsTakeOneDigitAPointAndEightDecimals) {
  auto w = open();
  QLineEdit* f = field(w.get(), "BusinessRateText", 3);
  f->clear();
  f->setFocus();
  // The digits past the eighth decimal beep; a comma stays as typed, for
  // the reader to name as any figure's; a rate typed in cents stays as
  // typed, never 7.0, and is refused aloud as the field is left.
  fixtures::typekeys(f, "1.23456789012");
  EXPECT_EQ(f->text(), "1.23456789");
  EXPECT_EQ(platform.dialogs.beeps, 3);
  f->selectAll();
  fixtures::typekeys(f, "0,445");
  EXPECT_EQ(f->text(), "0,445");
  EXPECT_EQ(platform.dialogs.beeps, 3);
  f->selectAll();
  fixtures::typekeys(f, "70");
  EXPECT_EQ(f->text(), "70");
  EXPECT_EQ(platform.dialogs.beeps, 3);
}

TEST_F(MileageSettingsWindow, ARateTooLongForTheFieldIsShownWholeAndKept) {
  givefile();
  // Each rate breaks the typing limit: two digits before the point, sixteen decimals, nine
  // decimals.
  const double rates[] = {12.34567891, 1.0 / 3, 0.123456789};
  for (int i = 0; i < 3; ++i) CXM::mydf.setmileagecharitablerate(i, rates[i]);
  auto w = open();
  EXPECT_EQ(field(w.get(), "CharitableRateText", 0)->text(), "12.34567891");
  EXPECT_EQ(field(w.get(), "CharitableRateText", 1)->text(), "0.3333333333333333");
  EXPECT_EQ(field(w.get(), "CharitableRateText", 2)->text(), "0.123456789");
  fixtures::control<QPushButton>(w.get(), "SaveButton")->click();
  EXPECT_FALSE(w->isVisible());
  // Compared exactly on purpose: a third cut to 0.33333333 on its way through the field would fail
  // here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CXM::mydf.mileagecharitablerate(i), rates[i]) << i;
}

TEST_F(MileageSettingsWindow, RefusedFieldGetsFocusSelectionAndTheReadersWordsInTheUnitChosen) {
  auto w = open();
  w->activateWindow();
  fixtures::control<QRadioButton>(w.get(), "KilometersRadioButton")->click();
  // Two fields are bad, yet one message is expected, for row 2 and not row 9, though row 9 was set
  // first.
  field(w.get(), "MedicalRateText", 9)->setText("-1");
  field(w.get(), "CharitableRateText", 2)->setText("20");
  fixtures::control<QPushButton>(w.get(), "SaveButton")->click();
  QLineEdit* bad = field(w.get(), "CharitableRateText", 2);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error: \"20\" is not taken: a rate a kilometre in dollars: one digit, the point and eight decimals "
            "(0.2 for 20 cents). Please fix.");
  EXPECT_EQ(bad->selectedText(), "20");
  EXPECT_EQ(w->focusWidget(), bad);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(CXM::mydf.mileagecharitablerate(2), 0.0);

  // The same with the desktop's box, answered: once it is gone the keyboard
  // is in the refused rate, its whole text selected.
  windows::holdclosesunderboxes();
  // Moves the focus off the refused rate, so that finding it there afterwards proves Save put it
  // back.
  fixtures::control<QPushButton>(w.get(), "CancelButton")->setFocus();
  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  // The second function raises the box by clicking Save; the first is handed that box and presses
  // Ok.
  const bool answered =
      fixtures::answerbox([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); },
                          [&] { fixtures::control<QPushButton>(w.get(), "SaveButton")->click(); });
  // Put back before the assertion, which returns at once on failure and would leave the platform
  // pointing at the local dialogs object after its end.
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
  ASSERT_TRUE(answered);
  fixtures::showactive(w.get());
  // Asks for the application's focus, which needs the window active; w->focusWidget() above only
  // names the window's own focus child.
  EXPECT_EQ(QApplication::focusWidget(), bad) << "the keyboard is not in the refused rate";
  EXPECT_EQ(bad->selectedText(), "20") << "its whole text is not selected";
}

TEST_F(MileageSettingsWindow, CopyRowThenSaveStoresRecostsAndCloses) {
  givefile();
  // Each month takes 31 slots, so 31 * 7 is the first day of the month with index 7.
  CXM::mydf.mileage(31 * 7).setmiles_business(100);
  CXM::mydf.mileage(31 * 7).setdestination("x");
  auto w = open();
  field(w.get(), "BusinessRateText", 0)->setText("0.5");
  fixtures::control<QPushButton>(w.get(), "ReplicateButton_0")->click();
  // The copy carries the text as it stands, "0.5", not padded to "0.5000".
  EXPECT_EQ(field(w.get(), "BusinessRateText", 11)->text(), "0.5");
  fixtures::control<QRadioButton>(w.get(), "KilometersRadioButton")->click();
  fixtures::control<QPushButton>(w.get(), "SaveButton")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(CXM::mydf.mileageunits(), 1);
  EXPECT_EQ(CXM::mydf.mileagebusinessrate(7), 0.5);
  // 100 at the copied rate of 0.5 is 50.00, held as 5000 hundredths; month 8 here is rate index 7.
  EXPECT_EQ(total(8, 102), 5000);

  // Cancel (and the window manager's close) store nothing.
  auto again = open();
  field(again.get(), "BusinessRateText", 0)->setText("0.9");
  again->reject();
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(CXM::mydf.mileagebusinessrate(0), 0.5);
}

}  // namespace
