/*
 * Collects search criteria, runs the search over the open document and keeps the result in
 * report_. The constructor builds the controls, fills the menus, connects the handlers and ends
 * with Event_Open, which selects the full year. The menu handlers keep reporttype, startperiod and
 * endperiod current, while the other criteria are read from their controls when Generate is
 * pressed. An accepted search replaces report_, refills the list and enables the output buttons.
 * Saving, exporting and printing work from report_, so criteria changed afterwards have no effect
 * on them until the next Generate.
 */
#include "windows/shared/back_to_list.h"
#include "windows/search/reports_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "document/cxm.h"
#include "document/drawing.h"
#include "document/filetypes.h"
#include "document/monthsums.h"
#include "ledger/book.h"
#include "ledger/savetextfile.h"
#include "document/textmoney.h"
#include "platform/dateformat.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "search/reportlines.h"
#include "search/reportprint.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/fieldevents.h"
#include "windows/shared/figure_field.h"
#include "windows/search/report_list.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/dialog_keys.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/refusal_sign.h"
#include "windows/shared/close_guard.h"

namespace {

// The window that instance() hands out; null before the first use and again as soon as that window
// is closed.
ReportsWindow* gInstance = nullptr;

constexpr int kDesignedWidth = 1200;
constexpr int kDesignedHeight = 600;
constexpr int kMinimumWidth = 1000;
constexpr int kMinimumHeight = 600;

constexpr const char* kTaskText =
    "Task: The Search Window generates a list of transactions matching criteria you specify. You "
    "can choose to include only transactions in a certain account or only those that include the "
    "specified search text in the Comment or PaymentType fields, or only those with non-zero tax "
    "entries.";

constexpr const char* kCautionaryNote =
    "At the end of every report that you generate in this window, Vazoduzaz Ave shows an "
    "'Unofficial Total'. This is a total of all the transactions that match the criteria that you "
    "specify...maybe just expenses, maybe just income or a combination of both. The expenses might "
    "be of the deductible type or not, and income items might be of the taxable type or not. If you "
    "choose a Report that includes All Transactions (Expense and Income), Vazoduzaz Ave will even "
    "report the total to you as a kind of pseudo-profit, automatically showing the difference "
    "between the income total and the expense total of the transactions included in the search. "
    "You must be extremely careful how you interpret the Total presented to you at the end of the "
    "report. Real accounting reports (that respect the difference between deductible and "
    "non-deductible expenses and taxable and non-taxable income) are available in the Accounts and "
    "the Bottom Line Reports dialogs. It's safest to think of the Reports Window as a Transaction "
    "Search Window only. There is a reason why the Total at the end of the report is called "
    "Unofficial.";

// The date-range menu's rows 0..5 and the range each applies; rows 6..17
// are the fiscal months.
struct RangeRow {
  const char* text;
  // Fiscal months from 1 to 12, both ends included: the 2nd Quarter is 4, 5 and 6.
  int64_t start, end;
};
// The months follow these six rows in the menu, and DateRangePopupMenu_Change counts on it with
// its rows 6 to 17 and its row - 5. Adding or removing a row here means changing those numbers
// too.
constexpr RangeRow kRanges[] = {
    {"Auto-Set From/To", 1, 12}, {"Full Fiscal Year", 1, 12}, {"1st Quarter", 1, 3},
    {"2nd Quarter", 4, 6},       {"3rd Quarter", 7, 9},       {"4th Quarter", 10, 12},
};

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ReportsWindow* ReportsWindow::instance() {
  if (!gInstance) gInstance = new ReportsWindow;
  return gInstance;
}

ReportsWindow* ReportsWindow::existing() { return gInstance; }

ReportsWindow::ReportsWindow() : QMainWindow(nullptr) {
  setObjectName("ReportsWindow");
  windows::deleteonclose(this);
  // With CustomizeWindowHint the window gets just the parts listed here, so it has no maximize
  // button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("Reports and Transaction Search Window"));
  // Before the first search the report is its total row alone.
  report_.repentries.resize(1);

  // The launcher adds the program's menu bar above the content.
  auto* layout = windows::anchoredcontent(this, QSize(kDesignedWidth, kDesignedHeight),
                                          QSize(kMinimumWidth, kMinimumHeight));
  // The controls are created as children of this widget, so Qt deletes them with the window and
  // the destructor need not.
  QWidget* content = layout->parentWidget();

  using namespace windows;
  const int lt = AnchorLeft | AnchorTop;
  auto label = [&](const char* text, QRect frame, Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(text), content);
    l->setAlignment(align | Qt::AlignVCenter);
    layout->addAnchored(l, frame, lt);
    return l;
  };
  auto combo = [&](const char* name, QRect frame) {
    auto* c = new QComboBox(content);
    c->setObjectName(name);
    layout->addAnchored(c, frame, lt);
    return c;
  };
  auto button = [&](const char* name, const char* caption, QRect frame, int anchors) {
    auto* b = new QPushButton(QString::fromUtf8(caption), content);
    b->setObjectName(name);
    b->setAutoDefault(false);
    layout->addAnchored(b, frame, anchors);
    return b;
  };

  // The controls, in the order of creation.
  ReportTypePopupMenu = combo("ReportTypePopupMenu", {90, 80, 151, 20});
  // The captions have no shortcut letter; the buddy link lets assistive technology name the menu
  // by its label.
  label("Search:", {20, 80, 58, 20}, Qt::AlignRight)->setBuddy(ReportTypePopupMenu);
  auto* sortLabel = label("Sort by:", {20, 110, 58, 20}, Qt::AlignRight);
  SortTypePopupMenu = combo("SortTypePopupMenu", {90, 110, 151, 20});
  SortTypePopupMenu->addItems({"Date", "Account", "PaymentType"});
  SortTypePopupMenu->setCurrentIndex(0);
  sortLabel->setBuddy(SortTypePopupMenu);
  auto* rangeLabel = label("Date Range:", {253, 80, 93, 20}, Qt::AlignRight);
  DateRangePopupMenu = combo("DateRangePopupMenu", {358, 80, 151, 20});
  rangeLabel->setBuddy(DateRangePopupMenu);
  auto* accountLabel = label("Account#:", {548, 81, 86, 20}, Qt::AlignLeft);
  auto* textLabel = label("Search Text:", {548, 111, 86, 20}, Qt::AlignLeft);
  AccountNumberText = new QLineEdit(content);
  AccountNumberText->setObjectName("AccountNumberText");
  windows::makefigurefield(AccountNumberText, CXM::FieldKind::AccountNumber, 2);
  accountLabel->setBuddy(AccountNumberText);
  layout->addAnchored(AccountNumberText, {646, 81, 51, 22}, lt);
  SearchText = new QLineEdit(content);
  SearchText->setObjectName("SearchText");
  // Qt cuts longer text, typed or pasted, to ten UTF-16 units. The UTF-8 string handed to the
  // search can still be longer than ten bytes, as an accented letter takes two.
  SearchText->setMaxLength(10);
  textLabel->setBuddy(SearchText);
  layout->addAnchored(SearchText, {646, 109, 332, 22}, lt);
  ReportList = searchwindows::makereportlist(content, "ReportList", "Report");
  layout->addAnchored(ReportList, {20, 180, 1160, 332}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  PrintButton = button("PrintButton", "Print...", {428, 560, 108, 20}, AnchorLeft | AnchorBottom);
  SaveButton = button("SaveButton", "Save as text...", {20, 560, 192, 20}, AnchorLeft | AnchorBottom);
  ExportButton = button("ExportButton", "Export (tab-delimited)...", {224, 560, 192, 20},
                        AnchorLeft | AnchorBottom);
  GenerateButton = button("GenerateButton", "Generate", {1069, 528, 111, 20}, AnchorRight | AnchorBottom);
  CancelButton = button("CancelButton", "Close", {1069, 560, 111, 20}, AnchorRight | AnchorBottom);
  auto* task = new QLabel(QString::fromUtf8(kTaskText), content);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addAnchored(task, {84, 14, 1096, 40}, AnchorLeft | AnchorTop | AnchorRight);
  AccountNameText = new QLabel(content);
  AccountNameText->setObjectName("AccountNameText");
  layout->addAnchored(AccountNameText, {709, 82, 269, 20}, lt);
  NotePushbutton = button("NotePushbutton", "A Cautionary Note...", {20, 528, 192, 20},
                          AnchorLeft | AnchorBottom);
  auto* canvas = new windows::CanvasWidget(content);
  canvas->setObjectName("Canvas1");
  canvas->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });
  layout->addAnchored(canvas, {20, 14, 52, 40}, lt);
  auto* fromLabel = label("From:", {253, 110, 93, 20}, Qt::AlignRight);
  auto* toLabel = label("To:", {253, 140, 93, 20}, Qt::AlignRight);
  FromPopupMenu = combo("FromPopupMenu", {358, 110, 151, 20});
  ToPopupMenu = combo("ToPopupMenu", {358, 140, 151, 20});
  fromLabel->setBuddy(FromPopupMenu);
  toLabel->setBuddy(ToPopupMenu);
  taxbox = new QCheckBox(QStringLiteral("Include only entries with non-zero tax"), content);
  taxbox->setObjectName("taxbox");
  layout->addAnchored(taxbox, {548, 140, 430, 20}, lt);
  auto* separator = new QFrame(content);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  layout->addAnchored(separator, {31, 64, 947, 4}, lt);

  {
    // Chained pair by pair, so every control must exist by now. From and To close the round, after
    // the buttons, although they sit beside the date range.
    QWidget* const order[] = {ReportTypePopupMenu, SortTypePopupMenu, DateRangePopupMenu,
                              AccountNumberText,   SearchText,        taxbox,
                              ReportList,          PrintButton,       SaveButton,
                              ExportButton,        GenerateButton,    CancelButton,
                              NotePushbutton,      FromPopupMenu,     ToPopupMenu};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  }

  // Open events of the controls.
  ReportTypePopupMenu->addItems({"All Transactions", "Expenses Only", "Income Only"});
  ReportTypePopupMenu->setCurrentIndex(0);
  // Set by hand because the menu's change signal is not connected yet.
  reporttype = 0;
  for (const RangeRow& r : kRanges) DateRangePopupMenu->addItem(QString::fromUtf8(r.text));
  // The month names come from the open document and are read once, here. Month m lands in row m +
  // 5 of the date-range menu and in row m - 1 of From and To: month 3 is row 8 there and row 2
  // here.
  for (int64_t m = 1; m <= 12; ++m) {
    const QString name = q(CXM::fiscalmonthname(CXM::doc::mydf, m));
    DateRangePopupMenu->addItem(name);
    FromPopupMenu->addItem(name);
    ToPopupMenu->addItem(name);
  }
  ReportList->setHeading(CXM::reportheading(CXM::doc::mydf, CXM::ps.shrinkreportcomments()));
  ReportList->setColumns(CXM::reportcolumns(CXM::doc::mydf, CXM::ps.shrinkreportcomments()));
  // The output buttons stay off until the first accepted search, even though report_ already holds
  // a total row; hilitereportbuttons turns them on.
  PrintButton->setEnabled(false);
  SaveButton->setEnabled(false);
  ExportButton->setEnabled(false);

  connect(ReportTypePopupMenu, &QComboBox::currentIndexChanged, this, &ReportsWindow::ReportTypePopupMenu_Change);
  // activated fires on the user's choice, also when the chosen row is already the current one, and
  // not when code sets the row. So putting the menu back to row 0 does not start the handler
  // again.
  connect(DateRangePopupMenu, &QComboBox::activated, this, &ReportsWindow::DateRangePopupMenu_Change);
  connect(FromPopupMenu, &QComboBox::currentIndexChanged, this, &ReportsWindow::FromPopupMenu_Change);
  connect(ToPopupMenu, &QComboBox::currentIndexChanged, this, &ReportsWindow::ToPopupMenu_Change);
  connect(AccountNumberText, &QLineEdit::textChanged, this, &ReportsWindow::AccountNumberText_TextChange);
  // A letter, or Ctrl with a letter, opens the account chooser, as in the
  // entry dialogs; the field claims Ctrl with a letter before the menus do.
  auto* events = new entry::FieldEvents(this);
  events->onKey(
      AccountNumberText,
      [this](QKeyEvent* e) { return AccountNumberText_KeyDown(entry::accountkeytext(e)); },
      entry::isctrlletter);
  // The report's commands give the keyboard to the report's list when they end.
  windows::connectcommand(GenerateButton, ReportList, this, &ReportsWindow::GenerateButton_Action);
  windows::connectcommand(PrintButton, ReportList, this, &ReportsWindow::PrintButton_Action);
  windows::connectcommand(SaveButton, ReportList, this, &ReportsWindow::SaveButton_Action);
  windows::connectcommand(ExportButton, ReportList, this, &ReportsWindow::ExportButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &ReportsWindow::CancelButton_Action);
  connect(NotePushbutton, &QPushButton::clicked, this, &ReportsWindow::NotePushbutton_Action);

  // Comes after the connections, so moving the To menu to its last row already runs
  // ToPopupMenu_Change.
  Event_Open();
}

ReportsWindow::~ReportsWindow() {
  // Deletion can come after the close, when a newer window may already be registered; the test
  // keeps this one from clearing the newer one's pointer.
  if (gInstance == this) gInstance = nullptr;
}

void ReportsWindow::Event_Open() {
  // The launcher puts a new reports window at its stored frame.
  FromPopupMenu->setCurrentIndex(0);
  // Needed beside the menu call: From already stands at row 0 once its first month is added, so
  // setting row 0 again sends no signal.
  startperiod = 1;
  ToPopupMenu->setCurrentIndex(11);
  endperiod = 12;
  const QSignalBlocker quiet(DateRangePopupMenu);
  DateRangePopupMenu->setCurrentIndex(0);
}

void ReportsWindow::ReportTypePopupMenu_Change() {
  const int row = ReportTypePopupMenu->currentIndex();
  // A menu without a selection reports row -1, which counts as 0, All Transactions. The rows 0, 1
  // and 2 are themselves the report types passed to the search.
  reporttype = row >= 0 && row <= 2 ? row : 0;
}

// Turns one chosen row into a From and To pair, then returns the menu to its first row. Row 3, the
// 2nd Quarter, gives months 4 to 6. Row 0 picked by the user takes its range from the table as
// well, so it applies 1 to 12.
void ReportsWindow::DateRangePopupMenu_Change() {
  const int row = DateRangePopupMenu->currentIndex();
  int64_t start = 1, end = 12;
  if (row >= 0 && row < int(std::size(kRanges))) {
    start = kRanges[row].start;
    end = kRanges[row].end;
  } else if (row >= 6 && row <= 17) {
    // A single month is a range of one: row 8 gives 8 - 5 = 3, so both ends are month 3.
    start = end = row - 5;
  }
  startperiod = start;
  endperiod = end;
  // Menu rows count from 0 and months from 1. A row that really changes runs its own handler,
  // which adds the 1 back and stores the same month: month 4 sets row 3, and 3 + 1 is 4.
  FromPopupMenu->setCurrentIndex(int(start - 1));
  ToPopupMenu->setCurrentIndex(int(end - 1));
  startperiod = start;
  endperiod = end;
  // Back to its caption; choosing the caption row applies nothing of its own.
  const QSignalBlocker quiet(DateRangePopupMenu);
  DateRangePopupMenu->setCurrentIndex(0);
}

// The month is the row plus one, 1 to 12. From and To are not compared here; a From later than To
// goes to the search as chosen.
void ReportsWindow::FromPopupMenu_Change() { startperiod = FromPopupMenu->currentIndex() + 1; }

void ReportsWindow::ToPopupMenu_Change() { endperiod = ToPopupMenu->currentIndex() + 1; }

void ReportsWindow::AccountNumberText_TextChange() {
  // Text that yields no account number empties the name, so the name of an earlier number never
  // stays beside a new text.
  const std::optional<int64_t> n = CXM::accountcriterion(AccountNumberText->text().toStdString());
  AccountNameText->setText(n ? q(CXM::domydef(CXM::doc::mydf.acctnames(*n))) : QString());
}

// Lets a key open the account chooser instead of being typed. There are three outcomes: no value
// means the key was no letter and the field gets it; zero means no account was chosen and the
// field is put back; another number is taken over. The last two return true, so the letter itself
// never reaches the field.
bool ReportsWindow::AccountNumberText_KeyDown(const QString& key) {
  // Taken before the chooser opens, so that an ending without a choice can restore both.
  const QString keptText = AccountNumberText->text(), keptName = AccountNameText->text();
  const std::optional<int64_t> chosen = entry::chooseaccountfor(key);
  if (!chosen) return false;  // not a letter: the field takes it
  if (*chosen != 0) {
    AccountNumberText->setText(QString::number(*chosen));
    // Setting the same number again sends no change signal, so the name is refreshed by a direct
    // call too.
    AccountNumberText_TextChange();
    // The user goes straight on to the search text; with all of it selected, the next key replaces
    // it.
    SearchText->setFocus();
    SearchText->selectAll();
  } else {
    AccountNumberText->setText(keptText);
    // After the number, because a changed number makes AccountNumberText_TextChange write the
    // name.
    AccountNameText->setText(keptName);
  }
  return true;
}

// Builds the criteria afresh on every press. A refused search shows its message and returns before
// report_ is touched, so the previous report, its list and its buttons stay usable.
void ReportsWindow::GenerateButton_Action() {
  CXM::SearchCriteria criteria;
  criteria.reporttype = reporttype;
  criteria.startperiod = startperiod;
  criteria.endperiod = endperiod;
  criteria.accounttext = AccountNumberText->text().toStdString();
  criteria.searchtext = SearchText->text().toStdString();
  criteria.taxonly = taxbox->isChecked();
  // The row number is the sort type: 0 for Date, 1 for Account, 2 for PaymentType. Reordering the
  // menu's items would change what the search sorts by.
  criteria.sorttype = SortTypePopupMenu->currentIndex();
  CXM::SearchRun run = CXM::runsearch(CXM::doc::mydf, criteria);
  if (run.refused != CXM::SearchRun::Nothing) {
    platform::dialogs().message(run.message);
    // Just a refusal over the account number points at a field; for other refusals the message has
    // to suffice.
    if (run.refused == CXM::SearchRun::AccountField) windows::pointat(AccountNumberText);
    return;
  }
  report_ = std::move(run.report);
  // The list must be refilled before the buttons are set, because hilitereportbuttons counts its
  // rows.
  generatethereportlist();
  hilitereportbuttons();
}

// Rebuilds the list from report_ without searching again, which is what lets a change of the
// shrink preference show at once. The rows need the document the search ran on, as each line is
// made from report_ and the open document together.
void ReportsWindow::generatethereportlist() {
  // Read once, so that the heading, the columns and the lines agree on the same layout.
  const bool shrunk = CXM::ps.shrinkreportcomments();
  ReportList->setHeading(CXM::reportheading(CXM::doc::mydf, shrunk));
  ReportList->setColumns(CXM::reportcolumns(CXM::doc::mydf, shrunk));
  std::vector<std::string> lines;
  lines.reserve(report_.repentries.size());
  // The bound is inclusive because the total row follows the found ones. With 3 found, rows 0 to 2
  // are entries and row 3 is the total; with none found, the total is the only line. So repentries
  // must hold numfound + 1 rows.
  for (int64_t row = 0; row <= report_.numfound; ++row)
    lines.push_back(CXM::getreportstring(report_, row, CXM::kFixedWidth, shrunk, CXM::doc::mydf));
  ReportList->setRows(lines);
}

void ReportsWindow::hilitereportbuttons() {
  // The total line counts as a row, so a search that found nothing can still be saved, exported
  // and printed.
  const bool any = ReportList->topLevelItemCount() > 0;
  SaveButton->setEnabled(any);
  ExportButton->setEnabled(any);
  PrintButton->setEnabled(any);
}

// Serves both Save and Export: form picks the dialog title and the layout of the lines. The lines
// are made from report_, not read back from the list.
void ReportsWindow::reportssaveas(int64_t form) {
  // The text-file helper of every report: the dialog, the guard against the
  // open document, the safe write; a refused or failed file is told there.
  (void)CXM::savetextfile({form == CXM::kFixedWidth ? CXM::kReportSaveTitle : CXM::kReportExportTitle,
                           CXM::kReportSavePrompt, CXM::kReportFileName, FileTypes1::Text},
                          CXM::reportfilelines(report_, form, CXM::doc::mydf, platform::todayShortDate()));
}

void ReportsWindow::reportsprint() {
  // Cancels are silent; a failure has been told by the print job.
  CXM::printreport(report_, CXM::doc::mydf, platform::todayShortDate());
}

void ReportsWindow::PrintButton_Action() { reportsprint(); }
void ReportsWindow::SaveButton_Action() { reportssaveas(CXM::kFixedWidth); }
void ReportsWindow::ExportButton_Action() { reportssaveas(CXM::kTabDelimited); }

void ReportsWindow::NotePushbutton_Action() { platform::dialogs().message(kCautionaryNote); }

void ReportsWindow::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::zor_s(), g.width(), g.height());
}

// Goes through closeEvent, the same way as the title bar's close button.
void ReportsWindow::CancelButton_Action() {
  close();
}

void ReportsWindow::keyPressEvent(QKeyEvent* event) {
  // Return presses Generate; Escape presses nothing.
  if (windows::handledialogkeys(event, GenerateButton)) return;
  // Keys that the dialog handling leaves alone get the main window's usual treatment.
  QMainWindow::keyPressEvent(event);
}

void ReportsWindow::closeEvent(QCloseEvent* event) {
  // Done at the close and not left to the destructor: deletion may come later, and until then
  // instance() would hand out the closed window. The test spares a newer window's pointer.
  if (gInstance == this) gInstance = nullptr;  // the next opening builds a fresh window
  event->accept();
}

