/*
 * Lets the user compose a check in line edits, with a preview drawn from their present contents,
 * and print it, save it as a template or browse saved ones. The inum index ties the parts
 * together: it names the template shown, and the fields, the arrow buttons and Delete follow it.
 * Browsing runs through recall, which settles typed work before fillcheckfields replaces it. After
 * the stored templates change, both the buttons and the pop-up have to be refreshed. The keep
 * calls mark the points at which the contents count as settled.
 */
#include "windows/checks/check_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>

#include "checks/checklayout.h"
#include "checks/checkprinting.h"
#include "checks/checktemplates.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "document/result.h"
#include "resources/resources.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/kept_text.h"
#include "windows/shared/refusal_sign.h"
#include "windows/shared/close_guard.h"

namespace {

// The one open window, or null. instance sets it; closeEvent and the destructor clear it.
CheckWindow* gInstance = nullptr;

constexpr int kDesignedWidth = 1000;
constexpr int kDesignedHeight = 700;

QString toQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

const char* CheckWindow::purchasechecksaddress = nullptr;

CheckWindow* CheckWindow::instance() {
  // The pointer is assigned after the constructor has returned, so existing still gives null while
  // the window is being built and filled. Code called from the constructor must not rely on either
  // function to find this window.
  if (!gInstance) gInstance = new CheckWindow;
  return gInstance;
}

CheckWindow* CheckWindow::existing() { return gInstance; }

CheckWindow::CheckWindow()
    : QMainWindow(nullptr), TypedForm(checks::kCloseTypedQuestion, checks::kRecallTypedQuestion) {
  windows::deleteonclose(this);
  // No maximize button is asked for, in keeping with the fixed size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("Check Printer Window"));
  auto* content = new QWidget(this);
  auto* layout = new windows::AnchorLayout(content, QSize(kDesignedWidth, kDesignedHeight),
                                           QSize(kDesignedWidth, kDesignedHeight));
  setCentralWidget(content);
  // The window keeps its designed size; the program's menu bar, which the
  // launcher adds, stands above the content.
  content->setFixedSize(kDesignedWidth, kDesignedHeight);
  // The local variable named layout hides the member function, hence the qualified call.
  // SetFixedSize makes the window follow its layout's size hint, so it can make room for a menu
  // bar yet cannot be resized by the user.
  QMainWindow::layout()->setSizeConstraint(QLayout::SetFixedSize);

  using namespace windows;
  // Gives a control its object name, by which findChild can find it, and pins it to the top left
  // at the given rectangle.
  auto place = [&](QWidget* w, const char* name, QRect r) {
    w->setObjectName(QString::fromLatin1(name));
    layout->addAnchored(w, r, AnchorLeft | AnchorTop);
  };
  auto label = [&](const char* name, const char* text, QRect r) {
    auto* l = new QLabel(QString::fromUtf8(text), content);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    place(l, name, r);
    return l;
  };
  // A maxLength of 0 leaves QLineEdit's own default limit in place; the amount field uses this
  // because its length is held elsewhere.
  auto field = [&](const char* name, QRect r, int maxLength) {
    auto* f = new QLineEdit(content);
    if (maxLength > 0) f->setMaxLength(maxLength);
    place(f, name, r);
    return f;
  };
  auto button = [&](const char* name, const char* caption, QRect r) {
    auto* b = new QPushButton(QString::fromUtf8(caption), content);
    b->setAutoDefault(false);
    place(b, name, r);
    return b;
  };

  // The controls, in the order of creation.
  auto* StaticText1 = label(
      "StaticText1",
      "Task: Configure and Print a Check on pre-purchased customized check forms. See the Check "
      "Printer category in Vazoduzaz Ave's built-in Help Window for more detailed information on "
      "this dialog. Note: At present, printed checks are compatible with USA and Canadian banks. "
      "To purchase checks immediately compatible with Vazoduzaz Ave, click the button below.",
      {102, 14, 874, 70});
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  DateText_ = field("DateText", {78, 387, 163, 22}, 23);
  const char* addressNames[] = {"AddressLine1Text", "AddressLine2Text", "AddressLine3Text",
                                "AddressLine4Text"};
  const int addressTops[] = {518, 549, 581, 613};
  // The first three address lines take 35 characters and the last takes 39.
  for (int i = 0; i < 4; ++i)
    AddressLineText_[size_t(i)] = field(addressNames[i], {179, addressTops[i], 314, 22}, i == 3 ? 39 : 35);
  auto* StaticText3 = label("StaticText3", "Amount:", {20, 455, 77, 20});
  // The amount filter holds the field to 10 characters: a longer text,
  // typed or pasted, is refused whole rather than cut.
  AmountText_ = field("AmountText", {109, 453, 132, 22}, 0);
  AmountText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  windows::setfieldkind(AmountText_, CXM::FieldKind::PlainAmount, checks::kAmountLength);
  UseTodayButton_ = button("UseTodayButton", "T", {253, 387, 30, 20});
  UseTodayButton_->setToolTip(QStringLiteral(
      "Click here to automatically insert Today's date into the \"Date\" data field."));
  // The captions are signs: assistive technology names what they do.
  UseTodayButton_->setAccessibleName(QStringLiteral("Insert today's date"));
  UseTodayButton_->setAccessibleDescription(UseTodayButton_->toolTip());
  PrintButton_ = button("PrintButton", "Print...", {560, 660, 132, 20});
  // Outside a QDialog the default flag affects just the button's look; keyPressEvent is what makes
  // Return print.
  PrintButton_->setDefault(true);
  CancelButton_ = button("CancelButton", "Close", {848, 660, 132, 20});
  label("StaticText5", "Review saved checks:", {20, 660, 170, 20});
  LeftButton_ = button("LeftButton", "<==", {202, 660, 60, 20});
  LeftButton_->setAccessibleName(QStringLiteral("Newer saved check"));
  RightButton_ = button("RightButton", "==>", {274, 660, 60, 20});
  RightButton_->setAccessibleName(QStringLiteral("Older saved check"));
  DeleteButton_ = button("DeleteButton", "Delete...", {346, 660, 80, 20});
  auto* Separator1 = new QFrame(content);
  Separator1->setFrameShape(QFrame::HLine);
  Separator1->setFrameShadow(QFrame::Sunken);
  place(Separator1, "Separator1", {20, 647, 960, 1});
  SaveButton_ = button("SaveButton", "Save as Template", {704, 660, 132, 20});
  auto* icon = new windows::CanvasWidget(content);
  icon->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });
  Canvas1_ = icon;
  Canvas1_->setAccessibleName(QStringLiteral("Check Printer"));
  place(Canvas1_, "Canvas1", {20, 14, 70, 70});
  auto* Label1 = label("Label1", "Date:", {20, 388, 46, 20});
  auto* Label3 = label("Label3", "Name/Address Line1:", {20, 519, 147, 20});
  auto* Label4 = label("Label4", "Address Line2:", {20, 551, 132, 20});
  auto* Label5 = label("Label5", "Address Line3:", {20, 583, 132, 20});
  auto* Label6 = label("Label6", "Address Line4:", {20, 615, 132, 20});
  PayeeText_ = field("PayeeText", {164, 420, 314, 22}, 35);
  auto* Label8 = label("Label8", "Pay to the order of:", {20, 421, 132, 20});
  PrintAddressCheckBox_ =
      new QCheckBox(QStringLiteral("Print Address Lines On Check (for use with check envelopes)"), content);
  place(PrintAddressCheckBox_, "PrintAddressCheckBox", {20, 487, 458, 20});
  PurchaseChecksButton_ = button("PurchaseChecksButton", "Purchase Checks (web)...", {740, 96, 240, 20});
  auto* preview = new windows::CanvasWidget(content);
  preview->setPaintHandler([this](platform::Graphics& g) { CheckCanvas_Paint(g); });
  preview->setPaperFaces(true);  // the check's font as it prints
  CheckCanvas_ = preview;
  CheckCanvas_->setAccessibleName(QStringLiteral("Check preview"));
  place(CheckCanvas_, "CheckCanvas", {20, 96, 676, 258});
  ChoosePopupMenu_ = new windows::CommandPopup(content);
  ChoosePopupMenu_->setAccessibleDescription(QStringLiteral("Choose a saved check"));
  place(ChoosePopupMenu_, "ChoosePopupMenu", {438, 659, 94, 20});
  InkSaverCheckBox_ =
      new QCheckBox(QStringLiteral("Ink Saver (Print Check Stubs 2 and 3 as Text-Only)"), content);
  place(InkSaverCheckBox_, "InkSaverCheckBox", {560, 614, 420, 20});

  // Labels name the fields beside them.
  Label1->setBuddy(DateText_);
  Label8->setBuddy(PayeeText_);
  StaticText3->setBuddy(AmountText_);
  Label3->setBuddy(AddressLineText_[0]);
  Label4->setBuddy(AddressLineText_[1]);
  Label5->setBuddy(AddressLineText_[2]);
  Label6->setBuddy(AddressLineText_[3]);

  // The tab order.
  QWidget* order[] = {DateText_,           UseTodayButton_,       PayeeText_,
                      AmountText_,         PrintAddressCheckBox_, AddressLineText_[0],
                      AddressLineText_[1], AddressLineText_[2],   AddressLineText_[3],
                      LeftButton_,         RightButton_,          DeleteButton_,
                      PrintButton_,        SaveButton_,           CancelButton_,
                      PurchaseChecksButton_, ChoosePopupMenu_,    InkSaverCheckBox_};
  // setTabOrder links two widgets at a time, so the loop starts at 1 and chains each control to
  // the one before it. A new control belongs in the array at its place in the sequence.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Handlers.
  for (QLineEdit* f : {DateText_, PayeeText_, AddressLineText_[0], AddressLineText_[1],
                       AddressLineText_[2], AddressLineText_[3]})
    connect(f, &QLineEdit::textChanged, this, &CheckWindow::repaintpreview);
  // This must exist before the amount first changes, because AmountText_TextChange uses it without
  // a null test and Event_Open below already sets the amount. The amount is absent from the loop
  // above since its own handler repaints the preview.
  amountkept_ = new windows::KeptText(AmountText_);
  connect(AmountText_, &QLineEdit::textChanged, this, &CheckWindow::AmountText_TextChange);
  connect(PrintAddressCheckBox_, &QCheckBox::toggled, this, &CheckWindow::repaintpreview);
  connect(UseTodayButton_, &QPushButton::clicked, this, &CheckWindow::UseTodayButton_Action);
  connect(PrintButton_, &QPushButton::clicked, this, &CheckWindow::PrintButton_Action);
  connect(CancelButton_, &QPushButton::clicked, this, &CheckWindow::CancelButton_Action);
  connect(LeftButton_, &QPushButton::clicked, this, &CheckWindow::LeftButton_Action);
  connect(RightButton_, &QPushButton::clicked, this, &CheckWindow::RightButton_Action);
  connect(DeleteButton_, &QPushButton::clicked, this, &CheckWindow::DeleteButton_Action);
  connect(SaveButton_, &QPushButton::clicked, this, &CheckWindow::SaveButton_Action);
  connect(PurchaseChecksButton_, &QPushButton::clicked, this,
          &CheckWindow::PurchaseChecksButton_Action);
  connect(ChoosePopupMenu_, &windows::CommandPopup::picked, this,
          &CheckWindow::ChoosePopupMenu_Change);

  // Filling comes last: setting the texts fires the handlers connected above, which need the
  // controls, the filter and the preview to be there.
  Event_Open();
  DateText_->setFocus();
  DateText_->selectAll();
}

CheckWindow::~CheckWindow() {
  // The comparison matters because closeEvent clears the pointer before this object is gone. If a
  // new window has been opened in the meantime, destroying the old one must not clear the new
  // one's pointer.
  if (gInstance == this) gInstance = nullptr;
}

void CheckWindow::Event_Open() {
  // Index 0 is the newest template. The fields, inum and the buttons are brought into step in
  // turn, as the button states are worked out from inum.
  fillcheckfields(0);
  inum = 0;
  highlightcheckbuttons();
  InitChooseCheckMenu();
  InkSaverCheckBox_->setChecked(CXM::ps.inksaver());
}

// Takes a snapshot of the fields as plain text, the amount included, with no conversion or
// checking. The ink saver box is left out, so it does not become part of a template and is handed
// to printing separately.
checks::CheckData CheckWindow::fields() const {
  checks::CheckData c;
  c.date = DateText_->text().toStdString();
  c.payee = PayeeText_->text().toStdString();
  c.printaddresslines = PrintAddressCheckBox_->isChecked();
  for (size_t i = 0; i < 4; ++i) c.address[i] = AddressLineText_[i]->text().toStdString();
  c.amount = AmountText_->text().toStdString();
  return c;
}

// update just schedules a paint, so the several changes made while a template is filled in can end
// in one redraw.
void CheckWindow::repaintpreview() { CheckCanvas_->update(); }

void CheckWindow::AmountText_TextChange() {
  // The filter beeps at a refused text; the field then shows the last
  // accepted one (the text the filter gives back) as it was.
  const bool kept = windows::keepsanyway(AmountText_, toQ(amountfilter_.oldamounttext()), AmountText_->text());
  // The kept flag is worked out before the filter runs, while oldamounttext still gives the text
  // accepted earlier. An accepted text is remembered in amountkept_ and a refused one is replaced
  // from it; the repaint follows in both cases so that the preview shows the text that stands.
  if (amountfilter_.filter(AmountText_->text().toStdString(), kept).accepted)
    amountkept_->keep();
  else
    amountkept_->putback();
  repaintpreview();
}

// setText fires textChanged, so the preview follows without a call here.
void CheckWindow::UseTodayButton_Action() { DateText_->setText(toQ(checks::todaytext())); }

void CheckWindow::PrintButton_Action() {
  // One snapshot is both printed and marked as kept, so what is recorded is the check that went to
  // the printer and not a later reading of the fields.
  const checks::CheckData check = fields();
  const auto outcome = checks::printcheck(check, InkSaverCheckBox_->isChecked(), res::checkdemo());
  if (outcome == checks::PrintOutcome::Printed) keep(check);  // a check on paper counts as kept
  // The amount is selected so that it can be retyped at once. Other outcomes leave the fields and
  // the focus alone.
  if (outcome == checks::PrintOutcome::OutOfRange) {
    AmountText_->setFocus();
    AmountText_->selectAll();
  }
}

// Going through close leads to closeEvent, so this button asks about typed work just as the title
// bar's button does.
void CheckWindow::CancelButton_Action() { close(); }

void CheckWindow::LeftButton_Action() {
  if (inum <= 0) return;
  recall(inum - 1);
}

void CheckWindow::RightButton_Action() {
  // With three templates the last index is 2, so at inum 2 this returns. With no templates the
  // limit is -1 and inum 0 returns as well.
  if (inum >= templatecount() - 1) return;
  recall(inum + 1);
}

void CheckWindow::recall(int64_t index) {
  // An empty result means the recall is off, and the fields and inum stay as they were. Otherwise
  // the returned index is used in place of the argument, so that an index changed while typed work
  // was being settled is followed.
  const auto shown = settleforrecall(index);
  if (!shown) return;
  inum = *shown;
  fillcheckfields(inum);
  highlightcheckbuttons();
}

int64_t CheckWindow::templatecount() const { return checks::numtemplates(CXM::doc::mydf); }

// Call this after a template has been stored and inum set: the first call reads inum, and the
// second rebuilds the pop-up from the document.
void CheckWindow::followstore() {
  highlightcheckbuttons();
  InitChooseCheckMenu();
}

CXM::Result CheckWindow::storetemplate() {
  const CXM::Result saved = checks::savecheckastemplate(fields());
  // The saved check is now the newest template, so inum moves to 0 before the buttons are worked
  // out. The steps from here on run whether or not the save succeeded; the caller learns of a
  // failure from the returned result.
  inum = 0;
  followstore();
  keep();
  return saved;
}

void CheckWindow::SaveButton_Action() {
  // A failed save has told the user; the template stays in the document.
  if (!CXM::failed(storetemplate())) platform::dialogs().message(checks::kSavedMessage);
}

void CheckWindow::DeleteButton_Action() {
  // On false the window is left untouched. After a deletion the fields are refilled from inum,
  // replacing what was typed, and the buttons and pop-up are rebuilt because the number of
  // templates has changed.
  if (!checks::askanddeletetemplate(inum, typed())) return;
  fillcheckfields(inum);
  highlightcheckbuttons();
  InitChooseCheckMenu();
}

void CheckWindow::PurchaseChecksButton_Action() {
  // The null test comes first, so with no address set the browser is not called and the user just
  // hears a beep.
  if (!purchasechecksaddress || !platform::webBrowser().openWebPage(purchasechecksaddress))
    platform::beep();
}

// The pop-up shows its header again by itself.
void CheckWindow::ChoosePopupMenu_Change(int row) {
  // Row 0 is the header, so rows are one ahead of template indexes. With three templates, rows 1
  // to 3 are taken and row 3 recalls index 2.
  if (row < 1 || row > templatecount()) return;
  recall(row - 1);
}

// Leaves inum alone, so callers must set it to match. The setText calls run the same handlers as
// typing, which sends the amount through its filter; keep therefore comes last, when the fields
// have their final contents.
void CheckWindow::fillcheckfields(int64_t i) {
  const checks::CheckData c = checks::gettemplate(CXM::doc::mydf, i);
  DateText_->setText(toQ(c.date));
  PayeeText_->setText(toQ(c.payee));
  PrintAddressCheckBox_->setChecked(c.printaddresslines);
  for (size_t k = 0; k < 4; ++k) AddressLineText_[k]->setText(toQ(c.address[k]));
  AmountText_->setText(toQ(c.amount));
  repaintpreview();
  keep();  // as the fields show it
}

// Needs a current inum, and has to be called again whenever inum or the number of templates
// changes.
void CheckWindow::highlightcheckbuttons() {
  const checks::TemplateButtons b = checks::templatebuttons(CXM::doc::mydf, inum);
  RightButton_->setEnabled(b.right);
  LeftButton_->setEnabled(b.left);
  DeleteButton_->setEnabled(b.del);
}

void CheckWindow::InitChooseCheckMenu() {
  ChoosePopupMenu_->clear();
  for (const std::string& row : checks::choosemenurows(CXM::doc::mydf)) ChoosePopupMenu_->addItem(toQ(row));
  // Goes back to the header row after the refill, so that no template appears to be chosen.
  ChoosePopupMenu_->setCurrentIndex(0);
}

void CheckWindow::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::zor_cp(), g.width(), g.height());
  CXM::setblackcolor(g);
}

void CheckWindow::CheckCanvas_Paint(platform::Graphics& g) {
  // Reads the fields afresh at each paint, so unsaved typing shows in the preview.
  checks::drawcheckpreview(g, fields(), res::checkpic());
}

void CheckWindow::keyPressEvent(QKeyEvent* event) {
  // Return presses "Print..." from any field; Escape does nothing.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier)) {
    // The keypad's Enter carries KeypadModifier, which the test above lets through, while
    // Ctrl+Return and the like go on to the base class. Using click keeps this on the same path as
    // the mouse and does nothing if the button is disabled.
    PrintButton_->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void CheckWindow::closeEvent(QCloseEvent* event) {
  // keepsopen has to be asked before gInstance is cleared: a window that stays open must remain
  // the one that instance returns.
  if (keepsopen()) {  // for typed work
    event->ignore();
    return;
  }
  if (gInstance == this) gInstance = nullptr;  // the next opening builds a fresh window
  event->accept();
}

