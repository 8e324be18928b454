// The print-forms dialog, driven through its controls, printing to the fake
// printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "app/launcher.h"
#include "print/formchoices.h"
#include "resources/resources.h"
#include "support/controls.h"
#include "support/ledger_fixture.h"
#include "windows/print/printinterimdialog.h"

namespace {

using platform::Orientation;

class PrintInterim : public fixtures::LedgerTest {
 protected:
  // The controls, by their design names.
  static QComboBox* choices(const QObject* d) {
    return fixtures::control<QComboBox>(d, "DemoPopupMenu");
  }
  // These helpers take any object, so they also serve a dialog that the launcher made and the test
  // reaches only by pointer.
  static QTextEdit* info(const QObject* d) { return fixtures::control<QTextEdit>(d, "DemoInfoText"); }
  static QPushButton* button(const QObject* d, const char* name) {
    return fixtures::control<QPushButton>(d, name);
  }

  // The base class is built before this member, so the platform it refers to already exists.
  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(PrintInterim, OpensAtTheFirstFormWithItsDescriptionAndTenChoices) {
  PrintInterimDialog d;
  EXPECT_EQ(d.windowTitle(), "Print Interim Forms Dialog");
  EXPECT_EQ(d.size(), QSize(980, 700));
  // The title bar offers no close button, yet a close request must still work, as
  // EveryWayOfClosingClosesIt checks.
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  ASSERT_EQ(choices(&d)->count(), 10);
  EXPECT_EQ(choices(&d)->currentIndex(), 0);
  EXPECT_EQ(choices(&d)->itemText(0), "Transactions Entry Form (Portrait)");
  EXPECT_EQ(choices(&d)->itemText(9),
            "VivuRoro - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)");
  EXPECT_EQ(info(&d)->toPlainText(), res::cxf_transaction());
  // Without this, a missing description would pass the comparison above as two empty texts.
  EXPECT_FALSE(info(&d)->toPlainText().isEmpty());
  EXPECT_TRUE(info(&d)->isReadOnly());
  EXPECT_TRUE(button(&d, "PrintButton")->isEnabled());
  EXPECT_TRUE(button(&d, "PrintButton")->isDefault());
  EXPECT_EQ(fixtures::control<QLabel>(&d, "Label1")->buddy(), choices(&d));
  choices(&d)->setCurrentIndex(8);
  EXPECT_EQ(info(&d)->toPlainText(), res::cxf_yearbook_land_nomileage());
}

TEST_F(PrintInterim, PrintIsOffOnlyForFormsThatNeedTheDocumentWhileNoneIsOpen) {
  for (bool open : {false, true}) {
    // Set before the dialog is built, with a new dialog for each state.
    CXM::docflag = open ? 1 : 0;
    PrintInterimDialog d;
    for (int row = 0; row < 10; ++row) {
      choices(&d)->setCurrentIndex(row);
      // Rows 2, 3 and 6 to 9 need an open document; rows 0, 1, 4 and 5 print without one.
      const bool needs = row == 2 || row == 3 || row >= 6;
      EXPECT_EQ(button(&d, "PrintButton")->isEnabled(), open || !needs) << row << " open " << open;
    }
    // Coming back from row 9, which turned the button off with no document open, must turn it on
    // again.
    choices(&d)->setCurrentIndex(0);
    EXPECT_TRUE(button(&d, "PrintButton")->isEnabled());
  }
}

TEST_F(PrintInterim, PrintRunsTheRowsJobAndTheDialogStaysOpen) {
  PrintInterimDialog d;
  d.show();
  choices(&d)->setCurrentIndex(7);
  // The user's page set-up says landscape, but row 7 must print its 26 pages in portrait: the
  // form's own orientation wins.
  printer.chosenInPageSetup = Orientation::Landscape;
  button(&d, "PrintButton")->click();
  EXPECT_EQ(printer.pageCount(), 26);
  EXPECT_EQ(printer.printedOrientation, Orientation::Portrait);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(choices(&d)->currentIndex(), 7);

  // Now the user cancels the print. The count stays at the 26 of the job before, and no message
  // appears.
  printer.confirmPrint = false;
  choices(&d)->setCurrentIndex(1);
  button(&d, "PrintButton")->click();
  EXPECT_EQ(printer.pageCount(), 26);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(choices(&d)->currentIndex(), 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(PrintInterim, EveryWayOfClosingClosesIt) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    PrintInterimDialog d;
    d.show();
    if (way == 0) button(&d, "CancelButton")->click();
    if (way == 1) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // Sent straight to the dialog, so the test does not depend on which control has the focus.
      QApplication::sendEvent(&d, &escape);
    }
    if (way == 2) d.close();  // the window manager's close
    EXPECT_FALSE(d.isVisible());
  }
}

TEST_F(PrintInterim, TheLauncherOpensItModallyAtTheStoredFrameAndAtRowZero) {
  app::QtLauncher launcher;
  // Starts at a value no row has, so the 0 expected later also proves that the timer's code ran.
  int row = -1;
  QSize size;
  // Queued before showAt(), which returns only once the dialog closes; the timer fires inside the
  // dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<PrintInterimDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    row = choices(d)->currentIndex();
    size = d->size();
    // Leaves another row chosen, so that the second opening can show it is not remembered.
    choices(d)->setCurrentIndex(5);
    // Ends the modal loop and lets showAt() return.
    button(d, "CancelButton")->click();
  });
  EXPECT_TRUE(launcher.showAt(platform::Launcher::Window::PrintInterim, std::nullopt));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(size, QSize(980, 700));
  // Opened again: a new dialog, at the first form again.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<PrintInterimDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    row = choices(d)->currentIndex();
    button(d, "CancelButton")->click();
  });
  launcher.showAt(platform::Launcher::Window::PrintInterim,
                  platform::Launcher::Frame{100, 100, 980, 700});
  EXPECT_EQ(row, 0);
}

}  // namespace
