// The invoice window on the offscreen platform: its form, the template
// store's buttons, the quick commands, its frame and its keys.
#include "windows/invoice/invoice_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

#include "app/launcher.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "document/textmoney.h"
#include "platform/keyboard.h"
#include "platform/qt/qt_platform.h"
#include "support/field_edits.h"
#include "support/qt_window_fixture.h"
#include "invoice/printtext.h"
#include "invoice/templates.h"
#include "shell/launchers.h"
#include "support/controls.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/shared/close_guard.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/fit_screen.h"

namespace {

using invoice::FormField;
using Strings = std::vector<std::string>;
using Answer = platform::Dialogs::Answer;

class InvoiceWindowTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    fixtures::LedgerTest::SetUp();
    CXM::inittheprefs();
    givefile();
  }
  void TearDown() override {
    platform.dialogs.buttonAnswers = {1};  // "Don't Save" for a form left typed
    if (InvoiceWindow* w = InvoiceWindow::existing()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // "Invoice Printer...": the launcher opens the one window at its stored
  // frame.
  InvoiceWindow* open() {
    const auto window = platform::Launcher::Window::Invoice;
    EXPECT_TRUE(app::QtLauncher().showAt(window, CXM::storedframe(window)));
    return InvoiceWindow::existing();
  }
  QLineEdit* edit(InvoiceWindow* w, const char* name) { return fixtures::control<QLineEdit>(w, name); }
  QPushButton* button(InvoiceWindow* w, const char* name) { return fixtures::control<QPushButton>(w, name); }
  QComboBox* combo(InvoiceWindow* w, const char* name) { return fixtures::control<QComboBox>(w, name); }
  static Strings rows(QComboBox* box) {
    Strings r;
    for (int i = 0; i < box->count(); ++i) r.push_back(box->itemText(i).toStdString());
    return r;
  }
  static std::string text(QLineEdit* e) { return e->text().toStdString(); }
  // Whether the document file on disk holds what CXM::mydf holds.
  static bool filematches() {
    return fakes::TempDir::read(*CXM::thedocfolderitem) == CXM::mydf.StringValue();
  }
};

TEST_F(InvoiceWindowTest, OpensOnTheFreshFormWithEveryControlInPlace) {
  InvoiceWindow* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Invoice Printer Window");
  EXPECT_EQ(w->centralWidget()->size(), QSize(1000, 740));
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "INVOICE");
  EXPECT_EQ(text(edit(w, "DateTitleText")), "Date:");
  EXPECT_EQ(text(edit(w, "TotalLineText")), "Amount Due:");
  EXPECT_EQ(text(edit(w, "DateText")), "");
  EXPECT_EQ(rows(combo(w, "ChoosePopupMenu")), Strings{"(none)"});
  EXPECT_EQ(rows(combo(w, "HandyPopupMenu")).size(), 11u);
  EXPECT_EQ(combo(w, "HandyPopupMenu")->currentText(), "Click for Handy Shortcuts");
  for (const char* b : {"LeftButton", "RightButton", "DeleteButton"})
    EXPECT_FALSE(button(w, b)->isEnabled()) << b;
  // Widths from the record, places from the design, "Courier" on the lines.
  EXPECT_EQ(edit(w, "InvoiceNumberText")->maxLength(), 15);
  EXPECT_EQ(edit(w, "DateText")->maxLength(), 23);
  EXPECT_EQ(edit(w, "DescriptionText(4)")->maxLength(), 79);
  EXPECT_EQ(edit(w, "AmountText(1)")->geometry(), QRect(848, 316, 132, 22));
  EXPECT_EQ(edit(w, "AmountText(2)")->geometry(), QRect(848, 344, 132, 22));
  EXPECT_EQ(edit(w, "AmountText(12)")->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(edit(w, "DescriptionText(12)")->font().family(), "Courier");
  EXPECT_EQ(edit(w, "TotalAmountText")->font().family(), "Courier");
  EXPECT_NE(edit(w, "DateText")->font().family(), "Courier");
  EXPECT_TRUE(button(w, "UseTodayButton")->toolTip().contains("\"Date\" data field"));
  EXPECT_TRUE(button(w, "InvoiceNumberButton")->toolTip().contains("Hold the Alt key (or Ctrl+Shift) down"));
  EXPECT_TRUE(fixtures::control<QLabel>(w, "StaticText1")->text().contains("Vazoduzaz Ave's built-in Help"));
  // Tab goes from a line to its amount, from an amount to the next line.
  EXPECT_EQ(edit(w, "DescriptionText(0)")->nextInFocusChain(), edit(w, "AmountText(0)"));
  EXPECT_EQ(edit(w, "AmountText(0)")->nextInFocusChain(), edit(w, "DescriptionText(1)"));
  // The command again brings the same window.
  EXPECT_EQ(open(), w);
}

TEST_F(InvoiceWindowTest, ReturnInAnyFieldPrintsAndEscapeDoesNothing) {
  InvoiceWindow* w = open();
  int prints = 0;
  QObject::connect(button(w, "PrintButton"), &QPushButton::clicked, [&prints] { ++prints; });
  for (const char* name : {"DateText", "AmountText(3)", "DocumentTypeText"}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(edit(w, name), &press);
  }
  EXPECT_EQ(prints, 3);
  EXPECT_EQ(platform.printer.jobs, 3);
  EXPECT_EQ(platform.printer.pageCount(), 3);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(edit(w, "DateText"), &escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(InvoiceWindow::existing(), w);
}

TEST_F(InvoiceWindowTest, EveryCloseStoresTheFrameAndTheNextOpeningUsesIt) {
  InvoiceWindow* w = open();
  w->move(40, 60);
  const QRect shown = w->geometry();
  button(w, "CancelButton")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InvoiceWindow::existing(), nullptr);
  EXPECT_EQ(CXM::ps.invoicewindowleft(), shown.left());
  EXPECT_EQ(CXM::ps.invoicewindowtop(), shown.top());
  EXPECT_EQ(CXM::ps.invoicewindowwidth(), shown.width());
  EXPECT_EQ(CXM::ps.invoicewindowheight(), shown.height());
  w = open();
  EXPECT_EQ(w->geometry().topLeft(), shown.topLeft());
  // The launcher's close (File > Close, the document closing) stores it too.
  w->move(70, 80);
  const QRect moved = w->geometry();
  EXPECT_EQ(open(), w);  // an open window stays where it is
  EXPECT_EQ(w->geometry(), moved);
  app::QtLauncher launcher;
  launcher.close(platform::Launcher::Window::Invoice);
  EXPECT_EQ(InvoiceWindow::existing(), nullptr);
  EXPECT_EQ(CXM::ps.invoicewindowleft(), moved.left());
  EXPECT_TRUE(launcher.show(platform::Launcher::Window::Invoice));
  EXPECT_NE(InvoiceWindow::existing(), nullptr);
}

TEST_F(InvoiceWindowTest, OnASmallScreenTheFormScrollsToItsBottomButtons) {
  // A 1920 x 1080 screen at 150 %: 1280 x 720 points, less a panel and a title bar.
  const QRect room(0, 30, 1280, 660);
  InvoiceWindow* w = open();
  ASSERT_TRUE(windows::fitscreen(w, room));
  QApplication::processEvents();
  QScrollArea* scroll = windows::fitscrollarea(w);
  EXPECT_TRUE(room.contains(w->geometry()));
  EXPECT_EQ(scroll->widget()->size(), QSize(1000, 740));
  for (const char* name : {"PrintButton", "SaveButton", "CancelButton"})
    EXPECT_TRUE(fixtures::scrollsinto(scroll, button(w, name))) << name;
  button(w, "CancelButton")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InvoiceWindow::existing(), nullptr);
  // The frame stored while scrolled leaves the form whole where it fits.
  EXPECT_LT(CXM::ps.invoicewindowheight(), 740);
  w = open();
  EXPECT_EQ(windows::fitscrollarea(w), nullptr);
  EXPECT_EQ(w->centralWidget()->size(), QSize(1000, 740));
}

TEST_F(InvoiceWindowTest, SaveAsTemplateStoresTheFormSavesAndShowsItsMessage) {
  InvoiceWindow* w = open();
  edit(w, "BillTo1Text")->setText("Jane Roe");
  edit(w, "InvoiceNumberText")->setText("1042");
  edit(w, "DocumentTypeText")->setText("QUOTE");
  button(w, "SaveButton")->click();
  EXPECT_EQ(CXM::mydf.numinvoices(), 1);
  EXPECT_EQ(CXM::mydf.lastinvoicenumber(), 1042);
  EXPECT_EQ(CXM::mydf.invoices(0).billto1(), "Jane Roe");
  EXPECT_EQ(CXM::mydf.invoices(0).p_docname(), "QUOTE");
  EXPECT_TRUE(filematches());
  EXPECT_EQ(platform.dialogs.messages,
            Strings{"The current form has been saved as a template for later use."});
  EXPECT_EQ(rows(combo(w, "ChoosePopupMenu")), (Strings{"Choose:", "Jane Roe"}));
  EXPECT_TRUE(button(w, "DeleteButton")->isEnabled());
  EXPECT_FALSE(button(w, "RightButton")->isEnabled());
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "QUOTE");  // the form stays as typed

  // "#" now offers the next number; with Alt held, the moment.
  button(w, "InvoiceNumberButton")->click();
  EXPECT_EQ(text(edit(w, "InvoiceNumberText")), "1043");
  platform.keyboard.alt = true;
  platform.clock.when = {2024, 3, 5, 9, 5, 3};
  button(w, "InvoiceNumberButton")->click();
  EXPECT_EQ(text(edit(w, "InvoiceNumberText")), "20240305090503");
  // Ctrl+Shift held with the click, read by the desktop's keyboard: the moment too.
  platform.keyboard.alt = false;
  button(w, "InvoiceNumberButton")->click();
  EXPECT_EQ(text(edit(w, "InvoiceNumberText")), "1043");
  {
    platform::qt::QtKeyboard desktopKeyboard;
    platform::install(&desktopKeyboard);
    fixtures::desktopclick(button(w, "InvoiceNumberButton"), Qt::ControlModifier | Qt::ShiftModifier);
    platform::install(&platform.keyboard);
  }
  EXPECT_EQ(text(edit(w, "InvoiceNumberText")), "20240305090503");
  button(w, "UseTodayButton")->click();
  EXPECT_EQ(text(edit(w, "DateText")), "March 5, 2024");

  // Without a file to write to, no message.
  CXM::thedocfolderitem.reset();
  platform.dialogs.messages.clear();
  button(w, "SaveButton")->click();
  EXPECT_EQ(CXM::mydf.numinvoices(), 2);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(InvoiceWindowTest, BrowseChooseAndDeleteRecallTheStoredTemplates) {
  for (const char* name : {"C", "B", "A"}) {  // saved in turn: A is template 0
    invoice::InvoiceForm form = invoice::formfromtemplate(CXM::mydf, 0);
    form[invoice::BillTo1Text] = name;
    invoice::saveastemplate(CXM::mydf, form);
  }
  InvoiceWindow* w = open();
  EXPECT_EQ(rows(combo(w, "ChoosePopupMenu")), (Strings{"Choose:", "A", "B", "C"}));
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "A");
  button(w, "RightButton")->click();
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "B");
  EXPECT_EQ(w->inum, 1);
  EXPECT_TRUE(button(w, "LeftButton")->isEnabled());

  fixtures::pick(combo(w, "ChoosePopupMenu"), 3);  // row 3 is template 2
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "C");
  EXPECT_EQ(combo(w, "ChoosePopupMenu")->currentIndex(), 0);
  EXPECT_FALSE(button(w, "RightButton")->isEnabled());

  // Delete asks, saying what was typed goes too; No keeps everything.
  platform.dialogs.answers = {Answer::No};
  edit(w, "BillTo1Text")->setText("typed");
  button(w, "DeleteButton")->click();
  EXPECT_EQ(CXM::mydf.numinvoices(), 3);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "typed");
  EXPECT_EQ(platform.dialogs.questions, Strings{invoice::kDeleteTypedQuestion});
  edit(w, "BillTo1Text")->setText("C");  // typed back as it was: nothing typed
  // Yes deletes the last one shown: the form shows the new last template.
  platform.dialogs.answers = {Answer::Yes};
  button(w, "DeleteButton")->click();
  EXPECT_EQ(CXM::mydf.numinvoices(), 2);
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "B");
  EXPECT_EQ(rows(combo(w, "ChoosePopupMenu")), (Strings{"Choose:", "A", "B"}));
  EXPECT_TRUE(filematches());
  EXPECT_EQ(platform.dialogs.questions.back(), "Are you sure you wish to delete this invoice?");
}

TEST_F(InvoiceWindowTest, AddTotalsOrSelectsTheFirstRefusedAmount) {
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  edit(w, "AmountText(0)")->setText("0.125");
  edit(w, "AmountText(1)")->setText("0.125");
  edit(w, "AmountText(2)")->setText("0.125");
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "0.39");
  edit(w, "AmountText(4)")->setText("1,000.00");  // as the program writes amounts
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "1000.39");
  edit(w, "AmountText(3)")->setText("1,000,000");
  edit(w, "AmountText(8)")->setText("-1000000");
  button(w, "AddButton")->setFocus();
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "1000.39");
  // The refused line has the focus, its whole text selected to type over.
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "AmountText(3)"));
  EXPECT_EQ(edit(w, "AmountText(3)")->selectedText(), "1,000,000");
  EXPECT_EQ(edit(w, "AmountText(8)")->selectedText(), "");
  EXPECT_EQ(platform.dialogs.messages,
            Strings{"The amount entered is out-of-range. Please re-enter."});
}

TEST_F(InvoiceWindowTest, AddRefusesADecimalCommaAndSaysHowToTypeTheAmount) {
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  edit(w, "AmountText(0)")->setText("1,000.00");
  edit(w, "AmountText(1)")->setText("2.5");
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "1002.50");
  edit(w, "AmountText(2)")->setText("12,5");  // not 125.00
  button(w, "AddButton")->setFocus();
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "1002.50");
  EXPECT_EQ(platform.dialogs.messages, Strings{"Error: \"12,5\" is not taken: 12.5 is written with a point."});
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "AmountText(2)"));
  EXPECT_EQ(edit(w, "AmountText(2)")->selectedText(), "12,5");
  edit(w, "AmountText(2)")->setText("12.5");
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "1015.00");
}

// An amount a tool sets the moment it has pressed the refusal's box's
// answer is the amount that stands, and the next Add counts it; one it set
// while the box stood was refused, and is never made once the box is gone.
TEST_F(InvoiceWindowTest, AnAmountAToolSetsAsTheRefusalsBoxClosesStands) {
  windows::holdclosesunderboxes();
  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  QLineEdit* amount = edit(w, "AmountText(2)");
  edit(w, "AmountText(0)")->setText("2.5");
  amount->setText("12,5");
  ASSERT_TRUE(fixtures::answerbox(
      [&](QMessageBox* box) {
        QAccessible::queryAccessibleInterface(amount)->setText(QAccessible::Value, "99");
        QAccessible::queryAccessibleInterface(box->button(QMessageBox::Ok))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        fixtures::toolnext(amount, [amount] {
          QAccessible::queryAccessibleInterface(amount)->setText(QAccessible::Value, "12.5");
        });
      },
      [&] { button(w, "AddButton")->click(); }));
  EXPECT_TRUE(fixtures::until([&] { return text(amount) == "12.5"; })) << "the amount the tool set was put back";
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "15.00");
}

// A pasted amount in another program's form is refused as a whole, never
// counted by the number it begins with; a text of letters still counts 0.
TEST_F(InvoiceWindowTest, AddRefusesAnAmountInAnotherFormAloud) {
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  edit(w, "AmountText(0)")->setText("20");
  edit(w, "AmountText(1)")->setText("no charge");
  button(w, "AddButton")->click();
  ASSERT_EQ(text(edit(w, "TotalAmountText")), "20.00");
  for (const char* pasted : {"$12.50", "1 000.00", "(12.50)", "USD 12.50", "1e3", "1,000-", "12.50abc"}) {
    platform.dialogs.messages.clear();
    QLineEdit* line = edit(w, "AmountText(2)");
    line->clear();
    fixtures::paste(line, QString::fromUtf8(pasted));
    ASSERT_EQ(line->text(), QString::fromUtf8(pasted));
    button(w, "AddButton")->setFocus();
    button(w, "AddButton")->click();
    EXPECT_EQ(text(edit(w, "TotalAmountText")), "20.00") << pasted;
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << pasted;
    EXPECT_EQ(platform.dialogs.messages[0].rfind("Error: \"" + std::string(pasted) + "\" is not taken: ", 0), 0u)
        << platform.dialogs.messages[0];
    EXPECT_EQ(QApplication::focusWidget(), line) << pasted;
    EXPECT_EQ(line->selectedText(), QString::fromUtf8(pasted));
  }
}

// Digits of another script or another number character are a number all
// the same: Add refuses them aloud, never counting them 0.00.  Pasted, they
// stay in the field for Add to name.
TEST_F(InvoiceWindowTest, AddRefusesDigitsOfOtherScriptsAloud) {
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  edit(w, "AmountText(0)")->setText("20");
  const std::string total = text(edit(w, "TotalAmountText"));
  QLineEdit* line = edit(w, "AmountText(1)");
  for (const char* other : {"\u0661\u0662\u0663", "\uff11\uff12", "\u0967\u0968", "\u00bd", "1\u00bd",
                            "\uff11\uff12.50", "1\u202f000.00", "\u221212.50"}) {
    SCOPED_TRACE(other);
    platform.dialogs.messages.clear();
    line->setText(QString::fromUtf8(other));  // as a recalled template or a typed text would hold it
    button(w, "AddButton")->setFocus();
    button(w, "AddButton")->click();
    EXPECT_EQ(text(edit(w, "TotalAmountText")), total) << "the total is left as it was";
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    // Named as typed, a narrow no-break space shown as a plain blank.
    const std::string shown = std::string(other) == "1\u202f000.00" ? "1 000.00" : other;
    EXPECT_EQ(platform.dialogs.messages[0].rfind("Error: \"" + shown + "\" is not taken: ", 0), 0u)
        << platform.dialogs.messages[0];
    EXPECT_EQ(QApplication::focusWidget(), line);

    platform.dialogs.messages.clear();
    line->clear();
    fixtures::paste(line, QString::fromUtf8(other));
    QApplication::processEvents();
    EXPECT_EQ(text(line), other) << "an amount is a figure, kept for its reader to name";
    EXPECT_TRUE(platform.dialogs.messages.empty());
  }
  line->setText("12.50");
  button(w, "AddButton")->click();
  EXPECT_EQ(text(edit(w, "TotalAmountText")), "32.50");
}

// A description line keeps every character it is given, or refuses it
// aloud; what it keeps is stored and printed whole.
TEST_F(InvoiceWindowTest, ALineRefusesWhatTheDocumentCannotHold) {
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  QLineEdit* line = edit(w, "DescriptionText(0)");
  line->setFocus();
  const int before = platform.dialogs.beeps;
  for (QChar c : QString::fromUtf8("\u0141\u00f3d\u017a \u2713 caf\u00e9 \u20ac"))
    fixtures::type(line, Qt::Key_A, Qt::NoModifier, QString(c));
  EXPECT_EQ(text(line), "\u00f3d  caf\u00e9 \u20ac");
  EXPECT_EQ(platform.dialogs.beeps - before, 3);
  QApplication::clipboard()->setText(QString::fromUtf8(" \u0141\u00f3d\u017a"));
  line->paste();
  QApplication::processEvents();
  EXPECT_EQ(text(line), "\u00f3d  caf\u00e9 \u20ac");
  EXPECT_EQ(platform.dialogs.messages,
            Strings{"The text was not taken: A Vazoduzaz Ave document cannot hold the characters \"\u0141\" and "
                    "\"\u017a\"."});
  platform.dialogs.messages.clear();
  button(w, "SaveButton")->click();
  EXPECT_EQ(CXM::domydef(CXM::mydf.invoices(0).line(0)), "\u00f3d  caf\u00e9 \u20ac");
}

TEST_F(InvoiceWindowTest, HandyShortcutsRunAndTheMenuReturnsToItsFace) {
  InvoiceWindow* w = open();
  edit(w, "BillTo1Text")->setText("Jane");
  edit(w, "ShipTo1Text")->setText("old");
  edit(w, "DateText")->setText("today");
  fixtures::pick(combo(w, "HandyPopupMenu"), 5);  // "Create a Quote"
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "QUOTE");
  EXPECT_EQ(text(edit(w, "InvoiceNumberTitleText")), "Quote#:");
  EXPECT_EQ(combo(w, "HandyPopupMenu")->currentIndex(), 0);
  fixtures::pick(combo(w, "HandyPopupMenu"), 8);
  EXPECT_EQ(text(edit(w, "ShipTo1Text")), "Jane");
  fixtures::pick(combo(w, "HandyPopupMenu"), 9);
  EXPECT_EQ(text(edit(w, "DateText")), "");
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "");
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "QUOTE");
  fixtures::pick(combo(w, "HandyPopupMenu"), 10);
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "INVOICE");
  EXPECT_EQ(combo(w, "HandyPopupMenu")->currentIndex(), 0);
  EXPECT_EQ(CXM::mydf.numinvoices(), 0);  // nothing reaches the document
}

// The two pop-ups run their rows as commands over the typed form: only a
// row the user picks in the open list runs.  A row shown by the program, the
// wheel or a key over the closed pop-up leave the form and the pop-up's
// caption as they were.
TEST_F(InvoiceWindowTest, PopUpCommandsRunOnlyOnAPick) {
  invoice::InvoiceForm stored = invoice::formfromtemplate(CXM::mydf, 0);
  stored[invoice::BillTo1Text] = "Stored";
  invoice::saveastemplate(CXM::mydf, stored);
  InvoiceWindow* w = open();
  fixtures::showactive(w);
  edit(w, "BillTo1Text")->setText("typed");
  edit(w, "DocumentTypeText")->setText("MY TITLE");
  const invoice::InvoiceForm typed = w->form();

  for (const char* name : {"HandyPopupMenu", "ChoosePopupMenu"}) {
    SCOPED_TRACE(name);
    QComboBox* popup = combo(w, name);
    EXPECT_NE(qobject_cast<windows::CommandPopup*>(popup), nullptr);
    popup->setFocus();
    fixtures::wheel(popup, -1);
    fixtures::wheel(popup, 1);
    EXPECT_EQ(popup->currentIndex(), 0);
    // Down opens the list instead of running the next row.
    fixtures::type(popup, Qt::Key_Down);
    EXPECT_TRUE(popup->view()->isVisible());
    popup->hidePopup();
    fixtures::type(popup, Qt::Key_End);
    popup->hidePopup();
    fixtures::type(popup, Qt::Key_S, Qt::NoModifier, "S");  // "Set Default Field Names", "Stored"
    EXPECT_EQ(popup->currentIndex(), 0);
    popup->setCurrentIndex(1);  // shown, not picked
    popup->setCurrentIndex(0);
    EXPECT_EQ(w->form().text, typed.text);
  }
  // Picked, each runs; a pick of the caption runs nothing.
  fixtures::pick(combo(w, "ChoosePopupMenu"), 0);
  EXPECT_EQ(w->form().text, typed.text);
  fixtures::pick(combo(w, "HandyPopupMenu"), 1);  // "Create an Invoice"
  EXPECT_EQ(text(edit(w, "DocumentTypeText")), "INVOICE");
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "typed");
  platform.dialogs.buttonAnswers = {1};  // "Don't Save" what was typed
  fixtures::pick(combo(w, "ChoosePopupMenu"), 1);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "Stored");
  for (const char* name : {"HandyPopupMenu", "ChoosePopupMenu"}) {
    EXPECT_EQ(combo(w, name)->currentIndex(), 0) << name;
    EXPECT_FALSE(combo(w, name)->view()->isVisible()) << name;
  }
}

TEST_F(InvoiceWindowTest, AppearanceButtonsOpenTheDialogsAtTheirStoredFrames) {
  InvoiceWindow* w = open();
  CXM::ps.setinvoiceinfodialogleft(5);
  CXM::ps.setinvoiceinfodialogwidth(300);
  button(w, "CompanyInfoButton")->click();
  button(w, "InvoiceShadingButton")->click();
  ASSERT_EQ(platform.launcher.opened.size(), 2u);
  EXPECT_EQ(platform.launcher.opened[0].window, platform::Launcher::Window::InvoiceInfo);
  ASSERT_TRUE(platform.launcher.opened[0].frame);
  EXPECT_EQ(platform.launcher.opened[0].frame->left, 5);
  EXPECT_EQ(platform.launcher.opened[1].window, platform::Launcher::Window::InvoiceShading);
  EXPECT_FALSE(platform.launcher.opened[1].frame);
  // A launcher that has no such dialog gives a beep.
  platform.launcher.available = false;
  button(w, "CompanyInfoButton")->click();
  button(w, "InvoiceShadingButton")->click();
  EXPECT_EQ(platform.dialogs.beeps, 2);
}

// Typed work is a form that differs from what it was last filled with,
// saved as a template or printed; only that is asked about as the window
// closes (unanswered, the window stays).
TEST_F(InvoiceWindowTest, OnlyAFormChangedSinceItsFillSaveOrPrintIsAskedAbout) {
  const auto type = [this](InvoiceWindow* w) { edit(w, "BillTo1Text")->setText("Jane Roe"); };
  const struct {
    const char* name;
    std::function<void(InvoiceWindow*)> act;
    bool asked;
  } cases[] = {
      {"as opened", [](InvoiceWindow*) {}, false},
      {"typed", type, true},
      {"typed, then typed back as it was",
       [&](InvoiceWindow* w) {
         type(w);
         edit(w, "BillTo1Text")->clear();
       },
       false},
      {"a quick command", [this](InvoiceWindow* w) { fixtures::pick(combo(w, "HandyPopupMenu"), 5); }, true},
      {"typed and printed",
       [&](InvoiceWindow* w) {
         type(w);
         button(w, "PrintButton")->click();
       },
       false},
      {"typed, the print cancelled",
       [&](InvoiceWindow* w) {
         type(w);
         platform.printer.confirmPrint = false;
         button(w, "PrintButton")->click();
         platform.printer.confirmPrint = true;
       },
       true},
      {"typed and saved as a template",
       [&](InvoiceWindow* w) {
         type(w);
         button(w, "SaveButton")->click();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InvoiceWindow* w = open();
    c.act(w);
    platform.dialogs.questions.clear();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform.dialogs.questions, c.asked ? Strings{invoice::kCloseTypedQuestion} : Strings{});
    EXPECT_EQ(InvoiceWindow::existing() != nullptr, c.asked);
    if (InvoiceWindow* left = InvoiceWindow::existing()) {
      platform.dialogs.buttonAnswers = {1};
      left->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(platform.printer.jobs, 2);
}

// A template recalled over typed work (browsing, the Choose menu) asks
// first: Cancel keeps the form and the template shown, "Don't Save" shows the
// template chosen, "Save as Template" saves the form and then shows the
// template chosen, now one place further on; in a full store the save drops
// the oldest, and choosing it leaves the form as saved.
TEST_F(InvoiceWindowTest, ARecallOverTypedWorkAsksFirst) {
  const auto save = [](const std::string& billto) {
    invoice::InvoiceForm form = invoice::formfromtemplate(CXM::mydf, 0);
    form[invoice::BillTo1Text] = billto;
    invoice::saveastemplate(CXM::mydf, form);
  };
  for (const char* name : {"C", "B", "A"}) save(name);  // A is template 0
  InvoiceWindow* w = open();
  edit(w, "BillTo1Text")->setText("typed");
  platform.dialogs.buttonAnswers = {2};  // Cancel
  button(w, "RightButton")->click();
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "typed");

  platform.dialogs.buttonAnswers = {1};  // "Don't Save"
  fixtures::pick(combo(w, "ChoosePopupMenu"), 3);
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "C");
  EXPECT_EQ(CXM::mydf.numinvoices(), 3);

  edit(w, "BillTo1Text")->setText("typed again");
  platform.dialogs.buttonAnswers = {0};  // "Save as Template", then B
  button(w, "LeftButton")->click();
  EXPECT_EQ(CXM::mydf.numinvoices(), 4);
  EXPECT_EQ(CXM::mydf.invoices(0).billto1(), "typed again");
  EXPECT_TRUE(filematches());
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "B");
  EXPECT_EQ(rows(combo(w, "ChoosePopupMenu")), (Strings{"Choose:", "typed again", "A", "B", "C"}));
  EXPECT_EQ(platform.dialogs.questions, Strings(3, invoice::kRecallTypedQuestion));
  EXPECT_TRUE(platform.dialogs.messages.empty());
  w->close();  // as recalled: nothing to ask
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(InvoiceWindow::existing(), nullptr);

  for (int i = 4; i < 50; ++i) save("T" + std::to_string(i));
  w = open();
  edit(w, "BillTo1Text")->setText("fiftieth");
  platform.dialogs.buttonAnswers = {0};
  fixtures::pick(combo(w, "ChoosePopupMenu"), 50);  // the oldest, "C"
  EXPECT_EQ(CXM::mydf.numinvoices(), 50);
  EXPECT_EQ(CXM::mydf.invoices(0).billto1(), "fiftieth");
  EXPECT_EQ(CXM::mydf.invoices(49).billto1(), "B");
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(text(edit(w, "BillTo1Text")), "fiftieth");
}

}  // namespace
