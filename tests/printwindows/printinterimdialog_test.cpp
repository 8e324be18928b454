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
#include "support/ledger_fixture.h"
#include "support/print_fakes.h"
#include "windows/print/printinterimdialog.h"

namespace {

using platform::Orientation;

// Drives the dialog through its own controls while a fake printer records what would come out on
// paper. The selected row ties the tests together: it picks the description, decides whether Print
// is enabled and names the job that runs. The fixture's reference lets a test script the printer's
// answers before a click and read its pages afterwards. Closing is checked through the stored
// frame in the preferences, and opening through the launcher.
class PrintInterim : public fixtures::LedgerTest {
 protected:
  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(PrintInterim, OpensAtTheFirstFormWithItsDescriptionAndTenChoices) {
  PrintInterimDialog d;
  EXPECT_EQ(d.windowTitle(), "Print Interim Forms Dialog");
  EXPECT_EQ(d.size(), QSize(980, 700));
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  ASSERT_EQ(d.DemoPopupMenu()->count(), 10);
  EXPECT_EQ(d.DemoPopupMenu()->currentIndex(), 0);
  EXPECT_EQ(d.DemoPopupMenu()->itemText(0), "Transactions Entry Form (Portrait)");
  EXPECT_EQ(d.DemoPopupMenu()->itemText(9),
            "VivuRoro - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)");
  EXPECT_EQ(d.DemoInfoText()->toPlainText(), res::cxf_transaction());
  // A missing text resource also reads as an empty string, so the equality above could hold with
  // nothing to show; this rules that out.
  EXPECT_FALSE(d.DemoInfoText()->toPlainText().isEmpty());
  EXPECT_TRUE(d.DemoInfoText()->isReadOnly());
  EXPECT_TRUE(d.PrintButton()->isEnabled());
  EXPECT_TRUE(d.PrintButton()->isDefault());
  EXPECT_EQ(d.Label1()->buddy(), d.DemoPopupMenu());
  d.DemoPopupMenu()->setCurrentIndex(8);
  EXPECT_EQ(d.DemoInfoText()->toPlainText(), res::cxf_yearbook_land_nomileage());
}

TEST_F(PrintInterim, PrintIsOffOnlyForFormsThatNeedTheDocumentWhileNoneIsOpen) {
  for (bool open : {false, true}) {
    // Set before the dialog is built, so its opening state and every later row change see the same
    // flag.
    CXM::docflag = open ? 1 : 0;
    PrintInterimDialog d;
    for (int row = 0; row < 10; ++row) {
      d.DemoPopupMenu()->setCurrentIndex(row);
      // Rows 2, 3 and 6 to 9 need an open document; rows 0, 1, 4 and 5 do not. With none open, row
      // 5 leaves Print enabled and row 6 disables it.
      const bool needs = row == 2 || row == 3 || row >= 6;
      EXPECT_EQ(d.PrintButton()->isEnabled(), open || !needs) << row << " open " << open;
    }
    // The loop ended on row 9, which disables Print when no document is open, so going back must
    // enable it again.
    d.DemoPopupMenu()->setCurrentIndex(0);
    EXPECT_TRUE(d.PrintButton()->isEnabled());
  }
}

TEST_F(PrintInterim, PrintRunsTheRowsJobAndTheDialogStaysOpen) {
  PrintInterimDialog d;
  d.show();
  d.DemoPopupMenu()->setCurrentIndex(7);
  // The opposite of what row 7 prints in: the job's own orientation has to win over the page setup
  // choice.
  printer.chosenInPageSetup = Orientation::Landscape;
  d.PrintButton()->click();
  EXPECT_EQ(printer.pageCount(), 26);
  EXPECT_EQ(printer.printedOrientation, Orientation::Portrait);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.DemoPopupMenu()->currentIndex(), 7);

  printer.confirmPrint = false;
  d.DemoPopupMenu()->setCurrentIndex(1);
  d.PrintButton()->click();
  // Still the 26 pages of the first job, so the declined one added or replaced nothing.
  EXPECT_EQ(printer.pageCount(), 26);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.DemoPopupMenu()->currentIndex(), 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(PrintInterim, EveryWayOfClosingStoresTheFrame) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // Cleared on each pass, so a width of 980 afterwards can only have been stored by this pass's
    // way of closing.
    CXM::ps.setprintinterimdialogwidth(0);
    PrintInterimDialog d;
    d.show();
    if (way == 0) d.CancelButton()->click();
    if (way == 1) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&d, &escape);
    }
    if (way == 2) d.close();  // the window manager's close
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(CXM::ps.printinterimdialogwidth(), 980);
    EXPECT_EQ(CXM::ps.printinterimdialogheight(), 700);
  }
}

TEST_F(PrintInterim, TheLauncherOpensItModallyAtTheStoredFrameAndAtRowZero) {
  app::QtLauncher launcher;
  int row = -1;
  QSize size;
  // Queued before showAt, which blocks in the modal dialog's event loop; the timer fires inside
  // that loop and closes the dialog from there.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<PrintInterimDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    row = d->DemoPopupMenu()->currentIndex();
    size = d->size();
    // Leaves another row selected at closing, so the second opening would reveal a remembered
    // selection.
    d->DemoPopupMenu()->setCurrentIndex(5);
    d->CancelButton()->click();
  });
  EXPECT_TRUE(launcher.showAt(platform::Launcher::Window::PrintInterim, std::nullopt));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(size, QSize(980, 700));
  // Opened again: a new dialog, at the first form again.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<PrintInterimDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    row = d->DemoPopupMenu()->currentIndex();
    d->CancelButton()->click();
  });
  launcher.showAt(platform::Launcher::Window::PrintInterim,
                  platform::Launcher::Frame{100, 100, 980, 700});
  EXPECT_EQ(row, 0);
}

}  // namespace
