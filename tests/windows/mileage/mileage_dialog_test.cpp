#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/launcher.h"
#include "document/calendar.h"
#include "document/fieldkinds.h"
#include "document/textmoney.h"
#include "mileage/listing.h"
#include "mileage/mileagelog.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/shared/close_guard.h"

namespace {

using Answer = platform::Dialogs::Answer;

class MileageWindow : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    fixtures::LedgerTest::SetUp();
    CXM::period = 2;  // February 2021: 28 days
    givefile();
  }

  std::unique_ptr<MileageDialog> open() {
    auto w = std::make_unique<MileageDialog>();
    w->show();
    QApplication::processEvents();
    return w;
  }
  static QTableWidget* list(QWidget* w) { return fixtures::control<QTableWidget>(w, "MileageList"); }
  static QTableWidget* totals(QWidget* w) {
    return fixtures::control<QTableWidget>(w, "MileageTotalsListbox");
  }
  static QPushButton* button(QWidget* w, const char* name) {
    return fixtures::control<QPushButton>(w, name);
  }
  static void settext(QWidget* w, int row, int column, const QString& text) {
    list(w)->item(row, column)->setText(text);
  }
  static void key(QWidget* target, int k, const QString& text = {},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    fixtures::type(target, k, modifiers, text);
  }
  // The open cell editor, once the deferred opening has run.
  static QLineEdit* editor(QWidget* w) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed editors
    for (QLineEdit* e : list(w)->findChildren<QLineEdit*>("MileageCellEditor"))
      if (e->isVisible()) return e;
    return nullptr;
  }
  static QModelIndex current(QWidget* w) { return list(w)->currentIndex(); }
};

TEST_F(MileageWindow, OpensAtTheMainWindowsMonthAndStepsItsOwn) {
  CXM::mydf.settotmiles_business(1, 42);
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "Mileage Entry Dialog");
  EXPECT_EQ(list(w.get())->rowCount(), 28);
  EXPECT_EQ(list(w.get())->item(27, 0)->text(), "28");
  EXPECT_EQ(list(w.get())->item(0, 2)->text(), "0");
  EXPECT_FALSE(button(w.get(), "SaveButton")->isEnabled());
  EXPECT_FALSE(totals(w.get())->isEnabled());
  EXPECT_EQ(totals(w.get())->item(0, 1)->text(), "Total Mileage This Month");
  EXPECT_EQ(totals(w.get())->item(0, 2)->text(), "42");
  EXPECT_EQ(totals(w.get())->item(1, 1)->text(), "Total Mileage To-Date");

  // The banner tells a screen reader what it shows, month by month.
  auto spoken = [&] {
    QWidget* banner = fixtures::control<QWidget>(w.get(), "BigMileageCanvas");
    return QAccessible::queryAccessibleInterface(banner)->text(QAccessible::Name);
  };
  EXPECT_EQ(spoken(), "February 2021 Mileage (mi) Dialog");

  button(w.get(), "RightButton")->click();
  EXPECT_EQ(w->month(), 3);
  EXPECT_EQ(spoken(), "March 2021 Mileage (mi) Dialog");
  EXPECT_EQ(list(w.get())->rowCount(), 31);
  EXPECT_EQ(CXM::period, 2);
  EXPECT_EQ(platform.sounds.played.size(), 1u);

  // The arrow keys step the month while no cell is being edited.
  list(w.get())->setFocus();
  key(list(w.get()), Qt::Key_Left);
  key(list(w.get()), Qt::Key_Left);
  EXPECT_EQ(w->month(), 1);
  EXPECT_FALSE(button(w.get(), "LeftButton")->isEnabled());
  key(list(w.get()), Qt::Key_Left);
  EXPECT_EQ(w->month(), 1);
  EXPECT_EQ(platform.dialogs.beeps, 1);
}

TEST_F(MileageWindow, CellKeysAreFilteredAndTabWalksAndWraps) {
  auto w = open();
  w->MileageList_CellClick(27, 3);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  e->selectAll();
  for (const char* k : {"1", "2", "3", "4", "5"}) key(e, Qt::Key_0 + (k[0] - '0'), k);
  EXPECT_EQ(e->text(), "1234");
  EXPECT_EQ(platform.dialogs.beeps, 1);
  e->setCursorPosition(0);
  key(e, Qt::Key_Minus, "-");  // kept as pasted, for the cell's reader to name
  EXPECT_EQ(e->text(), "-1234");
  EXPECT_EQ(platform.dialogs.beeps, 1);
  key(e, Qt::Key_Backspace, "\b");
  e->end(false);
  EXPECT_TRUE(button(w.get(), "SaveButton")->isEnabled());

  key(e, Qt::Key_Tab, "\t");
  ASSERT_TRUE(editor(w.get()));
  EXPECT_EQ(current(w.get()), list(w.get())->model()->index(27, 4));
  EXPECT_EQ(list(w.get())->item(27, 3)->text(), "1234");
  key(editor(w.get()), Qt::Key_Tab, "\t");  // the last day wraps to the first
  ASSERT_TRUE(editor(w.get()));
  EXPECT_EQ(current(w.get()), list(w.get())->model()->index(0, 1));
  key(editor(w.get()), Qt::Key_Backtab, "\t", Qt::ShiftModifier);
  ASSERT_TRUE(editor(w.get()));
  EXPECT_EQ(current(w.get()), list(w.get())->model()->index(27, 4));
  EXPECT_TRUE(w->isVisible());  // Return and Tab never reach Save or the focus chain
  key(editor(w.get()), Qt::Key_Return, "\r");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
}

// Keys typed where the focus is, one character each, as the user types them
// (a new cell editor takes the focus as it opens).
void typehere(const QString& text) {
  for (QChar c : text) {
    const int code = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                     : c == ' '  ? Qt::Key_Space
                                 : Qt::Key_A + (c.toUpper().unicode() - 'A');
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return ADD_FAILURE() << "nothing has the focus";
    fixtures::type(focus, code, Qt::NoModifier, QString(c));
    QApplication::processEvents();
  }
}

void press(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return ADD_FAILURE() << "nothing has the focus";
  fixtures::type(focus, k, modifiers, text);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::string focused() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName().toStdString() : std::string();
}

// With no cell open the day list is one stop of the window's Tab order (the
// list, the two arrows, the three listing buttons): Tab goes on, Shift+Tab
// comes back, Ctrl+Tab leaves it too, and its current cell stays put.
// Taken by the keyboard it rests on a destination, where typing opens it.
TEST_F(MileageWindow, WithNoCellOpenTabMovesAlongTheWindowsOrder) {
  MileageDialog w;
  fixtures::showactive(&w);
  button(&w, "CancelButton")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(fixtures::tabwalk(1), std::vector<std::string>{"MileageList"});
  EXPECT_EQ(current(&w), list(&w)->model()->index(0, 1));

  list(&w)->setCurrentCell(3, 2);
  EXPECT_EQ(fixtures::tabwalk(6), (std::vector<std::string>{"LeftButton", "RightButton", "SaveAsTextButton",
                                                            "ExportButton", "PrintButton", "CancelButton"}));
  EXPECT_EQ(fixtures::tabwalk(6, true), (std::vector<std::string>{"PrintButton", "ExportButton",
                                                                  "SaveAsTextButton", "RightButton",
                                                                  "LeftButton", "MileageList"}));
  EXPECT_EQ(current(&w), list(&w)->model()->index(3, 2));
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(focused(), "LeftButton");
  list(&w)->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(focused(), "CancelButton");
  EXPECT_EQ(editor(&w), nullptr);
  EXPECT_EQ(current(&w), list(&w)->model()->index(3, 2));
  EXPECT_EQ(w.month(), 2);

  // Home, or a row stepped from a clicked Day cell, lands on a destination.
  list(&w)->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Home);
  EXPECT_EQ(current(&w), list(&w)->model()->index(3, 1));
  list(&w)->setCurrentCell(5, 0);
  press(Qt::Key_Down);
  EXPECT_EQ(current(&w), list(&w)->model()->index(6, 1));
  typehere("Bank");
  ASSERT_TRUE(editor(&w));
  EXPECT_EQ(editor(&w)->text(), "Bank");
  EXPECT_TRUE(button(&w, "SaveButton")->isEnabled());
}

// Inside an open cell Tab and Shift+Tab walk the cells (above); Ctrl+Tab
// and Ctrl+Shift+Tab end the edit, its text kept and checked, and leave the list.
TEST_F(MileageWindow, CtrlTabLeavesAnOpenCell) {
  MileageDialog w;
  fixtures::showactive(&w);
  w.MileageList_CellClick(4, 2);
  ASSERT_TRUE(editor(&w));
  editor(&w)->setText("12345");  // as if pasted: refused when the edit ends
  press(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kMileageRangeMessage);
  ASSERT_TRUE(editor(&w)) << "the refused cell opens again";
  editor(&w)->setText("45");
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor(&w), nullptr);
  EXPECT_EQ(list(&w)->item(4, 2)->text(), "45");
  EXPECT_EQ(focused(), "CancelButton");
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
}

// A week logged and printed with the keyboard alone: Tab into the day list,
// type each day's destination and distance, Tab across the cells, Return to
// end the edit and Return again to save; opened again, Tab to "Print..."
// and Space.
TEST_F(MileageWindow, AWeekIsLoggedAndPrintedWithTheKeyboardAlone) {
  {
    MileageDialog w;
    fixtures::showactive(&w);
    button(&w, "CancelButton")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "MileageList");
    for (int day = 1; day <= 7; ++day) {
      typehere("Site " + QString::number(day));
      press(Qt::Key_Tab);
      typehere(QString::number(10 + day));
      if (day < 7)
        for (int k = 0; k < 3; ++k) press(Qt::Key_Tab);  // Charitable, Medical, the next day
    }
    press(Qt::Key_Return, Qt::NoModifier, "\r");  // ends the edit
    ASSERT_EQ(editor(&w), nullptr);
    EXPECT_TRUE(w.isVisible());
    press(Qt::Key_Return, Qt::NoModifier, "\r");  // Save
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
  }
  for (int day = 1; day <= 7; ++day) {
    const auto m = std::as_const(CXM::mydf).mileage(31 + day - 1);
    EXPECT_EQ(m.destination(), "Site " + std::to_string(day));
    EXPECT_EQ(m.miles_business(), 10 + day);
  }
  EXPECT_EQ(CXM::mydf.totmiles_business(1), 7 * 10 + 28);

  MileageDialog again;
  fixtures::showactive(&again);
  for (int i = 0; i < 12 && focused() != "PrintButton"; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "PrintButton");
  press(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(platform.printer.jobs, 1);
  EXPECT_GE(platform.printer.pageCount(), 1);
}

TEST_F(MileageWindow, AnOpenEditorKeepsTheArrowKeysAndTheDayColumnBeeps) {
  auto w = open();
  w->MileageList_CellClick(0, 1);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  key(e, Qt::Key_Left);
  key(e, Qt::Key_Right);
  EXPECT_EQ(w->month(), 2);
  EXPECT_TRUE(w->isVisible());

  w->MileageList_CellClick(6, 0);  // a Day cell opens, but nothing of it counts
  e = editor(w.get());
  ASSERT_TRUE(e);
  key(e, Qt::Key_9, "9");
  EXPECT_EQ(platform.dialogs.beeps, 1);
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_FALSE(w->Hasmileagedatachanged());
}

TEST_F(MileageWindow, RefusedCommitReopensTheCell) {
  auto w = open();
  w->MileageList_CellClick(3, 2);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  e->setText("10000");  // set by code: only the commit test judges it
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kMileageRangeMessage);
  ASSERT_TRUE(editor(w.get()));
  EXPECT_EQ(current(w.get()), list(w.get())->model()->index(3, 2));
  EXPECT_EQ(editor(w.get())->text(), "10000");
}

// The user's paste (Ctrl+V) ends as the same text typed ends: kept whole,
// said at once in the reader's words, but for what the cell's length leaves
// out of the keys too; the text can then be mended key by key.
TEST_F(MileageWindow, APasteIntoADistanceCellPassesTheKeyFilterWhole) {
  auto w = open();
  fixtures::showactive(w.get());
  w->MileageList_CellClick(4, 2);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  e->setText("7");
  int beeps = platform.dialogs.beeps;
  for (const char* pasted : {"-5", "12345", "12,345", "km 5"}) {
    fixtures::clearsign();
    e->selectAll();
    fixtures::paste(e, QString::fromUtf8(pasted));
    const CXM::FieldInput in = CXM::pastedinto(CXM::FieldKind::Distance, 4, {}, pasted);
    EXPECT_EQ(e->text().toStdString(), in.text);
    if (!in.whole) ++beeps;
    EXPECT_EQ(platform.dialogs.beeps, beeps) << pasted;
    EXPECT_EQ(fixtures::shownsign(), in.sign);
    e->setText("7");
  }
  // A kept paste no key could have typed is mended key by key.
  e->selectAll();
  fixtures::paste(e, "km 5");
  e->setSelection(0, 3);
  fixtures::type(e, Qt::Key_Backspace);
  EXPECT_EQ(e->text(), "5");
  e->setText("7");
  // Digits of another script are digits the distance's reader names, not
  // characters a document could not hold: kept by either paste, as typed.
  for (const bool ours : {false, true}) {
    e->selectAll();
    QApplication::clipboard()->setText("\u0661\u0662");
    if (ours)
      fixtures::paste(e, "\u0661\u0662");
    else
      e->paste();
    EXPECT_EQ(e->text(), "\u0661\u0662");
    EXPECT_EQ(platform.dialogs.beeps, beeps);
    e->setText("7");
  }
  QApplication::processEvents();
  EXPECT_TRUE(platform.dialogs.messages.empty());
  // A grouped distance is taken, read whole as 1234.
  e->selectAll();
  QApplication::clipboard()->setText("1,234");
  e->paste();
  EXPECT_EQ(e->text(), "1,234");
  EXPECT_EQ(platform.dialogs.beeps, beeps);
  e->selectAll();
  QApplication::clipboard()->setText("123");
  e->paste();
  EXPECT_EQ(e->text(), "123");
  e->end(false);
  QApplication::clipboard()->setText("45");
  e->paste();  // five digits: refused as a fifth typed digit is
  EXPECT_EQ(e->text(), "123");
  EXPECT_EQ(platform.dialogs.beeps, ++beeps);
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(list(w.get())->item(4, 2)->text(), "123");

  // A destination takes any pasted text; a comma out of place in a distance
  // that reached a cell without a key is refused when the edit ends, not
  // read as 1.
  w->MileageList_CellClick(4, 1);
  e = editor(w.get());
  ASSERT_TRUE(e);
  QApplication::clipboard()->setText("Depot, 1,234 Main St.");
  e->paste();
  EXPECT_EQ(e->text(), "Depot, 1,234 Main St.");
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  settext(w.get(), 5, 1, "Depot");
  settext(w.get(), 5, 3, "1,2");
  const auto problem = CXM::checkthemileagedata(w->rows());
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->row, 5);
  EXPECT_EQ(problem->message,
            "Error: \"1,2\" is not taken: whole numbers only, a comma only between groups of three digits. Please fix.");
}

// A key a cell refuses says why at the cell besides the beep, with no box to
// answer; a point typed after a digit stays as typed: "38.6" is never saved
// as 38 or 386, it is refused when the cell is left.
TEST_F(MileageWindow, ARefusedKeySaysWhyAtTheCell) {
  auto w = open();
  fixtures::showactive(w.get());
  w->MileageList_CellClick(3, 1);
  key(editor(w.get()), Qt::Key_W, "W");
  w->MileageList_CellClick(3, 2);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  fixtures::clearsign();
  key(e, Qt::Key_3, "3");
  key(e, Qt::Key_8, "8");
  EXPECT_FALSE(QToolTip::isVisible());
  key(e, Qt::Key_Period, ".");
  key(e, Qt::Key_6, "6");
  EXPECT_EQ(e->text(), "38.6");
  EXPECT_EQ(fixtures::shownsign(), "");
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], "Error: \"38.6\" is not taken: it holds a point; whole numbers only. Please fix.");
  platform.dialogs.messages.clear();
  e = editor(w.get());
  ASSERT_TRUE(e) << "the cell is open again on its text";
  EXPECT_EQ(e->text(), "38.6");
  e->setCursorPosition(0);
  key(e, Qt::Key_Period, ".");  // kept as pasted, for the reader to name as the cell is left
  EXPECT_EQ(e->text(), ".38.6");
  EXPECT_EQ(fixtures::shownsign(), "");
  EXPECT_EQ(platform.dialogs.beeps, 0);
  e->selectAll();
  key(e, Qt::Key_3, "3");
  key(e, Qt::Key_9, "9");
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(w->rows()[3][2], "39");
  EXPECT_TRUE(platform.dialogs.messages.empty());

  // A destination names the character it cannot keep.
  w->MileageList_CellClick(3, 1);
  e = editor(w.get());
  ASSERT_TRUE(e);
  fixtures::clearsign();
  e->clear();
  key(e, Qt::Key_Z, "Z");
  key(e, 0, QString::fromUtf8("\u0142"));
  EXPECT_EQ(fixtures::shownsign(), "\"\u0142\" cannot be kept in a document");
  EXPECT_EQ(e->text(), "Z");
  EXPECT_EQ(platform.dialogs.beeps, 1);
}

// A refused paste leaves the cell open with its text while the message's box
// holds the keyboard and after: the next key goes on where the typing was,
// never opening the cell anew over "Warsaw", nor reaching a button (whose
// blank would close the window).  The box as the desktop shows it, another
// window taking the keyboard for a while, and the program's own box, modal,
// before which every control of the window is set off.
TEST_F(MileageWindow, ARefusedPasteKeepsTheCellEditingItsText) {
  windows::holdclosesunderboxes();
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "a modal box" : "another window in front");
    auto w = open();
    settext(w.get(), 2, 1, "Warsaw");
    fixtures::showactive(w.get());
    w->MileageList_CellClick(2, 1);
    QPointer<QLineEdit> e = editor(w.get());
    ASSERT_TRUE(e);
    e->setCursorPosition(3);
    platform.dialogs.messages.clear();
    fixtures::paste(e, QString::fromUtf8("\u0141\u00f3d\u017a"));
    QApplication::processEvents();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    {
      QMessageBox box(QMessageBox::NoIcon, "", QString::fromStdString(platform.dialogs.messages[0]), QMessageBox::Ok,
                      w.get());
      if (modal) box.setWindowModality(Qt::ApplicationModal);
      fixtures::showactive(&box);
      box.done(QMessageBox::Ok);
    }
    fixtures::showactive(w.get());
    ASSERT_TRUE(e && e->isVisible()) << "the cell's editor closed";
    EXPECT_EQ(QApplication::focusWidget(), e.data());
    EXPECT_EQ(e->text(), "Warsaw");
    EXPECT_EQ(e->cursorPosition(), 3) << "the caret moved";
    EXPECT_FALSE(e->hasSelectedText());
    e->end(false);
    typehere(" Krakow");
    EXPECT_TRUE(w->isVisible()) << "a key closed the window";
    EXPECT_EQ(e->text(), "Warsaw Krakow");
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(list(w.get())->item(2, 1)->text(), "Warsaw Krakow");
  }
}

// A cell opens with its text selected, and a figure typed over it replaces
// it: a distance of four digits is typed over, and so is a refused figure
// left selected once its refusal is answered.
TEST_F(MileageWindow, AFourDigitDistanceIsTypedOverItsSelection) {
  auto w = open();
  settext(w.get(), 3, 1, "Bakery");
  settext(w.get(), 3, 2, "1200");
  fixtures::showactive(w.get());
  w->MileageList_CellClick(3, 2);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  ASSERT_EQ(e->selectedText(), "1200") << "the cell opens with its text selected";
  fixtures::typekeys(e, "1300");
  EXPECT_EQ(e->text(), "1300");
  EXPECT_EQ(platform.dialogs.beeps, 0);
  // Part of it selected: the digits typed take its place.
  e->setSelection(1, 2);
  fixtures::typekeys(e, "45");
  EXPECT_EQ(e->text(), "1450");
  fixtures::typekeys(e, "6");
  EXPECT_EQ(e->text(), "1450") << "a fifth digit at the caret is still refused";
  EXPECT_EQ(platform.dialogs.beeps, 1);
  e->selectAll();
  fixtures::typekeys(e, "1.200");
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], "Error: \"1.200\" is not taken: its point may be a thousands mark; 1200 is written without the point. Please fix.");
  e = editor(w.get());
  ASSERT_TRUE(e) << "the cell is open again";
  ASSERT_EQ(e->selectedText(), "1.200");
  fixtures::typekeys(e, "1200");
  key(e, Qt::Key_Return, "\r");
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_EQ(w->rows()[3][2], "1200");
  EXPECT_EQ(w->rows()[3][3], "0") << "nothing typed went on into Charitable";
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
}

// Home, End, Delete and Shift with the arrows edit a cell as any field:
// the distance stored is the one the user sees typed.
TEST_F(MileageWindow, HomeEndAndDeleteEditADistanceAsAnyField) {
  const struct {
    const char* stored;
    std::vector<int> keys;  // Qt keys; a digit's key types it
    const char* typed;      // what is stored then
  } cases[] = {
      {"124", {Qt::Key_End, -Qt::Key_Left, Qt::Key_8}, "128"},
      {"57", {Qt::Key_End, Qt::Key_0}, "570"},
      {"57", {Qt::Key_Home, Qt::Key_1}, "157"},
      {"1234", {Qt::Key_Home, Qt::Key_Delete, Qt::Key_9}, "9234"},
      {"1234", {Qt::Key_End, -Qt::Key_Home, Qt::Key_6}, "6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto w = open();
    settext(w.get(), 3, 1, "Bakery");
    settext(w.get(), 3, 2, c.stored);
    fixtures::showactive(w.get());
    w->MileageList_CellClick(3, 2);
    QLineEdit* e = editor(w.get());
    ASSERT_TRUE(e);
    for (int k : c.keys) {
      const bool digit = k >= Qt::Key_0 && k <= Qt::Key_9;
      key(e, std::abs(k), digit ? QString(QChar(k)) : QString(), k < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    key(e, Qt::Key_Tab, "\t");
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_EQ(w->rows()[3][2], c.typed);
    EXPECT_EQ(platform.dialogs.beeps, 0);
    EXPECT_TRUE(platform.dialogs.messages.empty());
  }
}

// Save clicked while a cell holds a refused figure: the cell's edit ends as
// the click takes the focus, and its refusal is said once, by Save; the cell
// is open again on its text.
TEST_F(MileageWindow, ARefusalIsShownOnceWhenSaveEndsTheEdit) {
  auto w = open();
  settext(w.get(), 3, 1, "Bakery");
  fixtures::showactive(w.get());
  w->MileageList_CellClick(3, 2);
  QLineEdit* e = editor(w.get());
  ASSERT_TRUE(e);
  fixtures::typekeys(e, "1.200");
  QPushButton* save = button(w.get(), "SaveButton");
  ASSERT_TRUE(save->isEnabled());
  fixtures::desktopclick(save, Qt::NoModifier);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error: \"1.200\" is not taken: its point may be a thousands mark; 1200 is written without the point. Please fix."});
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(editor(w.get()));
  EXPECT_EQ(editor(w.get())->text(), "1.200");
  // Clicked again, Save says it again: once for each click.
  fixtures::desktopclick(save, Qt::NoModifier);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_EQ(platform.dialogs.messages.size(), 2u);
}

TEST_F(MileageWindow, SaveWritesTheMonthAndCloses) {
  auto w = open();
  settext(w.get(), 4, 1, "Airport");
  settext(w.get(), 4, 2, "25");
  settext(w.get(), 5, 3, "7");  // no destination: refused
  button(w.get(), "SaveButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kDestinationBlankMessage);
  EXPECT_TRUE(list(w.get())->selectionModel()->isRowSelected(5, {}));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + 4).miles_business(), 0);

  settext(w.get(), 5, 3, "");
  button(w.get(), "SaveButton")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + 4).destination(), "Airport");
  EXPECT_EQ(CXM::mydf.totmiles_business(1), 25);
  EXPECT_TRUE(std::filesystem::exists(*CXM::thedocfolderitem));
}

TEST_F(MileageWindow, UnsavedChangesBeforeCancelAndTheArrows) {
  auto w = open();
  settext(w.get(), 0, 1, "Gym");
  settext(w.get(), 0, 4, "3");

  platform.dialogs.answers = {Answer::Cancel};
  button(w.get(), "CancelButton")->click();
  EXPECT_TRUE(w->isVisible());  // Cancel in the question keeps the edits
  EXPECT_EQ(list(w.get())->item(0, 1)->text(), "Gym");
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0], CXM::kMileageChangedWarning);

  platform.dialogs.answers = {Answer::Cancel};
  button(w.get(), "RightButton")->click();
  EXPECT_EQ(w->month(), 2);

  // Yes on the right arrow saves and leaves Save on; on the left Save goes off.
  button(w.get(), "SaveButton")->setEnabled(true);
  platform.dialogs.answers = {Answer::Yes};
  button(w.get(), "RightButton")->click();
  EXPECT_EQ(w->month(), 3);
  EXPECT_EQ(CXM::mydf.totmiles_medical(1), 3);
  EXPECT_TRUE(button(w.get(), "SaveButton")->isEnabled());
  settext(w.get(), 0, 1, "Pool");
  settext(w.get(), 0, 2, "1");
  platform.dialogs.answers = {Answer::Yes};
  button(w.get(), "LeftButton")->click();
  EXPECT_EQ(w->month(), 2);
  EXPECT_FALSE(button(w.get(), "SaveButton")->isEnabled());

  // A listing with unsaved changes is refused; without, it asks for a file.
  settext(w.get(), 1, 1, "x");
  button(w.get(), "SaveAsTextButton")->click();
  EXPECT_EQ(platform.dialogs.messages.back(), CXM::kSaveExportPrintWarning);
  EXPECT_TRUE(platform.files.saves.empty());
  settext(w.get(), 1, 1, "");
  button(w.get(), "ExportButton")->click();
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(platform.files.saves[0].suggestedName, "Mileage-February-2021.txt");

  // No drops the edits; the window manager's close is Cancel.
  settext(w.get(), 2, 1, "dropped");
  platform.dialogs.answers = {Answer::No};
  w->reject();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + 2).destination(), "");
  EXPECT_EQ(CXM::period, 2);
}

TEST_F(MileageWindow, EveryWayOutCountsTheCellBeingEdited) {
  struct Way {
    const char* what;
    std::function<void(MileageDialog*, QLineEdit*)> go;
  };
  const Way ways[] = {
      {"the window manager's close", [](MileageDialog* w, QLineEdit*) {
         QCloseEvent close;
         QApplication::sendEvent(w, &close);
       }},
      {"Cancel", [](MileageDialog* w, QLineEdit*) { button(w, "CancelButton")->click(); }},
      {"Escape in the cell", [](MileageDialog*, QLineEdit* e) { key(e, Qt::Key_Escape); }},
      {"the right arrow", [](MileageDialog* w, QLineEdit*) { button(w, "RightButton")->click(); }},
  };
  int row = 3;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ++row;
    platform.dialogs.questions.clear();
    auto w = open();
    w->MileageList_CellClick(row, 1);
    QLineEdit* e = editor(w.get());
    ASSERT_TRUE(e);
    fixtures::typekeys(e, "Airport");

    // Cancel in the question stays, with the typed text in its cell.
    platform.dialogs.answers = {Answer::Cancel};
    way.go(w.get(), e);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u) << "the unsaved-changes question";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->month(), 2);
    EXPECT_EQ(list(w.get())->item(row, 1)->text(), "Airport");

    // Yes saves it on the way out.
    platform.dialogs.answers = {Answer::Yes};
    way.go(w.get(), editor(w.get()));
    EXPECT_EQ(platform.dialogs.questions.size(), 2u);
    EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + row).destination(), "Airport");
  }
}

TEST_F(MileageWindow, SaveAndTheListingsCountTheCellBeingEdited) {
  auto w = open();
  w->MileageList_CellClick(2, 1);
  ASSERT_TRUE(editor(w.get()));
  fixtures::typekeys(editor(w.get()), "Bank");
  button(w.get(), "ExportButton")->click();  // clicked with the focus left in the cell
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kSaveExportPrintWarning);
  EXPECT_TRUE(platform.files.saves.empty());

  fixtures::typekeys(editor(w.get()), "s");
  button(w.get(), "SaveButton")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + 2).destination(), "Banks");
}

TEST_F(MileageWindow, TheLauncherOpensNoLogWithoutAnOpenDocument) {
  CXM::docflag = 0;
  // The launcher refuses (its caller beeps) instead of showing an empty log.
  EXPECT_FALSE(app::QtLauncher().show(platform::Launcher::Window::Mileage));
}

}  // namespace
