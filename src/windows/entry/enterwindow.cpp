/*
 * Runs one dialog for two jobs, entering a new item and modifying the selected one, with
 * modifying_ choosing the captions, the starting texts and the way the item is posted. Changes to
 * the day or the account decide whether Save is enabled, and changes to the three money fields
 * refresh the total. The tax buttons rewrite those fields and are then switched off through
 * DidTaxCalcFlag. Leaving the comment may fill in the other fields. Save checks the texts, finds
 * the entry again if one is being modified, posts, and closes once the entry is in the month.
 */
#include "windows/entry/enterwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/cxm.h"
#include "document/numbers.h"
#include "document/monthsums.h"
#include "ledger/book.h"
#include "platform/platform.h"
#include "platform/views.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/fieldevents.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/control_names.h"
#include "windows/shared/keys_ahead.h"
#include "windows/shared/kept_text.h"
#include "windows/shared/refusal_sign.h"
#include "document/textmoney.h"
#include "ledger/selection.h"
#include "ledger/textline.h"

using entry::fromutf8;
using entry::utf8;

namespace {

// A line edit's own length: none.  Every field here holds a figure, whose
// length is its kind's (makefigurefield), the one every way in asks.
constexpr int kNoLength = 32767;

constexpr const char* kDayHint =
    "HINT: Enter the day of the month that this expense or income item occurred.";
// The choice by first letter described here is made in AccountNumText_KeyDown.
constexpr const char* kAccountHint =
    "Hint: Enter the Account Number associated with this transaction, if known. If not, enter "
    "the first letter of the desired Account Name and then choose from the Account List that "
    "will appear.";
constexpr const char* kAmountHint =
    "Hint: Enter the amount of this transaction. Enter numbers only and a decimal point, if "
    "required. See the Help Text for info on handling taxes.";
constexpr const char* kTax1Hint =
    "Hint: Enter any tax (of type#1) associated with the transaction (Sales Tax, GST, VAT, PST, "
    "etc.) See the Help Text for more complete info on handling taxes.";
constexpr const char* kTax2Hint =
    "Hint: Enter any tax (of type#2) associated with the transaction (Sales Tax, GST, VAT, PST, "
    "etc.) See the Help Text for info on handling taxes.";
constexpr const char* kCommentHint =
    "HINT: Enter a short comment or description about this expense or income item. Use the "
    "dropdown menu on the right to insert a previously entered comment if applicable.";
constexpr const char* kCheckNumHint =
    "HINT: Optionally, enter the type of payment for this expense or income item. You can also "
    "choose from a list of suggested entries by clicking the dropdown menu on the right of this "
    "field.";

}  // namespace

// CreateControls both makes and connects the fields, and the open handlers follow it. Event_Open
// has to be last: it sets the texts of an entry being modified, which sets off the change
// handlers, and those read other fields and the total label. The combo lists are filled before it,
// so the texts it puts into the combo boxes are set after their lists.
EnterWindow::EnterWindow(bool modify, QWidget* parent) : QDialog(parent), modifying_(modify) {
  DidTaxCalcFlag = false;
  Layout();
  CreateControls();
  windows::namecontrols({
      {"CancelButton", CancelButton}, {"SaveButton", SaveButton}, {"TaskText", TaskText},
      {"StaticText2", StaticText2}, {"StaticText3", StaticText3}, {"StaticText4", StaticText4},
      {"DayText", DayText}, {"StaticText5", StaticText5}, {"StaticText6", StaticText6},
      {"Tax1PromptText", Tax1PromptText}, {"Tax2PromptText", Tax2PromptText},
      {"AmountText", AmountText}, {"Tax1Text", Tax1Text}, {"Tax2Text", Tax2Text},
      {"AccountNumText", AccountNumText}, {"AccountNameText", AccountNameText},
      {"TaxButton", TaxButton}, {"CommentCombo", CommentCombo}, {"CheckNumCombo", CheckNumCombo},
      {"HintText", HintText}, {"StaticText1", StaticText1}, {"Separator1", Separator1},
      {"Separator2", Separator2}, {"CalcTotalText", CalcTotalText}, {"TTAText", TTAText},
      {"TaxIncludedCheckBox", TaxIncludedCheckBox}, {"Separator3", Separator3},
      {"TaxButton1", TaxButton1}, {"TaxButton2", TaxButton2}, {"StaticText51", StaticText51},
      {"Label1", Label1}, {"MonthYearCanvas", MonthYearCanvas}});
  // The controls' open handlers in the order the controls are made, then the window's.
  Tax1PromptText_Open();
  Tax2PromptText_Open();
  CommentCombo_Open();
  CheckNumCombo_Open();
  TTAText_Open();
  TaxIncludedCheckBox_Open();
  Event_Open();
}

// The fields' handlers go before the fields do: a field that loses the focus
// as the window is taken apart must not reach a window already gone.
EnterWindow::~EnterWindow() { delete events_; }

// The size is fixed because the controls have fixed places. The lowest and rightmost button ends
// at 600 + 80 = 680 and 460 + 20 = 480, leaving a margin of 20 in a 700 by 500 window.
void EnterWindow::Layout() {
  setWindowTitle("Enter Expense or Income Item Dialog");
  entry::makemovablemodal(this);
  setFixedSize(700, 500);
}

void EnterWindow::CreateControls() {
  using namespace entry;
  // Made first, since the fields below register their focus and key handlers with it as they are
  // created.
  events_ = new FieldEvents(this);

  CancelButton = makebutton(this, "Cancel", 600, 460, 80, 20);
  connect(CancelButton, &QPushButton::clicked, this, &EnterWindow::CancelButton_Action);
  SaveButton = makebutton(this, "Save", 600, 428, 80, 20);
  SaveButton->setDefault(true);
  connect(SaveButton, &QPushButton::clicked, this, &EnterWindow::SaveButton_Action);
  TaskText = makelabel(this, "Task:", 20, 14, 444, 20);
  StaticText2 = makelabel(this, "Day:", 20, 66, 48, 20);
  StaticText3 = makelabel(this, "Transaction Comment/Description:", 80, 66, 243, 20);
  StaticText4 = makelabel(this, "PaymentType:", 520, 66, 178, 20);

  DayText = makefield(this, 20, 98, 48, 22, kNoLength, Qt::AlignLeft, StaticText2);
  windows::makefigurefield(DayText, CXM::FieldKind::Digits, 2);
  events_->onFocus(DayText, [this] { DayText_GotFocus(); }, [this] { DayText_LostFocus(); });
  // The handler also reads AccountNumText, which is made further down, so the day's text must not
  // be set until CreateControls is done.
  connect(DayText, &QLineEdit::textChanged, this, [this] { DayText_TextChange(); });

  StaticText5 = makelabel(this, "Account#:", 20, 132, 75, 20);
  StaticText6 = makelabel(this, "Item Amount:", 335, 165, 139, 20);
  Tax1PromptText = makelabel(this, "Tax (T#1) Amount:", 335, 199, 139, 20);
  Tax2PromptText = makelabel(this, "Tax (T#2) Amount:", 335, 232, 139, 20);

  // Picks out Ctrl+T, Ctrl+1 and Ctrl+2 for the three money fields. The list has to match the
  // cases in taxkeys, which does the work for these keys; a new shortcut needs adding in both
  // places.
  auto claimstaxkeys = [](QKeyEvent* e) {
    return (e->modifiers() & Qt::ControlModifier) &&
           (e->key() == Qt::Key_T || e->key() == Qt::Key_1 || e->key() == Qt::Key_2);
  };
  AmountText = makefield(this, 525, 164, 156, 22, kNoLength, Qt::AlignRight, StaticText6);
  events_->onFocus(AmountText, [this] { AmountText_GotFocus(); }, [this] { AmountText_LostFocus(); });
  windows::makefigurefield(AmountText, CXM::FieldKind::Amount, 11);
  oldamounttext = new windows::KeptText(AmountText);
  // The handler reads both tax fields and writes CalcTotalText, all of them made later in this
  // method. No amount may therefore be set before the method ends, and oldamounttext has to exist
  // by the time of the first change.
  connect(AmountText, &QLineEdit::textChanged, this, [this] { AmountText_TextChange(); });
  events_->onKey(AmountText, [this](QKeyEvent* e) { return AmountText_KeyDown(e); }, claimstaxkeys);

  Tax1Text = makefield(this, 527, 197, 154, 22, kNoLength, Qt::AlignRight, Tax1PromptText);
  events_->onFocus(Tax1Text, [this] { Tax1Text_GotFocus(); }, [this] { Tax1Text_LostFocus(); });
  windows::makefigurefield(Tax1Text, CXM::FieldKind::TaxAmount, 14);
  oldtax1text = new windows::KeptText(Tax1Text);
  connect(Tax1Text, &QLineEdit::textChanged, this, [this] { Tax1Text_TextChange(); });
  events_->onKey(Tax1Text, [this](QKeyEvent* e) { return Tax1Text_KeyDown(e); }, claimstaxkeys);

  Tax2Text = makefield(this, 527, 232, 154, 22, kNoLength, Qt::AlignRight, Tax2PromptText);
  events_->onFocus(Tax2Text, [this] { Tax2Text_GotFocus(); }, [this] { Tax2Text_LostFocus(); });
  windows::makefigurefield(Tax2Text, CXM::FieldKind::TaxAmount, 14);
  oldtax2text = new windows::KeptText(Tax2Text);
  connect(Tax2Text, &QLineEdit::textChanged, this, [this] { Tax2Text_TextChange(); });
  events_->onKey(Tax2Text, [this](QKeyEvent* e) { return Tax2Text_KeyDown(e); }, claimstaxkeys);

  AccountNumText = makefield(this, 20, 164, 75, 22, kNoLength, Qt::AlignLeft, StaticText5);
  windows::makefigurefield(AccountNumText, CXM::FieldKind::AccountNumber, 2);
  events_->onFocus(AccountNumText, [this] { AccountNumText_GotFocus(); },
                   [this] { AccountNumText_LostFocus(); });
  connect(AccountNumText, &QLineEdit::textChanged, this, [this] { AccountNumText_TextChange(); });
  // The handler returns false for a key it has no use for, and the field then takes it as ordinary
  // typing.
  events_->onKey(AccountNumText,
                 [this](QKeyEvent* e) { return AccountNumText_KeyDown(entry::accountkeytext(e)); },
                 entry::isctrlletter);

  AccountNameText = makelabel(this, "", 105, 164, 200, 20);
  // The shortcut in the caption is plain text. The key itself is caught by the onKey handlers of
  // the three money fields, and taxkeys turns it into a click on this button.
  TaxButton = makebutton(this, QString::fromUtf8("All Taxes (Ctrl+T)"), 357, 296, 113, 20);
  connect(TaxButton, &QPushButton::clicked, this, &EnterWindow::TaxButton_Action);

  CommentCombo = makecombo(this, 80, 98, 428, 20, StaticText3);
  events_->onFocus(CommentCombo, [this] { CommentCombo_GotFocus(); },
                   [this] { CommentCombo_LostFocus(); });
  windows::setfieldkind(CommentCombo, CXM::FieldKind::Text, int(entry::kCommentLimit));
  oldcommenttext = new windows::KeptText(CommentCombo->lineEdit());
  connect(CommentCombo, &QComboBox::editTextChanged, this, [this] { CommentCombo_TextChanged(); });

  CheckNumCombo = makecombo(this, 520, 98, 150, 20, StaticText4);
  events_->onFocus(CheckNumCombo, [this] { CheckNumCombo_GotFocus(); },
                   [this] { CheckNumCombo_LostFocus(); });
  windows::setfieldkind(CheckNumCombo, CXM::FieldKind::Text, int(entry::kCheckNumLimit));
  oldchecknumtext = new windows::KeptText(CheckNumCombo->lineEdit());
  connect(CheckNumCombo, &QComboBox::editTextChanged, this, [this] { CheckNumCombo_TextChanged(); });

  HintText = makelabel(this, "Hint:", 20, 342, 660, 44);
  HintText->setWordWrap(true);
  HintText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1 = makelabel(this, "Account Name:", 105, 132, 185, 20);
  Separator1 = makeseparator(this, 20, 322, 660, 8);
  Separator2 = makeseparator(this, 20, 46, 648, 8);
  CalcTotalText = makelabel(this, "", 525, 264, 154, 20);
  CalcTotalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TTAText = makelabel(this, "Total Transaction Amount:", 335, 264, 177, 20);
  // The two shown values are read with the captions beside them.
  TTAText->setBuddy(CalcTotalText);
  StaticText1->setBuddy(AccountNameText);

  TaxIncludedCheckBox = makecheckbox(
      this, "The Tax buttons should extract taxes from and then adjust the entered Amount.", 20,
      428, 568, 20);
  Separator3 = makeseparator(this, 20, 398, 660, 8);
  TaxButton1 = makebutton(this, QString::fromUtf8("Tax#1 (Ctrl+1)"), 107, 296, 113, 20);
  connect(TaxButton1, &QPushButton::clicked, this, &EnterWindow::TaxButton1_Action);
  TaxButton2 = makebutton(this, QString::fromUtf8("Tax#2 (Ctrl+2)"), 232, 296, 113, 20);
  connect(TaxButton2, &QPushButton::clicked, this, &EnterWindow::TaxButton2_Action);
  StaticText51 = makelabel(this, "Calculate:", 20, 296, 75, 20);
  Label1 = makelabel(this, "Note: See the Taxes section in the Help Window for more info.", 20,
                     460, 492, 20);
  MonthYearCanvas = entry::makebanner(this, 467, 9, 213, 32);

  // The designed focus order.
  entry::settaborder({CancelButton, SaveButton, DayText, CommentCombo, CheckNumCombo,
                        AccountNumText, AmountText, Tax1Text, Tax2Text, TaxButton,
                        TaxIncludedCheckBox, TaxButton1, TaxButton2});
}

// ---- Opening, closing, cancelling -------------------------------------------

void EnterWindow::Event_Open() {
  // A new opening starts with no tax calculation done, which HandleGrayTaxButtons at the end of
  // this method takes into account.
  DidTaxCalcFlag = false;
  platform::DateTime today = platform::clock().now();
  MonthYearCanvas->update();
  entry::namebanner(MonthYearCanvas);

  if (modifying_) {
    moditem = CXM::getselecteditem();
    // Only an entry of the month shown can be modified; without one the
    // dialog enters a new entry instead.
    if (moditem < 0 || moditem >= CXM::doc::numentries) {
      // Items run from 0 to numentries - 1: with five entries, 4 is accepted, while 5 or -1 turns
      // the dialog into one for a new entry. This is settled before any caption is set, so that
      // title, task and button agree with what Save will do.
      moditem = 0;
      modifying_ = false;
    }
  }

  if (!modifying_) {
    setWindowTitle("Enter New Expense or Income Item Dialog");
    TaskText->setText("Task: Enter a new Expense or Income Item in the Current Month");
    SaveButton->setText("Save");
    // When this changes the text, the day's change handler applies the Save rule. The account is
    // still empty at that point, so Save is disabled until an account is given.
    DayText->setText(fromutf8(entry::defaultdaytext(today.day)));
    if (CXM::ps.startoncomment()) {
      CommentCombo->setFocus();
    } else {
      DayText->setFocus();
      DayText->selectAll();
    }
  } else {
    setWindowTitle("Modify Selected Item Dialog");
    TaskText->setText("Task: Modify the Selected Item in the Current Month");
    SaveButton->setText("Modify");
    // moditem counts within the month shown, whereas stuff() is given the index that getstuffindex
    // works out from the period and the item together.
    auto e = CXM::doc::mydf.stuff(CXM::getstuffindex(CXM::doc::period, moditem));
    DayText->setText(QString::number(e.theday()));
    CommentCombo->setEditText(fromutf8(CXM::domydef(e.thecomment())));
    CheckNumCombo->setEditText(fromutf8(CXM::domydef(e.checknum())));
    AccountNumText->setText(QString::number(e.theaccount()));
    // Comes after the number on purpose: setting the number runs AccountNumText_TextChange, which
    // writes this same label.
    AccountNameText->setText(fromutf8(entry::accountname(e.theaccount())));
    AmountText->setText(fromutf8(CXM::centstext(e.theamount())));
    // Each of the three money texts refreshes the total as it is set, so the total is complete
    // once the last of them is in.
    Tax1Text->setText(fromutf8(CXM::centstext(e.thetax1amount())));
    Tax2Text->setText(fromutf8(CXM::centstext(e.thetax2amount())));
    DayText->setFocus();
    DayText->selectAll();
  }

  // Taken only after the selection has been tested, because that test may have turned modifying_
  // off. A new entry is marked by -1; otherwise the item is remembered so that Save can find it
  // again.
  opened_ = entry::openedon(modifying_ ? moditem : -1);
  // With both rates at zero there is no tax to extract, so the choice is grayed. One rate other
  // than zero is enough to offer it.
  TaxIncludedCheckBox->setEnabled(CXM::doc::mydf.thetax1rate() != 0.0 ||
                                  CXM::doc::mydf.thetax2rate() != 0.0);
  // False because the focus was just given to the day or the comment, not to the amount.
  HandleGrayTaxButtons(false);
}


// Closes without writing; the one call to postentry is in SaveButton_Action.
void EnterWindow::CancelButton_Action() { reject(); }

// ---- Day and account --------------------------------------------------------

void EnterWindow::applySaveRule() {
  // Asks only that the day and the account are not empty. Whether their values are acceptable is
  // judged at Save by checkitemvalidity, so "99" as a day still leaves the button enabled.
  SaveButton->setEnabled(!DayText->text().isEmpty() && !AccountNumText->text().isEmpty());
}

void EnterWindow::DayText_GotFocus() { HintText->setText(kDayHint); }
void EnterWindow::DayText_LostFocus() { HintText->clear(); }
void EnterWindow::DayText_TextChange() { applySaveRule(); }

void EnterWindow::AccountNumText_GotFocus() { HintText->setText(kAccountHint); }
void EnterWindow::AccountNumText_LostFocus() { HintText->clear(); }

// Looks the name up again on every change, typed or set by code, and blanks it when the number is
// no account. The Save rule follows, because the field may just have become empty or stopped being
// so.
void EnterWindow::AccountNumText_TextChange() {
  int64_t n = entry::textinteger(utf8(AccountNumText->text()));
  AccountNameText->setText(CXM::isaccount(n) ? fromutf8(entry::accountname(n)) : QString());
  applySaveRule();
}

// The texts are saved before the choice is offered, so that they can be put back if it ends
// without an account, which is reported as 0. A chosen account is entered with its name, and the
// focus moves on to the amount with its text selected.
bool EnterWindow::AccountNumText_KeyDown(const QString& key) {
  QString number = AccountNumText->text(), name = AccountNameText->text();
  auto chosen = entry::chooseaccountfor(key);
  if (!chosen) return false;  // not a letter: the field takes the key
  if (*chosen == 0) {
    // Number before name: the number's change handler rewrites the name label, so the saved name
    // must be the later of the two.
    AccountNumText->setText(number);
    AccountNameText->setText(name);
  } else {
    AccountNumText->setText(QString::number(*chosen));
    AccountNameText->setText(fromutf8(entry::accountname(*chosen)));
    focusfield(AmountText, true);
  }
  applySaveRule();
  // The letter counts as used even when no account was picked; otherwise it would end up in the
  // field.
  return true;
}

// ---- Amounts and taxes ------------------------------------------------------

entry::MoneyFields EnterWindow::moneyfields() const {
  // The values are given by position, so their order has to stay that of MoneyFields: the amount,
  // then the first tax, then the second.
  return {utf8(AmountText->text()), utf8(Tax1Text->text()), utf8(Tax2Text->text())};
}

// Puts the document's own name for the tax into the prompt: a tax shown as GST gives "Tax#1 (GST)
// Amount:". The field's accessible name is copied from the finished prompt, so it has to be set
// after it.
void EnterWindow::Tax1PromptText_Open() {
  Tax1PromptText->setText("Tax#1 (" + fromutf8(CXM::domydef(CXM::doc::mydf.thetax1name())) +
                          ") Amount:");
  Tax1Text->setAccessibleName(Tax1PromptText->text());
}

void EnterWindow::Tax2PromptText_Open() {
  Tax2PromptText->setText("Tax#2 (" + fromutf8(CXM::domydef(CXM::doc::mydf.thetax2name())) +
                          ") Amount:");
  Tax2Text->setAccessibleName(Tax2PromptText->text());
}

void EnterWindow::TTAText_Open() {
  // showtotal blanks the figure under the same hidetta setting, so the caption and its value
  // disappear together.
  TTAText->setText(CXM::doc::mydf.hidetta() ? QString() : QString("Total Transaction Amount:"));
}

// Sets only the starting state, from the document. Event_Open decides separately whether the box
// can be changed.
void EnterWindow::TaxIncludedCheckBox_Open() {
  TaxIncludedCheckBox->setChecked(CXM::doc::mydf.taxincluded());
}

// Any text may stand in an amount field while it is typed, as a paste keeps
// it: the figure is judged when it is read whole (CXM::readfigure), so that
// no key changes the value of the digits around it.
void EnterWindow::moneyfilter(windows::KeptText* remembered) {
  // Remembers the text as it is, then recalculates from all three fields, whichever one of them
  // changed.
  remembered->keep();
  dotaxcalctotal();
}

void EnterWindow::AmountText_TextChange() { moneyfilter(oldamounttext); }
void EnterWindow::Tax1Text_TextChange() { moneyfilter(oldtax1text); }
void EnterWindow::Tax2Text_TextChange() { moneyfilter(oldtax2text); }

void EnterWindow::AmountText_GotFocus() {
  HintText->setText(kAmountHint);
  // Tells taxbuttonstates that the amount has the focus; AmountText_LostFocus tells it the
  // opposite. The focus handlers of the two tax fields leave the buttons as they are.
  HandleGrayTaxButtons(true);
}
void EnterWindow::AmountText_LostFocus() {
  HintText->clear();
  HandleGrayTaxButtons(false);
}
void EnterWindow::Tax1Text_GotFocus() { HintText->setText(kTax1Hint); }
void EnterWindow::Tax1Text_LostFocus() { HintText->clear(); }
void EnterWindow::Tax2Text_GotFocus() { HintText->setText(kTax2Hint); }
void EnterWindow::Tax2Text_LostFocus() { HintText->clear(); }

// Shared by the three money fields. Without Ctrl the key is left to the field, so a plain 1 is
// typed as a digit, while Ctrl+1 pushes the Tax#1 button. Going through the button means that the
// shortcut obeys the same enabling rule as a mouse click.
bool EnterWindow::taxkeys(QKeyEvent* key, QWidget* field) {
  if (!(key->modifiers() & Qt::ControlModifier)) return false;
  int which = entry::kBothTaxes;
  QPushButton* button = nullptr;
  switch (key->key()) {
    case Qt::Key_T: which = entry::kBothTaxes; button = TaxButton; break;
    case Qt::Key_1: which = entry::kTax1Only; button = TaxButton1; break;
    case Qt::Key_2: which = entry::kTax2Only; button = TaxButton2; break;
    default: return false;
  }
  // A disabled button ignores the push; the field says why.
  if (button->isEnabled())
    button->click();
  else if (const auto why = entry::taxkeyrefusal(which, DidTaxCalcFlag, CXM::doc::mydf.thetax1rate(),
                                                 CXM::doc::mydf.thetax2rate(), field == AmountText))
    windows::signrefusal(field, QString::fromStdString(*why));
  // The shortcut is used up even if the button was disabled, so it does not go on to the field.
  return true;
}

bool EnterWindow::AmountText_KeyDown(QKeyEvent* key) { return taxkeys(key, AmountText); }
bool EnterWindow::Tax1Text_KeyDown(QKeyEvent* key) { return taxkeys(key, Tax1Text); }
bool EnterWindow::Tax2Text_KeyDown(QKeyEvent* key) { return taxkeys(key, Tax2Text); }

void EnterWindow::TaxButton_Action() { calcthetaxes(entry::kBothTaxes); }
void EnterWindow::TaxButton1_Action() { calcthetaxes(entry::kTax1Only); }
void EnterWindow::TaxButton2_Action() { calcthetaxes(entry::kTax2Only); }

void EnterWindow::dotaxcalctotal() {
  // Adds up the fields as they stand and calculates no tax; a tax calculation passes a total of
  // its own to showtotal.
  showtotal(entry::plaintotal(moneyfields()));
}

// The total, or while a field holds a figure the reader refuses, the words
// "no total" with the reader's sign beside them.
void EnterWindow::showtotal(const std::string& total) {
  const bool hidden = CXM::doc::mydf.hidetta();
  CalcTotalText->setText(hidden ? QString() : fromutf8(total));
  // A reason is asked for only when the total is visible and reads as "no total". In the other
  // cases the empty text clears a reason left from an earlier figure.
  const QString why = hidden || total != entry::kNoTotal ? QString() : fromutf8(entry::uncountedwhy(moneyfields()));
  CalcTotalText->setToolTip(why);
  CalcTotalText->setAccessibleDescription(why);
}

// Leaves a field alone when it already holds the text, because QLineEdit::setText would move the
// cursor, drop the undo history and the selection even for an equal text.
void EnterWindow::setfieldtext(QLineEdit* field, const std::string& text) {
  QString t = fromutf8(text);
  if (field->text() != t) field->setText(t);
}

// Has the figures worked out from the three texts, the two rates and the check box, then writes
// them back. On a refusal nothing is changed and DidTaxCalcFlag stays false, so the user can
// correct the amount and try again.
void EnterWindow::calcthetaxes(int which) {
  entry::TaxCalculation calc =
      entry::calcthetaxes(which, moneyfields(), CXM::doc::mydf.thetax1rate(), CXM::doc::mydf.thetax2rate(),
                          TaxIncludedCheckBox->isChecked());
  if (!calc.refused.empty()) {
    platform::dialogs().message(calc.refused);
    focusfield(AmountText, true);
    return;
  }
  setfieldtext(AmountText, calc.fields.amount);
  setfieldtext(Tax1Text, calc.fields.tax1);
  setfieldtext(Tax2Text, calc.fields.tax2);
  // Has to follow the three fields. Each of them, when changed, shows a plain total of its own, at
  // first one mixing new and old figures, and this call replaces the last of these with the
  // calculated total.
  showtotal(calc.total);
  // Marks the calculation as done, so that it is not repeated on its own results: with the check
  // box ticked the amount itself has been adjusted, and a second run would start from that
  // adjusted figure. The buttons are disabled here at once, and the flag is handed to
  // taxbuttonstates at later focus changes.
  DidTaxCalcFlag = true;
  TaxButton->setEnabled(false);
  TaxButton1->setEnabled(false);
  TaxButton2->setEnabled(false);
}

// The state of the buttons depends on four things: whether taxes were already calculated, the two
// rates, and the argument, which says whether the amount has the focus.
void EnterWindow::HandleGrayTaxButtons(bool enable) {
  entry::TaxButtonStates s = entry::taxbuttonstates(DidTaxCalcFlag, CXM::doc::mydf.thetax1rate(),
                                                    CXM::doc::mydf.thetax2rate(), enable);
  TaxButton->setEnabled(s.all);
  TaxButton1->setEnabled(s.tax1);
  TaxButton2->setEnabled(s.tax2);
}

// ---- Comment and payment type -----------------------------------------------

void EnterWindow::CommentCombo_Open() { redocommentcombo(); }

void EnterWindow::redocommentcombo() {
  entry::fillcombo(CommentCombo, entry::sortedrememberedcomments());
}

void EnterWindow::CheckNumCombo_Open() {
  entry::fillcombo(CheckNumCombo, entry::sortedrememberedpaymenttypes());
}

void EnterWindow::CommentCombo_GotFocus() { HintText->setText(kCommentHint); }
void EnterWindow::CheckNumCombo_GotFocus() { HintText->setText(kCheckNumHint); }
void EnterWindow::CheckNumCombo_LostFocus() { HintText->clear(); }

void EnterWindow::CommentCombo_TextChanged() {
  entry::lengthfilter(CommentCombo, entry::kCommentLimit, *oldcommenttext);
}

void EnterWindow::CheckNumCombo_TextChanged() {
  entry::lengthfilter(CheckNumCombo, entry::kCheckNumLimit, *oldchecknumtext);
}

// Looks for a fill matching the comment each time the field is left, in both modes of the dialog.
// Only the parts that the fill contains are written; a part without a value leaves its field as it
// was.
void EnterWindow::CommentCombo_LostFocus() {
  HintText->clear();
  auto fill = entry::autofillfor(utf8(CommentCombo->currentText()));
  if (!fill) return;
  if (fill->checknum) CheckNumCombo->setEditText(fromutf8(*fill->checknum));
  if (fill->account) {
    setfieldtext(AccountNumText, *fill->account);
    // The name is read with no test of its own, so autofillfor has to supply it whenever it
    // supplies an account. It is set after the number, whose change handler writes the same label.
    AccountNameText->setText(fromutf8(*fill->accountname));
  }
  // Amount and taxes go through the usual change handlers, so the total follows without a call
  // here.
  if (fill->amount) setfieldtext(AmountText, *fill->amount);
  if (fill->tax1) setfieldtext(Tax1Text, *fill->tax1);
  if (fill->tax2) setfieldtext(Tax2Text, *fill->tax2);
}

// ---- Save -------------------------------------------------------------------

void EnterWindow::focusfield(QWidget* field, bool select) {
  field->setFocus(Qt::OtherFocusReason);
  if (!select) return;
  // The cast gives null for a combo box, so the comment and the payment type get the focus but no
  // selection, even when one is asked for.
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
}

// Returns true when the entry may be posted. Otherwise it shows the message, moves the focus to
// the field at fault and returns false, leaving the dialog open.
bool EnterWindow::checkitemvalidity(int64_t day, const QString& comment, const QString& checknum,
                                    int64_t account, const QString& amount, const QString& tax1,
                                    const QString& tax2) {
  // The day and the account go in twice, as the numbers read from them and as the raw texts, so
  // the check can see what was typed and not only what it was read as.
  entry::EntryInput in{day, utf8(comment), utf8(checknum), account,
                       {utf8(amount), utf8(tax1), utf8(tax2)}, utf8(DayText->text()), utf8(AccountNumText->text())};
  auto refusal = entry::checkitemvalidity(in);
  if (!refusal) return true;
  platform::dialogs().message(refusal->message);
  using F = entry::EntryField;
  // Every refusal has to name one of the fields below, because focusfield uses the pointer without
  // a test. A new EntryField value therefore needs a case here.
  QWidget* field = nullptr;
  switch (refusal->field) {
    case F::Day: field = DayText; break;
    case F::Comment: field = CommentCombo; break;
    case F::CheckNum: field = CheckNumCombo; break;
    case F::Account: field = AccountNumText; break;
    case F::Amount: field = AmountText; break;
    case F::Tax1: field = Tax1Text; break;
    case F::Tax2: field = Tax2Text; break;
  }
  // Comes after the message, so the focus is on the field when the user returns to the dialog.
  focusfield(field, refusal->select);
  windows::saywhyrefused(field);
  return false;
}

void EnterWindow::SaveButton_Action() {
  // The two numbers are read once here and used both for the check and for the entry that is
  // posted.
  int64_t day = entry::textinteger(utf8(DayText->text()));
  int64_t account = entry::textinteger(utf8(AccountNumText->text()));
  if (!checkitemvalidity(day, CommentCombo->currentText(), CheckNumCombo->currentText(), account,
                         AmountText->text(), Tax1Text->text(), Tax2Text->text()))
    return;
  // Built anew without the raw day and account texts, which serve the check; from here on the
  // numbers stand for them.
  entry::EntryInput in{day,
                       utf8(CommentCombo->currentText()),
                       utf8(CheckNumCombo->currentText()),
                       account,
                       moneyfields()};
  // The entry it was opened on, wherever it stands now; changed or gone, nothing is written.
  const std::optional<int64_t> at = entry::stillthere(opened_);
  if (!at) {
    platform::beep();
    windows::signrefusal(SaveButton, QString::fromUtf8(entry::goneword(opened_)));
    return;
  }
  // The entry may have moved while the dialog was open: one opened as item 4 is item 3 after an
  // earlier entry has gone. Posting to the old position would change a different entry.
  if (modifying_) moditem = *at;
  // The dialog gives the keyboard back before the write: keys typed ahead
  // go to the window they were typed for.
  const auto around = [this](const std::function<CXM::Result()>& write) {
    return windows::writewithkeyboardgivenback(this, write);
  };
  // The dialog closes only for the outcomes in which the entry is in the month. The others keep it
  // open with the typed texts, so nothing has to be entered again.
  switch (entry::postentry(in, modifying_, moditem, TaxIncludedCheckBox->isChecked(), around)) {
    case entry::PostOutcome::Posted:
    case entry::PostOutcome::PostedNotSaved:  // in the month; the failed save has told the user
      accept();
      return;
    case entry::PostOutcome::Refused:  // taken back; the user may change the amount
      // The amount is the figure to change after this outcome, so it is selected for typing over.
      focusfield(AmountText, true);
      return;
    case entry::PostOutcome::MonthFull:
      platform::beep();
      // A full month cannot be mended in any field, so the sign goes on the Save button and the
      // focus is not moved.
      windows::signrefusal(SaveButton, QString::fromLatin1(CXM::kMonthFullSign));
      return;
    case entry::PostOutcome::NoEntryToModify:
      platform::beep();
      windows::signrefusal(SaveButton, QStringLiteral("The entry to modify is no longer in the month"));
      return;
  }
}
