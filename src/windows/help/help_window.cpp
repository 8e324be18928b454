/*
 * Shows the help window: a list of topics on the left and the text of the chosen one on the right.
 * A fixed table pairs each title with a text id; the list is filled from it in order, so a row
 * number is also the table index, and a change of selection fetches the text by that index. One
 * window exists at a time, held in a file-level pointer that is cleared at the close. Closing also
 * stores the show-at-start choice, which the check box was given at opening.
 */
#include "windows/help/help_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "document/cxm.h"
#include "document/drawing.h"
#include "document/result.h"
#include "windows/help/resource_windows.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/dialog_keys.h"
#include "windows/shared/canvas_widget.h"
#include "vazo_version.h"
#include "windows/shared/control_names.h"
#include "platform/preferences.h"
#include "windows/shared/open_window.h"
#include "windows/shared/close_guard.h"

namespace {

// Null while no help window is open. It is set in instance() and cleared in closeEvent() or the
// destructor.
HelpWindow* gInstance = nullptr;

// The control rectangles in the constructor are measured against this size, which also serves as
// the opening size. Changing it means reworking those rectangles.
constexpr int kDesignedWidth = 900;
constexpr int kDesignedHeight = 700;

}  // namespace

const std::array<HelpWindow::Topic, 35>& HelpWindow::topics() {
  using T = res::Text;
  // Built once, on the first call. The size must follow the number of entries: with too few,
  // std::array fills the end with empty topics that would show up as rows, and with too many it
  // does not compile. The last title is joined by literal concatenation, so the version macro must
  // be a string literal.
  static const std::array<Topic, 35> kTopics = {{
      {"About Vazoduzaz Ave", T::cxh_programinfo},
      {"Accounts - Add. Delete, Modify, etc.", T::cxh_accounts1},
      {"Accounts - I need more accounts!", T::cxh_accounts2},
      {"Backup Your Data", T::cxh_backup},
      {"Bar Charts", T::cxh_barcharts},
      {"Bottom Line Reports", T::cxh_bottomline},
      {"Budgets", T::cxh_budgets},
      {"Changing Months", T::cxh_months},
      {"Checkmarks", T::cxh_checkmarks},
      {"Check Printer", T::cxh_checkprinter},
      {"Colors", T::cxh_colors},
      {"Company Name and Tax Info", T::cxh_companyinfo},
      {"Deductible vs Non-Deductible", T::cxh_deductible},
      {"Export and Import", T::cxh_exportimport},
      {"Family Use of Vazoduzaz Ave", T::cxh_family},
      {"Find and Find Again", T::cxh_find},
      {"Fiscal Years", T::cxh_fiscal},
      {"Fonts", T::cxh_fonts},
      {"Invoice Company Info", T::cxh_invoicesettings},
      {"Invoice Printer", T::cxh_invoices},
      {"Invoice Shadings", T::cxh_invoiceshadings},
      {"Locked Mode & Save Indicator", T::cxh_lockedmode},
      {"Mileage", T::cxh_mileage},
      {"New - Create a New Set of Books", T::cxh_new},
      {"Notes Dialog", T::cxh_notes},
      {"Paper Books - Print Interim Forms", T::cxh_paperbooks},
      {"Peruse Vazoduzaz Ave Documents", T::cxh_peruse},
      {"Preferences Dialog", T::cxh_prefs},
      {"Recurring Transactions", T::cxh_recurring},
      {"Reports and Transactions Search", T::cxh_reports},
      {"Sort Monthly Items", T::cxh_sort},
      {"Split Transactions", T::cxh_split},
      {"Taxes", T::cxh_taxes},
      {"Tutorial on Vazoduzaz Ave", T::cxh_tutorial},
      {"Update to Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT, T::cxh_update},
  }};
  return kTopics;
}

HelpWindow* HelpWindow::instance() {
  if (!gInstance) gInstance = new HelpWindow;
  return gInstance;
}

HelpWindow* HelpWindow::existing() { return gInstance; }

HelpWindow::HelpWindow() : QMainWindow(nullptr) {
  // The window's own properties.
  windows::deleteonclose(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("Vazoduzaz Ave Help"));
  auto* content = new QWidget(this);
  content->setMaximumSize(32000, 32000);
  auto* layout = new windows::AnchorLayout(content, QSize(kDesignedWidth, kDesignedHeight),
                                           QSize(kDesignedWidth, kDesignedHeight));
  setCentralWidget(content);
  // The launcher puts the program's menu bar above the designed content.
  resize(kDesignedWidth, kDesignedHeight);

  // The controls, in the order of creation, which is also the tab order.
  PushButton1_ = new QPushButton(QStringLiteral("Close"), content);
  // Qt acts on a default button only inside a QDialog, and this is a QMainWindow, so
  // keyPressEvent() has to deal with the keys itself.
  PushButton1_->setDefault(true);
  connect(PushButton1_, &QPushButton::clicked, this, &HelpWindow::PushButton1_Action);

  TextArea1_ = new QPlainTextEdit(content);
  TextArea1_->setReadOnly(true);
  TextArea1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  TextArea1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TextArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next control instead of staying in the text area.
  TextArea1_->setTabChangesFocus(true);
  TextArea1_->setAccessibleName(QStringLiteral("Help text"));
  {
    // Black on white; the selection shows only while the area has the focus.
    QPalette pal = TextArea1_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    TextArea1_->setPalette(pal);
  }

  auto* canvas = new windows::CanvasWidget(content);
  canvas->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });
  Canvas1_ = canvas;
  Canvas1_->setAccessibleName(QStringLiteral("Vazoduzaz Ave Help"));

  CategoryList_ = new HelpTopicList(content);
  CategoryList_->setSelectionMode(QAbstractItemView::SingleSelection);
  CategoryList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CategoryList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CategoryList_->setDragDropMode(QAbstractItemView::NoDragDrop);
  // Rows must stay in table order, since CategoryList_Change() uses the row number as an index
  // into topics().
  CategoryList_->setSortingEnabled(false);
  CategoryList_->setAccessibleName(QStringLiteral("Help topics"));
  for (const Topic& t : topics()) CategoryList_->addItem(QString::fromUtf8(t.title));

  HelpCheckbox_ = new QCheckBox(QStringLiteral("Show this window when Vazoduzaz Ave starts"), content);

  VersionText_ = new QLabel(content);
  VersionText_->setAlignment(Qt::AlignCenter);
  VersionText_->setTextInteractionFlags(Qt::NoTextInteraction);
  VersionText_->setFocusPolicy(Qt::NoFocus);

  windows::namecontrols({{"PushButton1", PushButton1_}, {"TextArea1", TextArea1_},
                         {"Canvas1", Canvas1_}, {"CategoryList", CategoryList_},
                         {"HelpCheckbox", HelpCheckbox_}, {"VersionText", VersionText_}});
  setTabOrder(PushButton1_, TextArea1_);
  setTabOrder(TextArea1_, CategoryList_);
  setTabOrder(CategoryList_, HelpCheckbox_);
  // The window opens with the keyboard in the help text.
  TextArea1_->setFocus(Qt::OtherFocusReason);

  using namespace windows;
  // The rectangles are x, y, width and height in the designed 900 by 700. Here 800 + 80 = 880 and
  // 660 + 20 = 680, which leaves 20 at the right and at the bottom. The text area ends at the same
  // right edge, 288 + 592 = 880, and level with the list: 14 + 634 = 135 + 513 = 648.
  layout->addAnchored(PushButton1_, {800, 660, 80, 20}, AnchorBottom | AnchorRight);
  layout->addAnchored(TextArea1_, {288, 14, 592, 634}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  layout->addAnchored(Canvas1_, {20, 14, 256, 109}, AnchorTop | AnchorLeft);
  layout->addAnchored(CategoryList_, {20, 135, 256, 513}, AnchorTop | AnchorLeft | AnchorBottom);
  layout->addAnchored(HelpCheckbox_, {20, 660, 336, 20}, AnchorBottom | AnchorLeft);
  layout->addAnchored(VersionText_, {368, 660, 420, 20}, AnchorBottom | AnchorLeft);

  // Open events.
  CategoryList_Open();
  HelpCheckbox_Open();
  VersionText_Open();
  // Connected last, so nothing done while the window is being built can run the handler and
  // replace the opening text.
  connect(CategoryList_, &QListWidget::itemSelectionChanged, this, &HelpWindow::CategoryList_Change);
}

HelpWindow::~HelpWindow() {
  // A window opened since this one closed has its own pointer here, which must survive.
  if (gInstance == this) gInstance = nullptr;
}

// Puts up a first text without selecting a row, so the list opens with no topic highlighted.
void HelpWindow::CategoryList_Open() {
  TextArea1_->setPlainText(res::cxh_programinfo());
}

// Turns the selected row into a text. Choosing "Budgets", for example, gives row 6, and
// topics()[6] holds cxh_budgets. With nothing selected the row is -1 and the text already shown
// stays, but it is still scrolled back to its top.
void HelpWindow::CategoryList_Change() {
  const QList<QListWidgetItem*> chosen = CategoryList_->selectedItems();
  const int row = chosen.isEmpty() ? -1 : CategoryList_->row(chosen.first());
  // The range check comes before the cast to size_t, which would turn -1 into a huge index.
  if (row >= 0 && row < int(topics().size()))
    TextArea1_->setPlainText(res::text(topics()[size_t(row)].item));
  TextArea1_->moveCursor(QTextCursor::Start);
  TextArea1_->verticalScrollBar()->setValue(0);
}

void HelpWindow::HelpCheckbox_Open() { HelpCheckbox_->setChecked(CXM::ps.showhelpatstart()); }

void HelpWindow::VersionText_Open() {
  VersionText_->setText(QStringLiteral("Vazoduzaz Ave - v") + res::shortVersion());
}

void HelpWindow::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::cxphelpwindow(), g.width(), g.height());
  CXM::setblackcolor(g);
}

void HelpWindow::PushButton1_Action() { close(); }

// Keys that the dialog helper does not take go on to the main window's own handling.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Close is both the default and the cancel button.
  if (windows::handledialogkeys(event, PushButton1_, PushButton1_)) return;
  QMainWindow::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  // Runs first, while the check box still exists to be read.
  Event_Close();
  if (gInstance == this) gInstance = nullptr;  // the next opening builds a fresh window
  event->accept();
}

// Compares the check box with the stored preference and returns at once when they agree, so
// opening and closing help without touching the box writes no file.
void HelpWindow::Event_Close() {
  // Its frame is already in the preferences in memory (windows::keepframe).
  auto& ps = CXM::ps;
  // The file is written here only when the show-at-start choice changed.
  const bool ticked = HelpCheckbox_->isChecked();
  if (ticked == ps.showhelpatstart()) return;
  // Set in memory before the save below, so that the file gets the new choice.
  ps.setshowhelpatstart(ticked);
  // A failed write has been told; the choice stays in memory and is written at quit.
  CXM::alreadytold(CXM::resultof(platform::preferencesFile().save()));
}

// Decides what a click or key does to the selection, so that a chosen topic can be replaced by
// another but not removed. Without this the list could end up with no row highlighted beside a
// text that is still showing.
QItemSelectionModel::SelectionFlags HelpTopicList::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
  // A click beside the rows, or one that would deselect, keeps the chosen topic.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  // The base class works out the usual answer first; only the deselecting ones are changed. A
  // Ctrl+click on the selected row, for example, would clear it, and is turned into selecting that
  // same row again.
  QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
  if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  return flags;
}
