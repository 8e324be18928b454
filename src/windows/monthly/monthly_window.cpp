#include "windows/monthly/monthly_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "ledger/leaving.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/back_to_list.h"
#include "windows/shared/canvas_widget.h"
#include "shell/launchers.h"
#include "windows/shared/open_window.h"
#include "windows/shared/list_table.h"
#include "windows/shared/report_list.h"
#include "windows/shared/refusal_sign.h"
#include "windows/shared/close_guard.h"
#include "windows/shared/keys_ahead.h"

using windows::AnchorBottom;
using windows::AnchorLeft;
using windows::AnchorRight;
using windows::AnchorTop;

namespace {

MonthlyWindow* gInstance = nullptr;

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Draws the list's rows in the fixed-width font the preferences hold at the
// moment of drawing, with a thin dotted line under each row.
class EntryRowDelegate final : public windows::DottedRowDelegate {
 public:
  using windows::DottedRowDelegate::DottedRowDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    windows::DottedRowDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.features & QStyleOptionViewItem::HasCheckIndicator) outlineCheckBox(painter, item);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font = MonthlyWindow::listFont();
    option->fontMetrics = QFontMetrics(option->font);
  }

 private:
  // The Fusion style edges a check box a shade darker than the window: in a
  // dark palette that edge is lost in the dark list, and an unticked box is
  // all but invisible.  There the edge is drawn again between the text and
  // the list's colours, where Fusion draws it.
  static void outlineCheckBox(QPainter* painter, const QStyleOptionViewItem& item) {
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QColor base = item.palette.color(QPalette::Base);
    const QColor text = item.palette.color(QPalette::Text);
    if (style->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) return;
    if (base.lightness() >= text.lightness()) return;  // a light palette: Fusion's own edge shows
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, item.widget);
    const QColor edge = QColor::fromRgbF(0.6f * text.redF() + 0.4f * base.redF(),
                                         0.6f * text.greenF() + 0.4f * base.greenF(),
                                         0.6f * text.blueF() + 0.4f * base.blueF());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

// --- construction -------------------------------------------------------------

MonthlyWindow::MonthlyWindow(QWidget* parent) : QMainWindow(parent) {
  // Its close closes the document: never under a box's handler.
  windows::holdclosesunderboxes();
  // Keys typed ahead reach the windows they were typed for.
  windows::bindkeystowindows();
  setObjectName("MonthlyWindow");
  setWindowTitle(QString::fromUtf8(CXM::kProductName));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* inside = new QWidget(this);
  inside->setObjectName("MonthlyWindowInside");
  auto* layout = new windows::AnchorLayout(inside, QSize(kDesignedWidth, kDesignedHeight),
                                           QSize(kMinimumWidth, kMinimumHeight));
  inside->setMinimumSize(kMinimumWidth, kMinimumHeight);
  setCentralWidget(inside);

  // 1. The entry list.
  list_ = new QTreeWidget(inside);
  list_->setObjectName("MonthlyList");
  list_->setAccessibleName("Monthly Transactions");
  windows::setupreportlist(list_);
  windows::givecolumns(list_, {});
  list_->setHeaderLabel(QString());
  list_->setItemDelegate(new EntryRowDelegate(list_));
  // The column is sized by hand (fitListColumn), room for the check boxes included.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(QHeaderView::Fixed);
  list_->header()->setFont(listFont());
  windows::samelookoff(list_);
  layout->addAnchored(list_, QRect(20, 49, 1160, 432), AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &MonthlyWindow::MonthlyList_Change);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { MonthlyList_DoubleClick(); });
  connect(list_, &QTreeWidget::itemChanged, this, &MonthlyWindow::onItemChanged);
  list_->viewport()->installEventFilter(this);

  // 2. The totals strip.
  onTheFly_ = new windows::CanvasWidget(inside);
  onTheFly_->setObjectName("OnTheFlyCanvas");
  onTheFly_->setAccessibleName("Totals");
  onTheFly_->setPaintHandler([this](platform::Graphics& g) { OnTheFlyCanvas_Paint(g); });
  onTheFly_->setMouseDownHandler([this](int x, int y) { return OnTheFlyCanvas_MouseDown(x, y); });
  onTheFly_->setTablePlaces(
      [this](platform::Graphics& g, int row, int column) { return OnTheFlyCanvas_CellPlace(g, row, column); });
  layout->addAnchored(onTheFly_, QRect(20, 493, 1160, 68), AnchorLeft | AnchorRight | AnchorBottom);

  // 3 to 11: buttons and arrows.
  const int leftBottom = AnchorLeft | AnchorBottom, rightBottom = AnchorRight | AnchorBottom;
  newItem_ =
      makeButton("NewItemButton", "Enter New Item...(E)", QRect(20, 578, 183, 20), leftBottom);
  deleteItem_ =
      makeButton("DeleteItemButton", "Delete Item...", QRect(410, 610, 183, 20), leftBottom);
  modifyItem_ =
      makeButton("ModifyItemButton", "Modify Item...(M)", QRect(20, 610, 183, 20), leftBottom);
  duplicateItem_ = makeButton("DuplicateItemButton", "Duplicate Item...(D)",
                              QRect(215, 578, 183, 20), leftBottom);
  accounts_ =
      makeButton("AccountsButton", "Accounts...(K)", QRect(1010, 610, 170, 20), rightBottom);
  left_ = makeButton("LeftButton", "<==", QRect(1010, 17, 79, 20), AnchorTop | AnchorRight);
  right_ = makeButton("RightButton", "==>", QRect(1101, 17, 79, 20), AnchorTop | AnchorRight);
  recur_ = makeButton("RecurButton", "Recur item...(R)", QRect(215, 610, 183, 20), leftBottom);
  mileage_ = makeButton("MileageButton", "Mileage...(J)", QRect(871, 610, 127, 20), rightBottom);
  // A screen reader names the arrows by what they do.
  left_->setAccessibleName("Previous month");
  right_->setAccessibleName("Next month");

  // 12. The month banner.
  bigMonth_ = new windows::CanvasWidget(inside);
  bigMonth_->setObjectName("BigMonthCanvas");
  bigMonth_->setPaintHandler([this](platform::Graphics& g) { BigMonthCanvas_Paint(g); });
  layout->addAnchored(bigMonth_, QRect(20, 14, 949, 28), AnchorLeft | AnchorTop | AnchorRight);

  // 13, 14.
  clearCheckmarks_ = makeButton("ClearCheckmarksButton", "Clear Checkmarks...",
                                QRect(1010, 578, 170, 20), rightBottom);
  notes_ = makeButton("NotesButton", "Notes...(L)", QRect(871, 578, 127, 20), rightBottom);

  // 15. The lock and save indicator.
  lockedFlag_ = new windows::CanvasWidget(inside);
  lockedFlag_->setObjectName("LockedFlagCanvas");
  lockedFlag_->setAccessibleName("Locked Mode");
  lockedFlag_->setPaintHandler([this](platform::Graphics& g) { LockedFlagCanvas_Paint(g); });
  lockedFlag_->setMouseDownHandler([this](int x, int y) { return LockedFlagCanvas_MouseDown(x, y); });
  layout->addAnchored(lockedFlag_, QRect(968, 12, 30, 32), AnchorTop | AnchorRight);

  // Beside it, while changes are kept only in memory: the command that
  // saves them again.
  saveAgain_ = makeButton("SaveAgainButton", CXM::kSaveAgainCommand, QRect(852, 17, 110, 22),
                          AnchorTop | AnchorRight);
  saveAgain_->setAccessibleDescription("Your latest changes are not saved in the document's file: saves them again");
  saveAgain_->hide();
  saveAgain_->setEnabled(false);

  // 16, 17. The two indicator timers: running from the start, each ends its
  // flash at its first tick.
  autoSaveTimer_ = new QTimer(this);
  autoSaveTimer_->setObjectName("MyAutoSaveTimer");
  autoSaveTimer_->setInterval(250);
  connect(autoSaveTimer_, &QTimer::timeout, this, &MonthlyWindow::MyAutoSaveTimer_Action);
  autoSaveTimer_->start();
  lockedFileTimer_ = new QTimer(this);
  lockedFileTimer_->setObjectName("MyLockedFileTimer");
  lockedFileTimer_->setInterval(250);
  connect(lockedFileTimer_, &QTimer::timeout, this, &MonthlyWindow::MyLockedFileTimer_Action);
  lockedFileTimer_->start();

  // 18.
  newSplitItem_ = makeButton("NewSplitItemButton", "Enter Split Transaction...",
                             QRect(410, 578, 183, 20), leftBottom);

  // Every command of a button hands the keyboard back to the list when it
  // ends, whether it ran at once or through a dialog.
  const std::pair<QPushButton*, void (MonthlyWindow::*)()> commands[] = {
      {newItem_, &MonthlyWindow::NewItemButton_Action},
      {deleteItem_, &MonthlyWindow::DeleteItemButton_Action},
      {modifyItem_, &MonthlyWindow::ModifyItemButton_Action},
      {duplicateItem_, &MonthlyWindow::DuplicateItemButton_Action},
      {accounts_, &MonthlyWindow::AccountsButton_Action},
      {left_, &MonthlyWindow::LeftButton_Action},
      {right_, &MonthlyWindow::RightButton_Action},
      {recur_, &MonthlyWindow::RecurButton_Action},
      {mileage_, &MonthlyWindow::MileageButton_Action},
      {clearCheckmarks_, &MonthlyWindow::ClearCheckmarksButton_Action},
      {notes_, &MonthlyWindow::NotesButton_Action},
      {newSplitItem_, &MonthlyWindow::NewSplitItemButton_Action},
      {saveAgain_, &MonthlyWindow::SaveAgainButton_Action},
  };
  for (const auto& [b, handler] : commands) windows::connectcommand(b, list_, this, handler);

  // Focus order: from the list, the totals strip under it, the buttons as
  // they stand, row by row from the left, then round to the top: the lock
  // control and the month arrows.  The banner takes no focus.
  QWidget* order[] = {list_,       onTheFly_,   newItem_,         duplicateItem_,
                      newSplitItem_, notes_,    clearCheckmarks_, modifyItem_,
                      recur_,      deleteItem_, mileage_,         accounts_,
                      saveAgain_,  lockedFlag_, left_,              right_};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // Letters and the arrow keys act on the window wherever the focus is.
  for (QWidget* w : order) w->installEventFilter(this);
  // The window opens with the keyboard in the list.
  list_->setFocus(Qt::OtherFocusReason);

  // Whatever way a save fails or a change stays in memory, the window says
  // so by the time the program waits for the user.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &MonthlyWindow::showUnsavedWork);

  resize(kDesignedWidth, kDesignedHeight);
  gInstance = this;
  platform::install(static_cast<platform::MonthlyView*>(this));

  showEmpty();
  Event_Open();
}

MonthlyWindow::~MonthlyWindow() {
  if (gInstance == this) {
    gInstance = nullptr;
    platform::install(static_cast<platform::MonthlyView*>(nullptr));
  }
}

MonthlyWindow* MonthlyWindow::instance() {
  if (!gInstance) new MonthlyWindow();
  return gInstance;
}

bool MonthlyWindow::exists() { return gInstance != nullptr; }

QPushButton* MonthlyWindow::makeButton(const char* name, const char* caption, QRect designed,
                                       int anchors) {
  auto* inside = centralWidget();
  auto* b = new QPushButton(QString::fromUtf8(caption), inside);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  b->setDefault(false);
  static_cast<windows::AnchorLayout*>(inside->layout())->addAnchored(b, designed, anchors);
  return b;
}

QFont MonthlyWindow::listFont() {
  return windows::fixedlistfont(int(CXM::ps.monthlylistdisplaysize()));
}

// The empty window: no document, no rows, every button off, blank canvases.
void MonthlyWindow::showEmpty() {
  settingChecks_ = true;
  list_->clear();
  settingChecks_ = false;
  list_->setHeaderLabel(QString());
  for (QPushButton* b : {newItem_, deleteItem_, modifyItem_, duplicateItem_, accounts_, left_, right_,
                         recur_, mileage_, clearCheckmarks_, notes_, newSplitItem_})
    b->setEnabled(false);
  title_ = QString::fromUtf8(CXM::kProductName);
  showUnsavedWork();
  repaintTotals();
  repaintBanner();
  repaintIndicator();
}

// --- opening, closing, keys ----------------------------------------------------

void MonthlyWindow::Event_Open() {
  windows::placewindow(this, CXM::storedframe(platform::Launcher::Window::Monthly));
}

void MonthlyWindow::storeFrame() {
  CXM::storeframe(platform::Launcher::Window::Monthly, windows::framewindow(this));
}

void MonthlyWindow::Event_Close() {
  storeFrame();
  CXM::alreadytold(CXM::book().closedocument());
  showEmpty();
}

void MonthlyWindow::closeForQuit() {
  quitting_ = true;
  Event_Close();
}

void MonthlyWindow::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  if (CXM::doc::docflag == 1) {
    // The close box closes the document (once a change not on disk is
    // settled; kept open, nothing closes); the window stays, empty.
    if (CXM::mayleavedocument() == CXM::Leave::Go) Event_Close();
    event->ignore();
    return;
  }
  // With no document the close box quits the program.
  closeForQuit();
  event->accept();
  platform::lifecycle().quit();
}

bool MonthlyWindow::Event_KeyDown(const QString& key, int keyCode) {
  static const struct {
    QChar letter;
    QPushButton* MonthlyWindow::*button;
  } kKeys[] = {
      {'M', &MonthlyWindow::modifyItem_}, {'D', &MonthlyWindow::duplicateItem_},
      {'E', &MonthlyWindow::newItem_},    {'J', &MonthlyWindow::mileage_},
      {'K', &MonthlyWindow::accounts_},   {'L', &MonthlyWindow::notes_},
      {'R', &MonthlyWindow::recur_},
  };
  if (key.size() == 1) {
    for (const auto& k : kKeys) {
      if (key.at(0).toUpper() == k.letter) {
        (this->*k.button)->click();  // a disabled button ignores the push
        return true;
      }
    }
  }
  if (keyCode == Qt::Key_Left) left_->click();
  else if (keyCode == Qt::Key_Right) right_->click();
  return true;
}

void MonthlyWindow::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Shift with a letter is the letter with Option held (the key's text
  // is a control character then, not the letter).
  const bool second = platform::ctrlshiftforoption(platform::qt::heldkeysof(event->modifiers())) &&
                      !(event->modifiers() & Qt::MetaModifier) && event->key() >= Qt::Key_A &&
                      event->key() <= Qt::Key_Z;
  Event_KeyDown(second ? QString(QChar(event->key())) : event->text(), event->key());
  event->accept();
}

bool MonthlyWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::Resize) {
    fitListColumn();
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool letter = key->text().size() == 1 && key->text().at(0).isLetter();
    if (plain && (letter || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
      Event_KeyDown(key->text(), key->key());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- platform::MonthlyView -----------------------------------------------------

void MonthlyWindow::setListHeading(std::string_view heading) {
  list_->header()->setFont(listFont());
  list_->setHeaderLabel(fromUtf8(heading));
  widestLine_ = longestLine_ = 0;
  noteLineWidth(list_->headerItem()->text(0));
  for (int i = 0; i < list_->topLevelItemCount(); ++i) noteLineWidth(list_->topLevelItem(i)->text(0));
  fitListColumn();
}

void MonthlyWindow::setListColumns(const platform::ListColumns& columns) { windows::givecolumns(list_, columns); }

void MonthlyWindow::deleteAllRows() {
  settingChecks_ = true;
  list_->clear();
  settingChecks_ = false;
  widestLine_ = longestLine_ = 0;
  noteLineWidth(list_->headerItem()->text(0));
  fitListColumn();
}

void MonthlyWindow::noteLineWidth(const QString& line) {
  // The list's font is a fixed-width one: only a line of more characters can
  // be wider, so most rows cost no measuring.
  if (line.size() <= longestLine_) return;
  longestLine_ = int(line.size());
  // Room for the check box, the margins and the text itself.
  const QStyle* style = list_->style();
  const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list_) +
                  4 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 12;
  const int width = box + windows::linewidth(listFont(), line);
  if (width <= widestLine_) return;
  widestLine_ = width;
  fitListColumn();
}

void MonthlyWindow::fitListColumn() {
  const int width = std::max(widestLine_, list_->viewport()->width());
  if (list_->header()->sectionSize(0) != width) list_->header()->resizeSection(0, width);
}

void MonthlyWindow::forgetLineWidth(qsizetype characters) {
  if (characters < longestLine_) return;
  widestLine_ = longestLine_ = 0;
  noteLineWidth(list_->headerItem()->text(0));
  for (int i = 0; i < list_->topLevelItemCount(); ++i) noteLineWidth(list_->topLevelItem(i)->text(0));
  fitListColumn();
}

void MonthlyWindow::addRow(std::string_view text) { insertRow(list_->topLevelItemCount(), text); }

namespace {

// A row of the list, its line and its tick set before it joins the list
// (which then hears of neither).
QTreeWidgetItem* makerow(std::string_view text, bool checked) {
  auto* item = new QTreeWidgetItem();
  item->setText(0, fromUtf8(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                 Qt::ItemNeverHasChildren);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

}  // namespace

void MonthlyWindow::insertRow(int row, std::string_view text) {
  QTreeWidgetItem* item = makerow(text, false);
  noteLineWidth(item->text(0));
  settingChecks_ = true;
  list_->insertTopLevelItem(row, item);
  settingChecks_ = false;
}

void MonthlyWindow::addRows(const std::vector<Row>& rows) {
  // One insertion for them all: the list lays its rows out once.
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const Row& row : rows) {
    items.append(makerow(row.text, row.checked));
    noteLineWidth(items.back()->text(0));
  }
  settingChecks_ = true;
  list_->addTopLevelItems(items);
  settingChecks_ = false;
}

void MonthlyWindow::removeRow(int row) {
  settingChecks_ = true;
  std::unique_ptr<QTreeWidgetItem> item(list_->takeTopLevelItem(row));
  settingChecks_ = false;
  if (item) forgetLineWidth(item->text(0).size());
}

void MonthlyWindow::setRowText(int row, std::string_view text) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  if (!item) return;
  const qsizetype was = item->text(0).size();
  settingChecks_ = true;
  // The row is given to another entry, or to its own entry changed.
  windows::rowstandsanew(item);
  item->setText(0, fromUtf8(text));
  settingChecks_ = false;
  forgetLineWidth(was);
  noteLineWidth(item->text(0));
}

int MonthlyWindow::rowCount() const { return list_->topLevelItemCount(); }

void MonthlyWindow::setRowChecked(int row, bool checked) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  if (!item) return;
  settingChecks_ = true;
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  settingChecks_ = false;
}

bool MonthlyWindow::rowChecked(int row) const {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  return item && item->checkState(0) == Qt::Checked;
}

int MonthlyWindow::selectedRow() const {
  int first = -1;
  for (QTreeWidgetItem* item : list_->selectedItems()) {
    int row = list_->indexOfTopLevelItem(item);
    if (row >= 0 && (first < 0 || row < first)) first = row;
  }
  return first;
}

void MonthlyWindow::sign(std::string_view text) {
  windows::signrefusal(list_, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void MonthlyWindow::setSelectedRow(int row) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  if (!item) {
    // No row selected, and none the keyboard stands on.
    QItemSelectionModel* selection = list_->selectionModel();
    if (selection->hasSelection() || selection->currentIndex().isValid()) selection->clear();
    return;
  }
  list_->setCurrentItem(item);
  item->setSelected(true);
}

void MonthlyWindow::setScrollPosition(int firstVisibleRow) {
  if (QTreeWidgetItem* item = list_->topLevelItem(firstVisibleRow))
    list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
  else
    list_->scrollToTop();
}

void MonthlyWindow::redrawList() { list_->viewport()->update(); }

QPushButton* MonthlyWindow::button(Button b) const {
  switch (b) {
    case Button::NewItem: return newItem_;
    case Button::NewSplitItem: return newSplitItem_;
    case Button::DuplicateItem: return duplicateItem_;
    case Button::DeleteItem: return deleteItem_;
    case Button::ModifyItem: return modifyItem_;
    case Button::Recur: return recur_;
    case Button::ClearCheckmarks: return clearCheckmarks_;
    case Button::Left: return left_;
    case Button::Right: return right_;
  }
  return nullptr;
}

void MonthlyWindow::setButtonEnabled(Button b, bool enabled) {
  if (QPushButton* p = button(b)) p->setEnabled(enabled);
}

bool MonthlyWindow::buttonEnabled(Button b) const {
  // As the window sets it, whether or not a box holds it off now.
  QPushButton* p = button(b);
  return p && p->isEnabledTo(p->parentWidget());
}

void MonthlyWindow::setTitle(std::string_view title) {
  title_ = fromUtf8(title);
  showUnsavedWork();
}

void MonthlyWindow::showUnsavedWork() {
  const bool unsaved = CXM::unsavedwork();
  const bool command = unsaved && (!CXM::doc::mydf.doclocked() || CXM::doc::heldlostflag);
  if (saveAgain_->isVisibleTo(this) != command) {
    saveAgain_->setVisible(command);
    saveAgain_->setEnabled(command);
  }
  const QString title = unsaved ? title_ + QString::fromUtf8(" \u2014 ") + fromUtf8(CXM::unsavedworknote()) : title_;
  if (windowTitle() != title) setWindowTitle(title);
  const QString indicator = fromUtf8(indicatorText());
  if (lockedFlag_->accessibleDescription() != indicator) lockedFlag_->setAccessibleDescription(indicator);
}

void MonthlyWindow::SaveAgainButton_Action() {
  CXM::alreadytold(CXM::book().saveagain());
  showUnsavedWork();
}

void MonthlyWindow::showWindow() {
  // A document opened anew shows its running totals first.
  ontheflytype = 0;
  repaintTotals();
  if (CXM::doc::docflag == 1) {
    // The buttons that need only an open document.
    accounts_->setEnabled(true);
    mileage_->setEnabled(true);
    notes_->setEnabled(true);
  }
  show();
  raise();
  activateWindow();
}

bool MonthlyWindow::isFrontWindow() const {
  if (QWidget* active = QApplication::activeWindow()) return active == this;
  // The program is not the active one: the main window is in front when no
  // other window of the program is showing.
  if (!isVisible()) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible() && w->isWindow() &&
        !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
      return false;
  }
  return true;
}

void MonthlyWindow::changed(platform::Changed what) {
  using platform::Changed;
  if (names(what, Changed::List)) redrawList();
  if (names(what, Changed::Totals)) repaintTotals();
  if (names(what, Changed::Banner)) repaintBanner();
  if (names(what, Changed::Indicator)) repaintIndicator();
  showUnsavedWork();
}

void MonthlyWindow::repaintTotals() {
  onTheFly_->update();
  updateAccessibleTexts();
}

void MonthlyWindow::repaintBanner() {
  bigMonth_->update();
  updateAccessibleTexts();
}

void MonthlyWindow::repaintIndicator() {
  lockedFlag_->update();
  updateAccessibleTexts();
}

void MonthlyWindow::updateAccessibleTexts() {
  // The strip reads as a table; a press shows the other figures.
  const TotalsStrip strip = totalsStrip();
  QStringList headings;
  for (const std::string& h : strip.headings) headings.append(fromUtf8(h));
  QList<QStringList> rows;
  for (const auto& row : strip.rows) {
    QStringList cells;
    for (const std::string& c : row) cells.append(fromUtf8(c));
    rows.append(cells);
  }
  onTheFly_->setTable(headings, rows);
  onTheFly_->setAccessibleDescription(ontheflytype == 0 ? QStringLiteral("Press to show the checkmark totals")
                                                        : QStringLiteral("Press to show the OnTheFly totals"));
  bigMonth_->setAccessibleName(fromUtf8(bannerText()));
  lockedFlag_->setAccessibleDescription(fromUtf8(indicatorText()));
}
