/*
 * Builds the invoice form as a fixed-size window and carries text between its line edits and the
 * rule functions in namespace invoice, which work on an InvoiceForm copy or on the open document,
 * CXM::doc::mydf. The constructor creates the controls from a table of places, then Event_Open
 * fills them from template 0. Browsing and the Choose menu both go through recall, which settles
 * typed work before the fields are overwritten. The member inum says which template is shown, and
 * the browse buttons are worked out from it, so they are refreshed after it changes. Calls to
 * keep() mark the text that later counts as not typed.
 */
#include "windows/invoice/invoice_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/drawing.h"
#include "invoice/layout.h"
#include "invoice/printtext.h"
#include "invoice/quickcommands.h"
#include "invoice/templates.h"
#include "ledger/book.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/views.h"
#include "resources/resources.h"
#include "shell/launchers.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/close_guard.h"

namespace {

// Set by instance() once the constructor has returned, so existing() still gives nullptr while the
// window is being built. Cleared when a close is accepted, and by the destructor.
InvoiceWindow* gInstance = nullptr;

constexpr int kWidth = 1000;
constexpr int kHeight = 740;

using namespace invoice;

// Where each text field of the form stands, its place in the tab order, and
// the name assistive technology reads for it.
struct FieldPlace {
  FormField field;
  int left, top, width, tab;
  const char* accessible;
};

// The description and the amount of a line share one top, 27 or 28 pixels below the line before.
// If kFormLines grew without new values here, the added rows would silently get top 0.
constexpr int kRowTops[kFormLines] = {289, 316, 344, 371, 398, 425, 452, 479, 506, 533, 560, 587, 614};

// Lists the 26 single fields and then the 13 pairs of description and amount, 52 in all. Every
// FormField needs an entry, because a field left out would stay nullptr in fields_ and form()
// reads them all. The order of the entries is free: the constructor stores by the field value and
// sorts by the tab number.
std::vector<FieldPlace> fieldplaces() {
  std::vector<FieldPlace> v = {
      {DocumentTypeText, 817, 14, 163, 4, "Document Type:"},
      {DateTitleText, 666, 42, 98, 6, "Date caption"},
      {InvoiceNumberTitleText, 666, 70, 98, 10, "Number caption"},
      {CustomerNumberTitleText, 666, 98, 139, 13, "Customer number caption"},
      {SalespersonTitleText, 20, 125, 92, 15, "Salesperson caption"},
      {ShippedViaTitleText, 291, 125, 92, 17, "Shipped via caption"},
      {TermsTitleText, 562, 125, 92, 19, "Terms caption"},
      {BillToTitleText, 20, 153, 92, 21, "Bill To caption"},
      {ShipToTitleText, 562, 153, 92, 23, "Ship To caption"},
      {DateText, 817, 42, 163, 8, "Date"},
      {InvoiceNumberText, 817, 70, 163, 12, "Number"},
      {CustomerNumberText, 817, 98, 163, 14, "Customer number"},
      {SalespersonText, 124, 125, 155, 16, "Salesperson"},
      {ShippedViaText, 395, 125, 155, 18, "Shipped via"},
      {TermsText, 666, 125, 314, 20, "Terms"},
      {BillTo1Text, 124, 153, 314, 22, "Bill To line 1"},
      {BillTo2Text, 124, 180, 314, 25, "Bill To line 2"},
      {BillTo3Text, 124, 207, 314, 27, "Bill To line 3"},
      {BillTo4Text, 124, 234, 314, 29, "Bill To line 4"},
      {ShipTo1Text, 666, 153, 314, 24, "Ship To line 1"},
      {ShipTo2Text, 666, 180, 314, 26, "Ship To line 2"},
      {ShipTo3Text, 666, 207, 314, 28, "Ship To line 3"},
      {ShipTo4Text, 666, 234, 314, 30, "Ship To line 4"},
      {DescriptionTitleText, 20, 262, 178, 31, "Description caption"},
      {TotalLineText, 108, 654, 641, 60, "Total Line:"},
      {TotalAmountText, 848, 654, 132, 62, "Total amount"},
  };
  static const char* const kLineNames[kFormLines] = {"1", "2", "3", "4", "5", "6", "7",
                                                      "8", "9", "10", "11", "12", "13"};
  // Static because FieldPlace keeps bare character pointers: the strings must outlive both this
  // call and the returned vector.
  static std::string names[2 * kFormLines];
  for (int i = 0; i < kFormLines; ++i) {
    names[2 * i] = std::string("Description line ") + kLineNames[i];
    names[2 * i + 1] = std::string("Amount ") + kLineNames[i];
    v.push_back({invoice::DescriptionText(i), 20, kRowTops[i], 816, 33 + 2 * i, names[2 * i].c_str()});
    v.push_back({invoice::AmountText(i), 848, kRowTops[i], 132, 34 + 2 * i, names[2 * i + 1].c_str()});
  }
  return v;
}

// Relies on the FormField values from FirstLineText to TotalAmountText forming one unbroken run; a
// field added in between would turn to Courier as well.
bool iscourierfield(FormField f) {
  return f >= FirstLineText && f <= TotalAmountText;  // the 13 lines, their amounts, the total line
}

const char kTaskText[] =
    "Task: Configure and Print an Invoice, Estimate, etc. Use the Invoice Company Info dialog to "
    "customize the Company Info area on the top left of the invoice. See the Invoice category in "
    "Vazoduzaz Ave's built-in Help for more detailed information.";
const char kTodayTip[] =
    "Click here to automatically insert Today's date into the \"Date\" data field.";
const char kNumberTip[] =
    "Click here to automatically insert an Invoice#  one greater than on the last saved invoice.\n\n"
    "Hold the Alt key (or Ctrl+Shift) down while clicking to automatically insert a "
    "guaranteed-to-be-unique Invoice Number.\n\n"
    "See the Invoice Help Text for more complete info.";

QString toQ(const std::string& s) { return QString::fromStdString(s); }

// Opens an appearance dialog as its menu command does: at its stored frame,
// modally.  A build without the dialog beeps.
void openappearancedialog(platform::Launcher::Window window) {
  if (!platform::launcher().showAt(window, CXM::storedframe(window))) platform::beep();
}

}  // namespace

InvoiceWindow* InvoiceWindow::instance() {
  if (!gInstance) gInstance = new InvoiceWindow;
  return gInstance;
}

InvoiceWindow* InvoiceWindow::existing() { return gInstance; }

InvoiceWindow::InvoiceWindow()
    : QMainWindow(nullptr), TypedForm(invoice::kCloseTypedQuestion, invoice::kRecallTypedQuestion) {
  setObjectName(QStringLiteral("InvoiceWindow"));
  windows::deleteonclose(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("Invoice Printer Window"));
  auto* content = new QWidget(this);
  content->setFixedSize(kWidth, kHeight);
  setCentralWidget(content);

  // Pairs of tab number and control, collected by place() because the controls are made in a
  // different order from the one the Tab key follows. The numbers must stay unique, since
  // std::sort gives equal ones no definite order.
  std::vector<std::pair<int, QWidget*>> taborder;
  auto place = [&](QWidget* w, const char* name, int left, int top, int width, int height, int tab) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    taborder.emplace_back(tab, w);
  };
  auto label = [&](const char* name, const char* text, int left, int top, int width, int height, int tab) {
    auto* l = new QLabel(QString::fromUtf8(text), content);
    // This also leaves the label without keyboard focus, which is what drops it from the tab chain
    // below.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    place(l, name, left, top, width, height, tab);
    return l;
  };
  auto button = [&](const char* name, const char* caption, int left, int top, int width, int tab,
                    void (InvoiceWindow::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), content);
    b->setAutoDefault(false);
    place(b, name, left, top, width, 20, tab);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };

  auto* canvas = new windows::CanvasWidget(content);
  canvas->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });
  canvas->setAccessibleName(QStringLiteral("Invoice Printer"));
  place(canvas, "Canvas1", 20, 14, 51, 47, 0);

  QLabel* task = label("StaticText1", kTaskText, 83, 14, 345, 100, 1);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  HandyPopupMenu_ = new windows::CommandPopup(content);
  HandyPopupMenu_->setAccessibleName(QStringLiteral("Handy Shortcuts"));
  place(HandyPopupMenu_, "HandyPopupMenu", 449, 13, 205, 20, 2);

  QLabel* doctype = label("StaticText2", "Document Type:", 666, 14, 139, 20, 3);
  doctype->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  for (const FieldPlace& p : fieldplaces()) {
    // formfields() is indexed by the field's own value, so that table has to stay in the order of
    // the FormField enumeration.
    const FormFieldInfo& info = formfields()[size_t(p.field)];
    auto* e = new QLineEdit(content);
    e->setMaxLength(info.width);
    e->setAccessibleName(QString::fromUtf8(p.accessible));
    if (p.field == TotalAmountText || (p.field >= FirstLineText && p.field < TotalLineText &&
                                       (p.field - FirstLineText) % 2 == 1)) {
      e->setAlignment(Qt::AlignRight);
      // An amount is a figure, read by Add: a minus of any kind, a currency
      // sign or a digit of another script stays, typed or pasted, for the
      // reader to name, never dropped as a character the document cannot hold.
      windows::makefigurefield(e, CXM::FieldKind::Amount, info.width);
    }
    // A negative row marks a single field, which keeps its plain control name. Otherwise the row
    // is added in brackets, so control "AmountText" with row 3 becomes "AmountText(3)".
    const std::string name =
        info.row < 0 ? info.control : std::string(info.control) + "(" + std::to_string(info.row) + ")";
    place(e, name.c_str(), p.left, p.top, p.width, 22, p.tab);
    // Return in any field prints.
    connect(e, &QLineEdit::returnPressed, this, [this] { PrintButton_->click(); });
    fields_[size_t(p.field)] = e;
  }
  // The buddy can be set only now, as the field did not exist when the label was made.
  doctype->setBuddy(field(DocumentTypeText));

  button("CompanyInfoButton", "Invoice Company Info...", 449, 42, 205, 5,
         &InvoiceWindow::CompanyInfoButton_Action);
  QPushButton* today = button("UseTodayButton", "T", 775, 42, 30, 7, &InvoiceWindow::UseTodayButton_Action);
  today->setToolTip(QString::fromUtf8(kTodayTip));
  // The captions are signs: assistive technology names what they do.
  today->setAccessibleName(QStringLiteral("Insert today's date"));
  today->setAccessibleDescription(QString::fromUtf8(kTodayTip));
  button("InvoiceShadingButton", "Invoice Shading...", 449, 71, 205, 9,
         &InvoiceWindow::InvoiceShadingButton_Action);
  QPushButton* number =
      button("InvoiceNumberButton", "#", 775, 70, 30, 11, &InvoiceWindow::InvoiceNumberButton_Action);
  number->setToolTip(QString::fromUtf8(kNumberTip));
  number->setAccessibleName(QStringLiteral("Insert the next invoice number"));
  number->setAccessibleDescription(QString::fromUtf8(kNumberTip));

  label("StaticText3", "Amounts:", 848, 262, 132, 20, 32);
  label("StaticText4", "Total Line:", 20, 654, 76, 20, 59)->setBuddy(field(TotalLineText));
  button("AddButton", "Add", 761, 654, 75, 61, &InvoiceWindow::AddButton_Action);

  auto* separator = new QFrame(content);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  separator->setFocusPolicy(Qt::NoFocus);
  place(separator, "Separator1", 20, 689, 960, 1, 63);

  label("StaticText5", "Review saved templates:", 20, 702, 170, 20, 64);
  LeftButton_ = button("LeftButton", "<==", 202, 702, 60, 65, &InvoiceWindow::LeftButton_Action);
  RightButton_ = button("RightButton", "==>", 274, 702, 60, 66, &InvoiceWindow::RightButton_Action);
  LeftButton_->setAccessibleName(QStringLiteral("Previous saved template"));
  RightButton_->setAccessibleName(QStringLiteral("Next saved template"));
  DeleteButton_ = button("DeleteButton", "Delete...", 348, 702, 80, 67, &InvoiceWindow::DeleteButton_Action);
  // The Return handler of the fields reads this member when the key is pressed, not when it is
  // connected, so it may be assigned after the fields are made.
  PrintButton_ = button("PrintButton", "Print...", 560, 702, 132, 68, &InvoiceWindow::PrintButton_Action);
  button("SaveButton", "Save as Template", 704, 702, 132, 69, &InvoiceWindow::SaveButton_Action);
  button("CancelButton", "Close", 848, 702, 132, 70, &InvoiceWindow::CancelButton_Action);
  ChoosePopupMenu_ = new windows::CommandPopup(content);
  ChoosePopupMenu_->setAccessibleName(QStringLiteral("Choose a saved template"));
  ChoosePopupMenu_->addItem(QString::fromLatin1(kChooseRow));
  place(ChoosePopupMenu_, "ChoosePopupMenu", 440, 702, 93, 20, 71);

  // Tab order by the designed tab indexes.
  std::sort(taborder.begin(), taborder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  QWidget* previous = nullptr;
  for (const auto& [tab, w] : taborder) {
    // Controls without focus are skipped and their neighbours linked directly: the last amount
    // (58) leads to the total line field (60), past the label at 59.
    if (w->focusPolicy() == Qt::NoFocus) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }

  // Open events: the fonts of the line fields, the shortcuts menu, then the
  // window's own.
  for (int f = 0; f < kFormFieldCount; ++f) {
    if (!iscourierfield(FormField(f))) continue;
    // Starts from the field's present font, so that only the family changes and the size stays.
    QFont font = fields_[size_t(f)]->font();
    font.setFamily(QStringLiteral("Courier"));
    fields_[size_t(f)]->setFont(font);
  }
  connect(HandyPopupMenu_, &windows::CommandPopup::picked, this, &InvoiceWindow::HandyPopupMenu_Change);
  connect(ChoosePopupMenu_, &windows::CommandPopup::picked, this, &InvoiceWindow::ChoosePopupMenu_Change);
  HandyPopupMenu_Open();

  // The window keeps the content's designed size, and grows by the height
  // of the menu bar the launcher puts above it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Has to come last: it writes into all the fields, sets the state of the browse buttons and
  // fills the Choose menu, so these must exist already.
  Event_Open();
}

InvoiceWindow::~InvoiceWindow() {
  // The test matters when a closing window is destroyed after a new one was opened: gInstance then
  // points to the new window and must be left alone.
  if (gInstance == this) gInstance = nullptr;
}

// Takes a snapshot, which later edits do not touch. Entry i of the text belongs to the field whose
// FormField value is i, the same order fillinvoicefields writes in.
invoice::InvoiceForm InvoiceWindow::form() const {
  invoice::InvoiceForm f;
  for (size_t i = 0; i < fields_.size(); ++i) f.text[i] = fields_[i]->text().toStdString();
  return f;
}

void InvoiceWindow::Event_Open() {
  fillinvoicefields(0);
  // Set before the buttons are refreshed, because their state depends on inum.
  inum = 0;
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
}

// Does not touch inum, so the caller sets it to match n. The keep() call has to follow the last
// setText: it records what the fields hold, which can be shorter than the template's text where a
// field's maximum length cut it.
void InvoiceWindow::fillinvoicefields(int64_t n) {
  const invoice::InvoiceForm f = invoice::formfromtemplate(CXM::doc::mydf, n);
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(toQ(f.text[i]));
  keep();  // as the fields show it
}

// Works from inum and the stored templates, so it must run again after either changes, and after
// inum has its new value.
void InvoiceWindow::highlightinvoicebuttons() {
  const invoice::BrowseButtons b = invoice::browsebuttons(CXM::doc::mydf, inum);
  RightButton_->setEnabled(b.right);
  LeftButton_->setEnabled(b.left);
  DeleteButton_->setEnabled(b.del);
}

// Built anew from the document each time, because the row number picked later is turned into a
// template index against the templates stored at that moment. A menu left stale after a save or a
// deletion could lead to the wrong template.
void InvoiceWindow::InitChooseInvoiceMenu() {
  ChoosePopupMenu_->clear();
  for (const std::string& row : invoice::choosemenurows(CXM::doc::mydf)) ChoosePopupMenu_->addItem(toQ(row));
  ChoosePopupMenu_->setCurrentIndex(0);
}

// The pop-up shows its header again by itself.
void InvoiceWindow::ChoosePopupMenu_Change(int row) {
  const auto chosen = invoice::chosentemplate(CXM::doc::mydf, row);
  if (!chosen) return;  // the header row
  recall(*chosen);
}

// Uses the index that settleforrecall returns, not the one passed in, since settling may store the
// typed form as a template first. For the same reason inum is assigned afterwards: storetemplate
// sets it to 0. Without a result the fields, inum and the buttons stay as they are.
void InvoiceWindow::recall(int64_t index) {
  const auto shown = settleforrecall(index);
  if (!shown) return;
  inum = *shown;
  fillinvoicefields(inum);
  highlightinvoicebuttons();
}

int64_t InvoiceWindow::templatecount() const { return invoice::templatecount(CXM::doc::mydf); }

// Brings the buttons and the Choose menu in line with the stored templates while leaving the texts
// in the fields alone.
void InvoiceWindow::followstore() {
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
}

// The row numbers go unchanged to invoice::handyshortcut, so it and kHandyRows must agree on their
// order.
void InvoiceWindow::HandyPopupMenu_Open() {
  HandyPopupMenu_->clear();
  for (const char* row : invoice::kHandyRows) HandyPopupMenu_->addItem(QString::fromUtf8(row));
  HandyPopupMenu_->setCurrentIndex(0);
}

// The shortcut works from a snapshot taken before any field is written, so one that moves text
// between fields sees the old values throughout. There is no keep() here, so the result counts as
// typed work.
void InvoiceWindow::HandyPopupMenu_Change(int row) {
  for (const auto& [f, text] : invoice::handyshortcut(row, form())) field(f)->setText(toQ(text));
}

void InvoiceWindow::UseTodayButton_Action() {
  field(DateText)->setText(toQ(CXM::longdatetext(platform::clock().now())));
}

void InvoiceWindow::InvoiceNumberButton_Action() {
  const platform::DateTime now = platform::clock().now();
  // Read when the click arrives, which is on release of the mouse button, so the key must still be
  // held at that point.
  const bool alt = platform::keyboard().optionKey();
  if (const auto next = invoice::nextinvoicenumber(CXM::doc::mydf, now, alt))
    field(InvoiceNumberText)->setText(toQ(*next));
  else
    platform::dialogs().message(invoice::kNoNextInvoiceNumberMessage);
}

// Adds up a snapshot of the form. When an amount is refused there is no total: the total field
// keeps its earlier text and refusedrow, counted from 0, tells which amount field gets the focus.
void InvoiceWindow::AddButton_Action() {
  const invoice::AddResult r = invoice::addamounts(form());
  if (r.total) {
    field(TotalAmountText)->setText(toQ(*r.total));
    return;
  }
  // The refused line, ready to be typed over.
  AmountText(r.refusedrow)->setFocus(Qt::OtherFocusReason);
  AmountText(r.refusedrow)->selectAll();
}

void InvoiceWindow::PrintButton_Action() {
  // Cancels are silent and a failed job has told the user: nothing more.
  // A form on paper counts as kept.
  const invoice::InvoiceForm printed = form();
  // Keeps the copy that was printed and not the fields' present text, so an edit made in the
  // meantime would still count as typed.
  if (invoice::printinvoice(printed) == print::JobResult::Printed) keep(printed);
}

// The steps after saving run whatever the result, since a failed write leaves the template in
// memory. Setting inum to 0 has to precede followstore, which works out the buttons from it.
CXM::Result InvoiceWindow::storetemplate() {
  const CXM::Result saved = invoice::saveformastemplate(form());
  inum = 0;
  followstore();
  keep();
  return saved;
}

void InvoiceWindow::SaveButton_Action() {
  // A failed save has told the user; the template stays in memory.
  if (!CXM::failed(storetemplate())) platform::dialogs().message(invoice::kSavedMessage);
}

// Repeats the limit the disabled button already sets, so a direct call cannot ask for template -1.
void InvoiceWindow::LeftButton_Action() {
  if (inum <= 0) return;
  recall(inum - 1);
}

// With 3 templates the last index is 2, so at inum 2 nothing happens. With none the limit is -1
// and inum 0 stops here too.
void InvoiceWindow::RightButton_Action() {
  if (inum >= templatecount() - 1) return;
  recall(inum + 1);
}

// Does not go through recall: typed() is handed to the deletion itself. An empty result leaves
// everything unchanged; otherwise it is the index to show next, and the fields, buttons and menu
// are all rebuilt because the remaining templates may have moved.
void InvoiceWindow::DeleteButton_Action() {
  const auto next = invoice::askanddeletetemplate(inum, typed());
  if (!next) return;
  inum = *next;
  fillinvoicefields(inum);
  highlightinvoicebuttons();
  InitChooseInvoiceMenu();
}

// Goes through closeEvent like the title bar's close box, so typed work is asked about here as
// well.
void InvoiceWindow::CancelButton_Action() {
  close();
}

void InvoiceWindow::CompanyInfoButton_Action() {
  openappearancedialog(platform::Launcher::Window::InvoiceInfo);
}

void InvoiceWindow::InvoiceShadingButton_Action() {
  openappearancedialog(platform::Launcher::Window::InvoiceShading);
}

void InvoiceWindow::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::zor_ip(), g.width(), g.height());
  CXM::setblackcolor(g);
}

void InvoiceWindow::closeEvent(QCloseEvent* event) {
  // Tested before gInstance is cleared: a window that stays open must remain the one existing()
  // returns, or the next instance() would build a second.
  if (keepsopen()) {  // for typed work
    event->ignore();
    return;
  }
  if (gInstance == this) gInstance = nullptr;  // the next opening builds a fresh window
  event->accept();
}
