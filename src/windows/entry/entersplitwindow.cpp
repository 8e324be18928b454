/*
 * Builds a dialog with one payment heading and four item rows, and posts the rows as entries into
 * a month. The controls are made at fixed places, then gathered into arrays so that one set of
 * handlers, told the row number 1 to 4, serves all the rows. Typing an account looks up its name,
 * typing an amount refreshes the sum, and leaving the shared comment copies it into the rows. Save
 * reads the rows once, has that copy checked, confirms that the month seen at opening still
 * stands, and posts the same copy.
 */
#include "windows/entry/entersplitwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "document/cxm.h"
#include "document/monthsums.h"
#include "platform/platform.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/keys_ahead.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/fieldevents.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/control_names.h"
#include "windows/shared/kept_text.h"
#include "windows/shared/refusal_sign.h"

using entry::fromutf8;
using entry::utf8;

namespace {

constexpr const char* kDayHint =
    "HINT: Enter the day of the month that this Split Transaction occurred. (This day is the "
    "same for all items that are a part of this Split Transaction.)";
// A line edit's own length: none.  Every field here with a length holds a
// figure, whose length is its kind's (makefigurefield), the one every way
// in asks.
constexpr int kNoLength = 32767;
// One text serves all four amount fields: it goes into HintText when a field gets the focus and is
// cleared when the field loses it.
constexpr const char* kAmountHint =
    "Hint: Enter the amount of this individual item. Enter numbers only and a decimal point, if "
    "required.";
constexpr const char* kAccountHint =
    "Hint: Enter the Account Number associated with this individual item, if known. If not, "
    "enter the first letter of the desired Account Name and then choose from the Account List "
    "that will appear.";
// The copying promised here is done by CommentCombo_LostFocus, so the wording and that handler
// have to change together.
constexpr const char* kCommentHint =
    "HINT: Enter a short comment (usually the name of a store or company) related to this Split "
    "Transaction. This 'store name' will be automatically copied to the start of the Comment for "
    "each individual item in this Split Transaction.";
constexpr const char* kItemCommentHint =
    "HINT: Enter a short comment or description related to this particular item in the Split "
    "Transaction.";
constexpr const char* kCheckNumHint =
    "HINT: Enter the type of payment used for this Split Transaction. You can also choose from a "
    "list of suggested entries by clicking the dropdown menu on the right of this field.";

}  // namespace

// The order of the calls matters. Both create methods must run before bindcontrols, which copies
// the control pointers into the row arrays, and bindcontrols must run before the open handlers,
// which reach the rows through those arrays and set texts whose change handlers need the kept
// texts.
EnterSplitWindow::EnterSplitWindow(QWidget* parent) : QDialog(parent) {
  Layout();
  _CreateControls0();
  _CreateControls1();
  // The pointers are passed as they stand at this moment, so this has to follow both create
  // methods; any earlier, the members would still be null.
  windows::namecontrols({
      {"CancelButton", CancelButton}, {"SaveButton", SaveButton}, {"TaskText", TaskText},
      {"StaticText2", StaticText2}, {"StaticText3", StaticText3}, {"StaticText4", StaticText4},
      {"DayText", DayText}, {"StaticText5", StaticText5}, {"StaticText6", StaticText6},
      {"AmountText1", AmountText1}, {"AccountNumText1", AccountNumText1},
      {"AccountNameText1", AccountNameText1}, {"CommentCombo", CommentCombo},
      {"CheckNumCombo", CheckNumCombo}, {"HintText", HintText}, {"StaticText1", StaticText1},
      {"Separator1", Separator1}, {"Separator2", Separator2}, {"Separator3", Separator3},
      {"Label1", Label1}, {"MonthYearCanvas", MonthYearCanvas}, {"Label2", Label2},
      {"Label3", Label3}, {"Label4", Label4}, {"Label5", Label5},
      {"TotalAmountText", TotalAmountText}, {"Separator4", Separator4},
      {"CommentCombo1", CommentCombo1}, {"CommentCombo2", CommentCombo2},
      {"CommentCombo3", CommentCombo3}, {"CommentCombo4", CommentCombo4}, {"Label7", Label7},
      {"AccountNumText2", AccountNumText2}, {"AccountNumText3", AccountNumText3},
      {"AccountNumText4", AccountNumText4}, {"AccountNameText2", AccountNameText2},
      {"AccountNameText3", AccountNameText3}, {"AccountNameText4", AccountNameText4},
      {"AmountText2", AmountText2}, {"AmountText3", AmountText3}, {"AmountText4", AmountText4},
      {"Label8", Label8}});
  bindcontrols();
  // The controls' open handlers in the order the controls are made, then the window's.
  SaveButton_Open();
  CommentCombo_Open();
  CheckNumCombo_Open();
  for (int n = 1; n <= 4; ++n) redocommentcombo();  // CommentCombo1..4_Open
  Event_Open();
}

// The fields' handlers go before the fields do: a field that loses the focus
// as the window is taken apart must not reach a window already gone.
EnterSplitWindow::~EnterSplitWindow() { delete events_; }

// The minimum size follows from the fixed coordinates below: the Cancel button ends at 880 + 80 =
// 960 across and 480 + 20 = 500 down, which leaves a margin of 20 on both sides of a 980 by 520
// window. A control placed further out needs a larger minimum.
void EnterSplitWindow::Layout() {
  setWindowTitle("Enter Split Expense or Income Items Dialog");
  entry::makemovablemodal(this);
  setMinimumSize(980, 520);
  setMaximumSize(32000, 32000);
  resize(980, 520);
}

void EnterSplitWindow::_CreateControls0() {
  using namespace entry;
  CancelButton = makebutton(this, "Cancel", 880, 480, 80, 20);
  SaveButton = makebutton(this, "Save", 880, 448, 80, 20);
  // As the dialog's default button, Save is pressed when Enter is typed in a line edit, so Enter
  // in an unfinished form reaches the checks in SaveButton_Action.
  SaveButton->setDefault(true);
  TaskText = makelabel(this,
                       "Task: Enter a Split Transaction. A Split Transaction is used if you "
                       "purchase multiple items (up to 4) from one store, on the same day, using a "
                       "single payment, but wish to attribute each item purchased to a different "
                       "account.",
                       20, 5, 715, 36);
  TaskText->setWordWrap(true);
  StaticText2 = makelabel(this, "Day:", 20, 66, 48, 20);
  StaticText3 =
      makelabel(this, "Optional Comment (copied to all split items, eg Store Name):", 80, 66, 384, 20);
  StaticText4 = makelabel(this, "PaymentType:", 520, 66, 150, 20);
  DayText = makefield(this, 20, 98, 48, 22, kNoLength, Qt::AlignLeft, StaticText2);
  // Two characters are enough for a day of the month, 1 to 31. Whether the day suits the month is
  // left to entry::checksplit at Save.
  windows::makefigurefield(DayText, CXM::FieldKind::Digits, 2);
  StaticText5 = makelabel(this, "Account#:", 532, 154, 75, 20);
  StaticText6 = makelabel(this, "Item Amount:", 847, 154, 103, 20);
  // An item's amount is read whole at Save (up to six digits before the
  // point), not bounded by a length that would cut a sign or a decimal off
  // "-999999.99" without a word.
  AmountText1 = makefield(this, 847, 186, 113, 22, kNoLength, Qt::AlignRight, nullptr);
  AccountNumText1 = makefield(this, 532, 186, 75, 22, kNoLength, Qt::AlignLeft, nullptr);
  AccountNameText1 = makelabel(this, "", 617, 186, 218, 20);
  CommentCombo = makecombo(this, 80, 98, 428, 20, StaticText3);
  CheckNumCombo = makecombo(this, 520, 98, 150, 20, StaticText4);
  HintText = makelabel(this, "Hint:", 20, 362, 940, 44);
  HintText->setWordWrap(true);
  HintText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1 = makelabel(this, "Account Name:", 617, 154, 185, 20);
  Separator1 = makeseparator(this, 20, 342, 940, 8);
  Separator2 = makeseparator(this, 20, 53, 940, 1);
  Separator3 = makeseparator(this, 20, 418, 940, 8);
  Label1 = makelabel(this,
                     "Note: Split Transactions can be created for tax-free transactions only. When "
                     "a Split Transaction is saved, the program creates a separate transaction for "
                     "each item entered. These entered items are exactly as if each item were "
                     "entered separately.",
                     20, 438, 788, 52);
  Label1->setWordWrap(true);
  MonthYearCanvas = entry::makebanner(this, 747, 9, 213, 32);
  Label2 = makelabel(this, "Item#1:", 20, 187, 48, 20);
  Label3 = makelabel(this, "Item#2:", 20, 220, 48, 20);
  Label4 = makelabel(this, "Item#3:", 20, 252, 48, 20);
  Label5 = makelabel(this, "Item#4:", 20, 284, 48, 20);
  // The starting text is the sum of four empty rows. It stands until an amount field changes or
  // loses the focus, since opening the dialog does not call calcitemtotal.
  TotalAmountText = makelabel(this, "0.00", 847, 317, 113, 20);
  TotalAmountText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Separator4 = makeseparator(this, 20, 134, 940, 8);
  CommentCombo1 = makecombo(this, 80, 185, 428, 20, nullptr);
  CommentCombo2 = makecombo(this, 80, 219, 428, 20, nullptr);
  CommentCombo3 = makecombo(this, 80, 251, 428, 20, nullptr);
}

// Carries on where _CreateControls0 stops, between the third and the fourth item comment. The
// controls of rows 2 to 4 are therefore spread over both methods, and neither of them alone leaves
// a complete row set for bindcontrols.
void EnterSplitWindow::_CreateControls1() {
  using namespace entry;
  CommentCombo4 = makecombo(this, 80, 284, 428, 20, nullptr);
  Label7 = makelabel(this, "Individual Item Comments:", 80, 154, 235, 20);
  AccountNumText2 = makefield(this, 532, 219, 75, 22, kNoLength, Qt::AlignLeft, nullptr);
  AccountNumText3 = makefield(this, 532, 251, 75, 22, kNoLength, Qt::AlignLeft, nullptr);
  AccountNumText4 = makefield(this, 532, 283, 75, 22, kNoLength, Qt::AlignLeft, nullptr);
  AccountNameText2 = makelabel(this, "", 619, 220, 218, 20);
  AccountNameText3 = makelabel(this, "", 619, 252, 218, 20);
  AccountNameText4 = makelabel(this, "", 619, 284, 218, 20);
  AmountText2 = makefield(this, 847, 218, 113, 22, kNoLength, Qt::AlignRight, nullptr);
  AmountText3 = makefield(this, 847, 251, 113, 22, kNoLength, Qt::AlignRight, nullptr);
  AmountText4 = makefield(this, 847, 283, 113, 22, kNoLength, Qt::AlignRight, nullptr);
  Label8 = makelabel(this, "The sum of all items should match your receipt --->", 520, 317, 324, 20);
}

// Fills the four row arrays first, because itemcomment(n), itemaccount(n), itemaccountname(n) and
// itemamount(n) read from them. Row n sits at index n - 1, so Item#1 is index 0. After that it
// attaches the handlers; those of a row capture n by value, which is how one method can serve four
// fields.
void EnterSplitWindow::bindcontrols() {
  comments_ = {CommentCombo1, CommentCombo2, CommentCombo3, CommentCombo4};
  accounts_ = {AccountNumText1, AccountNumText2, AccountNumText3, AccountNumText4};
  names_ = {AccountNameText1, AccountNameText2, AccountNameText3, AccountNameText4};
  amounts_ = {AmountText1, AmountText2, AmountText3, AmountText4};
  const std::array<QLabel*, 4> captions{Label2, Label3, Label4, Label5};

  // Has to exist before the first onFocus or onKey below. The destructor deletes it by hand, ahead
  // of the fields that Qt takes down with the dialog.
  events_ = new entry::FieldEvents(this);
  connect(CancelButton, &QPushButton::clicked, this, &EnterSplitWindow::CancelButton_Action);
  connect(SaveButton, &QPushButton::clicked, this, &EnterSplitWindow::SaveButton_Action);
  events_->onFocus(DayText, [this] { DayText_GotFocus(); }, [this] { DayText_LostFocus(); });
  events_->onFocus(CommentCombo, [this] { CommentCombo_GotFocus(); },
                   [this] { CommentCombo_LostFocus(); });
  windows::setfieldkind(CommentCombo, CXM::FieldKind::Text, int(entry::kCommentLimit));
  oldcommenttext[0] = new windows::KeptText(CommentCombo->lineEdit());
  // The kept text is made before this connection because CommentCombo_TextChanged dereferences it,
  // and the first change may come as early as the filling of the list.
  connect(CommentCombo, &QComboBox::editTextChanged, this, [this] { CommentCombo_TextChanged(); });
  events_->onFocus(CheckNumCombo, [this] { CheckNumCombo_GotFocus(); },
                   [this] { CheckNumCombo_LostFocus(); });
  windows::setfieldkind(CheckNumCombo, CXM::FieldKind::Text, int(entry::kCheckNumLimit));
  oldchecknumtext = new windows::KeptText(CheckNumCombo->lineEdit());
  connect(CheckNumCombo, &QComboBox::editTextChanged, this, [this] { CheckNumCombo_TextChanged(); });
  Label8->setBuddy(TotalAmountText);

  for (int n = 1; n <= 4; ++n) {
    // The caption, colon included, begins the accessible names of the row's fields, so the account
    // field of row 2 is announced as "Item#2: Account#". Without this the four fields of a column
    // would have nothing to tell them apart, since they are made with no label of their own.
    QString item = captions[size_t(n - 1)]->text();  // "Item#1:"
    captions[size_t(n - 1)]->setBuddy(itemcomment(n));
    itemcomment(n)->setAccessibleName(item + " Comment");
    // An editable combo box contains a separate line edit with an accessible name of its own, so
    // both are given the same one.
    itemcomment(n)->lineEdit()->setAccessibleName(item + " Comment");
    itemaccount(n)->setAccessibleName(item + " Account#");
    itemaccountname(n)->setAccessibleDescription(item + " Account Name");
    itemamount(n)->setAccessibleName(item + " Item Amount");

    events_->onFocus(itemcomment(n), [this, n] { ItemComment_GotFocus(n); },
                     [this, n] { ItemComment_LostFocus(n); });
    windows::setfieldkind(itemcomment(n), CXM::FieldKind::Text, int(entry::kCommentLimit));
    // Slot 0 belongs to the shared comment, so here the row number is the index itself, unlike
    // oldamounttext and the row arrays, which use n - 1.
    oldcommenttext[size_t(n)] = new windows::KeptText(itemcomment(n)->lineEdit());
    connect(itemcomment(n), &QComboBox::editTextChanged, this, [this, n] { ItemComment_TextChanged(n); });
    windows::makefigurefield(itemaccount(n), CXM::FieldKind::AccountNumber, 2);
    events_->onFocus(itemaccount(n), [this, n] { AccountNumText_GotFocus(n); },
                     [this, n] { AccountNumText_LostFocus(n); });
    connect(itemaccount(n), &QLineEdit::textChanged, this, [this, n] { AccountNumText_TextChange(n); });
    // The handler's result tells whether the key was used up. False leaves it to the field, so
    // digits are typed as usual while a letter can open the account choice.
    events_->onKey(itemaccount(n),
                   [this, n](QKeyEvent* e) { return AccountNumText_KeyDown(n, entry::accountkeytext(e)); },
                   entry::isctrlletter);
    events_->onFocus(itemamount(n), [this, n] { AmountText_GotFocus(n); },
                     [this, n] { AmountText_LostFocus(n); });
    windows::makefigurefield(itemamount(n), CXM::FieldKind::ItemAmount);
    oldamounttext[size_t(n - 1)] = new windows::KeptText(itemamount(n));
    connect(itemamount(n), &QLineEdit::textChanged, this, [this, n] { AmountText_TextChange(n); });
  }

  // The designed focus order: the payment, then each item in turn.
  entry::settaborder({CancelButton, SaveButton, DayText, CommentCombo, CheckNumCombo,
                        CommentCombo1, AccountNumText1, AmountText1, CommentCombo2, AccountNumText2,
                        AmountText2, CommentCombo3, AccountNumText3, AmountText3, CommentCombo4,
                        AccountNumText4, AmountText4});
}

// ---- Opening, closing, cancelling -------------------------------------------

void EnterSplitWindow::Event_Open() {
  // The -1 says that no existing entry is being modified, so it is the month that counts here.
  // SaveButton_Action hands the value to entry::stillthere before it writes.
  opened_ = entry::openedon(-1);
  platform::DateTime today = platform::clock().now();
  MonthYearCanvas->update();
  entry::namebanner(MonthYearCanvas);
  DayText->setText(entry::fromutf8(entry::defaultdaytext(today.day)));
  // A preference decides where typing starts. When it is the day, the proposed day is selected as
  // well, so that typing replaces it instead of adding to it.
  if (CXM::ps.startoncomment()) {
    CommentCombo->setFocus();
  } else {
    DayText->setFocus();
    DayText->selectAll();
  }
}


// Closes without posting anything; the one call that writes entries is in SaveButton_Action.
void EnterSplitWindow::CancelButton_Action() { reject(); }

void EnterSplitWindow::SaveButton_Open() { SaveButton->setEnabled(true); }

// ---- Day and amounts --------------------------------------------------------

void EnterSplitWindow::DayText_GotFocus() { HintText->setText(kDayHint); }
void EnterSplitWindow::DayText_LostFocus() { HintText->clear(); }

void EnterSplitWindow::AmountText_GotFocus(int) { HintText->setText(kAmountHint); }

void EnterSplitWindow::AmountText_LostFocus(int) {
  HintText->clear();
  calcitemtotal();
}

// Any text may stand while it is typed, as a paste keeps it; its form, up to
// six digits before the point, is judged whole.
void EnterSplitWindow::AmountText_TextChange(int n) {
  // Records the new text without judging it. A half-typed figure such as "-" may stand, and it is
  // the total that shows whether the reader can count it.
  oldamounttext[size_t(n - 1)]->keep();
  // The sum follows every key, as the entry dialog's running total does.
  calcitemtotal();
}

// Takes the texts of all four rows as they are now, with row n at out[n - 1]. Empty rows are kept
// as empty strings rather than dropped, so that a position still tells which row it came from.
entry::SplitItems EnterSplitWindow::items() const {
  entry::SplitItems out;
  for (int n = 1; n <= 4; ++n)
    out[size_t(n - 1)] = {utf8(itemcomment(n)->currentText()), utf8(itemaccount(n)->text()),
                          utf8(itemamount(n)->text())};
  return out;
}

// Works from one snapshot, so the total and the reason beside it speak of the same texts. The
// reason is written on every call, as tool tip and as accessible description, so that one from an
// earlier figure does not outlast it.
void EnterSplitWindow::calcitemtotal() {
  // While an item holds a figure the reader refuses: "no total", and why beside it.
  const entry::SplitItems now = items();
  TotalAmountText->setText(fromutf8(entry::splittotal(now)));
  const QString why = fromutf8(entry::splituncountedwhy(now));
  TotalAmountText->setToolTip(why);
  TotalAmountText->setAccessibleDescription(why);
}

// ---- Accounts -----------------------------------------------------------------

void EnterSplitWindow::AccountNumText_GotFocus(int) { HintText->setText(kAccountHint); }
void EnterSplitWindow::AccountNumText_LostFocus(int) { HintText->clear(); }

// Runs on every change, also those made by setText. While "12" is typed the name is looked up for
// 1 and then again for 12; a number that is no account leaves the name blank.
void EnterSplitWindow::AccountNumText_TextChange(int n) {
  int64_t x = entry::textinteger(utf8(itemaccount(n)->text()));
  itemaccountname(n)->setText(CXM::isaccount(x) ? fromutf8(entry::accountname(x)) : QString());
}

// Offers the key to entry::chooseaccountfor, which has three answers. No value means that the key
// is not one for choosing, and the field gets it. Zero means that no account was picked. Any other
// value is the account to enter. The number and the name are saved beforehand so that the second
// case can put them back.
bool EnterSplitWindow::AccountNumText_KeyDown(int n, const QString& key) {
  QString name = itemaccountname(n)->text(), number = itemaccount(n)->text();
  auto chosen = entry::chooseaccountfor(key);
  if (!chosen) return false;
  if (*chosen != 0) {
    itemaccount(n)->setText(QString::number(*chosen));
    itemaccountname(n)->setText(fromutf8(entry::accountname(*chosen)));
    // With an account chosen the row lacks its amount, so the focus goes there, with the old
    // figure selected for typing over.
    itemamount(n)->setFocus(Qt::OtherFocusReason);
    itemamount(n)->selectAll();
  } else {
    // The number goes back first. Its change handler writes the name label, so the saved name has
    // to be set after it in order to stand.
    itemaccount(n)->setText(number);
    itemaccountname(n)->setText(name);
  }
  // Holds for a picked account and for a declined choice alike: the letter has been used and must
  // not also land in the account field.
  return true;
}

// ---- Comments and payment type ----------------------------------------------

void EnterSplitWindow::CommentCombo_Open() { redocommentcombo(); }

// Reads the remembered comments once and puts the same list into the shared combo box and the four
// item ones, so a single call brings all five up to date.
void EnterSplitWindow::redocommentcombo() {
  std::vector<std::string> rows = entry::sortedrememberedcomments();
  entry::fillcombo(CommentCombo, rows);
  for (int n = 1; n <= 4; ++n) entry::fillcombo(itemcomment(n), rows);
}

void EnterSplitWindow::CheckNumCombo_Open() {
  entry::fillcombo(CheckNumCombo, entry::sortedrememberedpaymenttypes());
}

void EnterSplitWindow::CommentCombo_GotFocus() { HintText->setText(kCommentHint); }

// The rows take whatever the shared comment holds at this moment, empty included, in place of what
// they held. Both kinds of field have the limit kCommentLimit, so a text that fits the first fits
// the others too.
void EnterSplitWindow::CommentCombo_LostFocus() {
  HintText->clear();
  QString shared = CommentCombo->currentText();
  for (int n = 1; n <= 4; ++n) itemcomment(n)->setEditText(shared);
}

void EnterSplitWindow::CommentCombo_TextChanged() {
  entry::lengthfilter(CommentCombo, entry::kCommentLimit, *oldcommenttext[0]);
}

void EnterSplitWindow::ItemComment_GotFocus(int) {
  // The shared comment copied in is selected when the field is reached with
  // Tab, so that typing replaces it; End (or a click) keeps it and adds after.
  HintText->setText(kItemCommentHint);
}

void EnterSplitWindow::ItemComment_LostFocus(int) { HintText->clear(); }

// The index is n, not n - 1, because slot 0 holds the shared comment's kept text.
void EnterSplitWindow::ItemComment_TextChanged(int n) {
  entry::lengthfilter(itemcomment(n), entry::kCommentLimit, *oldcommenttext[size_t(n)]);
}

void EnterSplitWindow::CheckNumCombo_GotFocus() { HintText->setText(kCheckNumHint); }
void EnterSplitWindow::CheckNumCombo_LostFocus() { HintText->clear(); }

void EnterSplitWindow::CheckNumCombo_TextChanged() {
  entry::lengthfilter(CheckNumCombo, entry::kCheckNumLimit, *oldchecknumtext);
}

// ---- Save -------------------------------------------------------------------

void EnterSplitWindow::SaveButton_Action() {
  // Read once: the copy that is checked below is the copy that is posted.
  entry::SplitItems split = items();
  if (auto refusal = entry::checksplit(utf8(DayText->text()), split)) {
    // Stays null when the refusal concerns no single field; the focus step below then does
    // nothing. Rows in a refusal are counted from 1, as itemaccount and itemamount expect.
    QLineEdit* field = nullptr;
    switch (refusal->field) {
      case entry::SplitField::Day: field = DayText; break;
      case entry::SplitField::Account: field = itemaccount(refusal->item); break;
      case entry::SplitField::Amount: field = itemamount(refusal->item); break;
      case entry::SplitField::None: break;
    }
    // Runs exactly once for a refusal, either before the message or after it. The refusal chooses
    // which through focusfirst, and chooses through select whether the text is marked for typing
    // over.
    auto focus = [&] {
      if (!field) return;
      field->setFocus(Qt::OtherFocusReason);
      if (refusal->select) field->selectAll();
    };
    if (refusal->focusfirst) focus();
    if (refusal->beepfirst) platform::beep();
    platform::dialogs().message(refusal->message);
    if (!refusal->focusfirst) focus();
    windows::saywhyrefused(field);
    return;
  }
  // Another month shown meanwhile: nothing is written.
  if (!entry::stillthere(opened_)) {
    // The dialog stays open with its texts, and the reason is shown at the Save button, since no
    // field is to blame.
    platform::beep();
    windows::signrefusal(SaveButton, QString::fromUtf8(entry::goneword(opened_)));
    return;
  }
  // The entries are in the month whether or not the save succeeded: the
  // dialog closes either way.  Items that would make a total too large are
  // taken back; the dialog stays open for the amounts to be changed.
  // The dialog gives the keyboard back before the write: keys typed ahead
  // go to the window they were typed for.
  const auto around = [this](const std::function<CXM::Result()>& write) {
    return windows::writewithkeyboardgivenback(this, write);
  };
  const CXM::Result saved =
      entry::postsplit(utf8(DayText->text()), utf8(CheckNumCombo->currentText()), split, around).saved;
  // Leaves before accept(), so the rows are still there for the amounts to be changed and Save
  // pressed again.
  if (saved.refused()) return;
  CXM::alreadytold(saved);
  accept();
}
