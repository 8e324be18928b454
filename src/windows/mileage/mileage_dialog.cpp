#include "windows/mileage/mileage_dialog.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QValidator>

#include "document/cxm.h"
#include "document/drawing.h"
#include "ledger/book.h"
#include "mileage/listing.h"
#include "mileage/printouts.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "resources/resources.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/close_guard.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

using windows::AnchorBottom;
using windows::AnchorLeft;
using windows::AnchorRight;
using windows::AnchorTop;

namespace {

constexpr int kWidth = 980, kHeight = 690;
constexpr int kPercent[5] = {5, 65, 10, 10, 10};

QString fromutf8(const std::string& s) { return QString::fromStdString(s); }

// The key as the cell filter reads it: a control character for the keys
// that have one, else the typed text.
std::string keytext(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return: return "\r";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "\t";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Delete: return "\x7f";
    default: return e->text().toStdString();
  }
}

// A text put into a cell without a key (dropped inside the cell, completed)
// passes the cell's key filter as a whole: what typing could not have made
// is refused, with the key filter's beep, and the cell keeps its text.  A
// paste of a distance is kept whole (windows::pastefigure).
QTableWidgetItem* cell(const QString& text, Qt::Alignment align, bool editable) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  return item;
}

void setuplist(QTableWidget* list, bool heading) {
  list->setColumnCount(5);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(22);
  list->horizontalHeader()->setVisible(heading);
  list->horizontalHeader()->setSectionsClickable(false);
  list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setShowGrid(true);
  list->setSortingEnabled(false);
}

}  // namespace

// --- the day list and its editors --------------------------------------------

MileageListWidget::MileageListWidget(MileageDialog* owner, QWidget* parent)
    : QTableWidget(parent), owner_(owner) {}

void MileageListWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The cell the editor was opened on (the current cell may have moved on).
  const int row = editor ? editor->property("mileageRow").toInt() : -1;
  const int column = editor ? editor->property("mileageColumn").toInt() : -1;
  if (editor == editor_) editor_ = nullptr;
  QTableWidget::closeEditor(editor, hint);
  if (hint == QAbstractItemDelegate::RevertModelCache || row < 0) return;
  owner_->editended();
  // The commit test may show a message: not from inside the view's own work.
  QPointer<MileageDialog> owner(owner_);
  QTimer::singleShot(0, owner_, [owner, row, column] {
    if (owner) owner->MileageList_CellAction(row, column);
  });
}

void MileageListWidget::commitopen() {
  if (editor_) commitData(editor_);
}

void MileageListWidget::endedit() {
  if (!editor_) return;
  QWidget* open = editor_;
  editor_ = nullptr;
  commitData(open);
  closeEditor(open, QAbstractItemDelegate::NoHint);
}

void MileageListWidget::opencell(int row, int column) {
  QTableWidgetItem* target = item(row, column);
  if (!target) return;
  endedit();
  setCurrentCell(row, column);
  editItem(target);
}

void MileageListWidget::leave(bool forward) {
  endedit();
  // The window's order, never the view's own step from cell to cell.
  QAbstractScrollArea::focusNextPrevChild(forward);
}

QModelIndex MileageListWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // The keyboard never rests in the Day column, where nothing can be typed:
  // the list taken with Tab, Home or a row stepped with the arrows lands on
  // the day's destination, and typing there opens it.
  const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
  return to.isValid() && to.column() == 0 ? model()->index(to.row(), 1) : to;
}

void MileageListWidget::keyPressEvent(QKeyEvent* event) {
  // Tab and Shift+Tab reach here only with Ctrl held (the window takes them
  // plain): they too leave the list rather than step through its cells.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

MileageCellDelegate::MileageCellDelegate(MileageDialog* owner, MileageListWidget* list)
    : QStyledItemDelegate(list), owner_(owner), list_(list) {}

QWidget* MileageCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (!editor) return editor;
  editor->setProperty("mileageRow", index.row());
  editor->setProperty("mileageColumn", index.column());
  list_->seteditor(editor);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setObjectName(QStringLiteral("MileageCellEditor"));
    line->setValidator(windows::figurevalidator(line, [column = index.column()](std::string_view text) {
      return CXM::ismileagecelltextok(column, text);
    }));
    const CXM::MileageCellRule rule = CXM::mileagecellrule(index.column());
    windows::setfieldkind(line, rule.kind, int(rule.limit));
    connect(line, &QLineEdit::inputRejected, line, [] { platform::beep(); });
    connect(line, &QLineEdit::textEdited, owner_, &MileageDialog::MileageList_CellTextChange);
  }
  return editor;
}

bool MileageCellDelegate::eventFilter(QObject* object, QEvent* event) {
  // A message box over the window (a refused paste's) or another window
  // taking the keyboard for a while leaves the cell open with its text: the
  // keyboard comes back to it with the window, and the next key goes on
  // where the typing was rather than opening the cell anew over its text.
  if (event->type() == QEvent::FocusOut &&
      windows::keyboardonlyaway(static_cast<QFocusEvent*>(event), static_cast<QWidget*>(object)))
    return false;
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* line = qobject_cast<QLineEdit*>(object);
    const int row = object->property("mileageRow").toInt();
    const int column = object->property("mileageColumn").toInt();
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Ctrl+Tab and Ctrl+Shift+Tab leave the open cell and the list.
    if (line && tab && (key->modifiers() & Qt::ControlModifier)) {
      list_->leave(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
    // Shortcuts with Ctrl (copy, paste, undo) go their usual way; a pasted
    // text is judged whole by the cell's text rule.
    if (line && !(key->modifiers() & Qt::ControlModifier)) {
      const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      if (owner_->MileageList_CellKeyDown(row, column, QString::fromStdString(keytext(key)), shift,
                                          windows::fieldtext(line), line))
        return true;
      if (tab) return true;  // Day column
      // Return and Enter end the edit and go no further: never to Save.  A
      // text that only the program can have put in (a stored distance the
      // cell's text rule would not take) still ends the edit, for the commit
      // test to judge, rather than keeping the cell open without a word.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (line->hasAcceptableInput()) {
          QStyledItemDelegate::eventFilter(object, event);
        } else {
          QPointer<QLineEdit> open(line);
          QTimer::singleShot(0, this, [this, open] {
            if (!open) return;
            emit commitData(open);
            emit closeEditor(open, QAbstractItemDelegate::NoHint);
          });
        }
        return true;
      }
      // Escape is the window's Cancel, which keeps what the cell holds
      // rather than dropping it unasked.
      if (key->key() == Qt::Key_Escape) {
        owner_->reject();
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// --- the window ---------------------------------------------------------------

MileageDialog::MileageDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("MileageDialog");
  setWindowTitle("Mileage Entry Dialog");
  // No close box: the window manager's close still comes, and is Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(kWidth, 32000);
  resize(kWidth, kHeight);
  auto* layout = new windows::AnchorLayout(this, QSize(kWidth, kHeight), QSize(kWidth, kHeight));

  auto place = [&](QWidget* w, const char* name, int l, int t, int wd, int h, int anchors) {
    w->setObjectName(name);
    layout->addAnchored(w, QRect(l, t, wd, h), anchors);
  };
  auto button = [&](const char* name, const char* caption, int l, int t, int w, int anchors) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    place(b, name, l, t, w, 20, anchors);
    return b;
  };

  auto* task = new QLabel(
      "Task: The Mileage Entry dialog is used to enter the Business, Charitable and "
      "Medical/Moving mileage used on any day of the month. Use the Mileage Settings dialog to "
      "set the rates for each type of mileage.",
      this);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(task, "StaticText1", 95, 14, 865, 40, AnchorTop | AnchorLeft);

  saveButton_ = button("SaveButton", "Save", 880, 620, 80, AnchorBottom | AnchorRight);
  saveButton_->setDefault(true);
  cancelButton_ = button("CancelButton", "Cancel", 880, 652, 80, AnchorBottom | AnchorRight);

  mileageList_ = new MileageListWidget(this, this);
  place(mileageList_, "MileageList", 20, 133, 940, 414, AnchorTop | AnchorBottom | AnchorLeft | AnchorRight);
  setuplist(mileageList_, true);
  mileageList_->setHorizontalHeaderLabels(
      {"Day", "Destinations, Comments, etc.", "Business", "Charitable", "Medical"});
  mileageList_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mileageList_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 2; c < 5; ++c)
    mileageList_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mileageList_->setItemDelegate(new MileageCellDelegate(this, mileageList_));
  mileageList_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::DoubleClicked);
  mileageList_->setAccessibleName("Mileage list");
  // With no cell open, Tab and Shift+Tab move along the window's Tab order;
  // an open cell's editor walks the cells itself.
  mileageList_->setTabKeyNavigation(false);

  leftButton_ = button("LeftButton", "<==", 788, 96, 80, AnchorTop | AnchorRight);
  leftButton_->setAccessibleName("Previous month");
  rightButton_ = button("RightButton", "==>", 880, 96, 80, AnchorTop | AnchorRight);
  rightButton_->setAccessibleName("Next month");

  mileageTotalsListbox_ = new QTableWidget(this);
  place(mileageTotalsListbox_, "MileageTotalsListbox", 20, 559, 940, 46, AnchorBottom | AnchorRight);
  setuplist(mileageTotalsListbox_, false);
  mileageTotalsListbox_->setEnabled(false);
  mileageTotalsListbox_->setFocusPolicy(Qt::NoFocus);
  mileageTotalsListbox_->setAccessibleName("Mileage totals");
  // Its heading is not drawn (the list's above stands over the same columns),
  // but assistive technology reads each total under it.
  mileageTotalsListbox_->setHorizontalHeaderLabels({"Day", "Totals", "Business", "Charitable", "Medical"});

  saveAsTextButton_ = button("SaveAsTextButton", "Save as text...", 20, 652, 200, AnchorBottom | AnchorLeft);
  exportButton_ = button("ExportButton", "Export (tab-delimited)...", 232, 652, 200, AnchorBottom | AnchorLeft);
  printButton_ = button("PrintButton", "Print...", 444, 652, 200, AnchorBottom | AnchorLeft);

  bigMileageCanvas_ = new windows::CanvasWidget(this);
  place(bigMileageCanvas_, "BigMileageCanvas", 20, 93, 756, 28, AnchorTop | AnchorLeft | AnchorRight);
  bigMileageCanvas_->setPaintHandler([this](platform::Graphics& g) {
    if (mper_ >= 1 && mper_ <= 12) CXM::drawmileagebanner(g, mper_);
  });
  canvas1_ = new windows::CanvasWidget(this);
  place(canvas1_, "Canvas1", 20, 14, 63, 52, AnchorTop | AnchorLeft);
  canvas1_->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_me(), g.width(), g.height());
  });
  auto separator = [&](const char* name, int l, int t, int w, int h, int anchors) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    place(f, name, l, t, w, h, anchors);
  };
  separator("Separator1", 20, 78, 940, 3, AnchorTop | AnchorLeft);
  separator("Separator2", 20, 561, 924, 4, AnchorBottom | AnchorRight);
  separator("Separator3", 20, 560, 924, 4, AnchorBottom | AnchorRight);

  setTabOrder(saveButton_, cancelButton_);
  setTabOrder(cancelButton_, mileageList_);
  setTabOrder(mileageList_, leftButton_);
  setTabOrder(leftButton_, rightButton_);
  setTabOrder(rightButton_, saveAsTextButton_);
  setTabOrder(saveAsTextButton_, exportButton_);
  setTabOrder(exportButton_, printButton_);

  connect(saveButton_, &QPushButton::clicked, this, &MileageDialog::SaveButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &MileageDialog::CancelButton_Action);
  connect(leftButton_, &QPushButton::clicked, this, &MileageDialog::LeftButton_Action);
  connect(rightButton_, &QPushButton::clicked, this, &MileageDialog::RightButton_Action);
  connect(saveAsTextButton_, &QPushButton::clicked, this, &MileageDialog::SaveAsTextButton_Action);
  connect(exportButton_, &QPushButton::clicked, this, &MileageDialog::ExportButton_Action);
  connect(printButton_, &QPushButton::clicked, this, &MileageDialog::PrintButton_Action);
  connect(mileageList_, &QTableWidget::cellClicked, this, &MileageDialog::MileageList_CellClick);
  connect(mileageList_, &QTableWidget::itemChanged, this, &MileageDialog::MileageList_CellTextChange);

  // The arrow keys step the month wherever the focus is, unless an open
  // cell editor takes them (its keys never reach these widgets).
  for (QWidget* w : std::initializer_list<QWidget*>{mileageList_, saveButton_, cancelButton_, leftButton_,
                                                    rightButton_, saveAsTextButton_, exportButton_,
                                                    printButton_})
    w->installEventFilter(this);

  // Opening: Save off, the month of the main window loaded.
  saveButton_->setEnabled(false);
  mper_ = CXM::doc::period;
  handlenewmileagemonth();
}

void MileageDialog::setcolumnwidths() {
  for (QTableWidget* list : {static_cast<QTableWidget*>(mileageList_), mileageTotalsListbox_}) {
    const int width = list->viewport()->width();
    int used = 0;
    for (int c = 0; c < 5; ++c) {
      const int w = c == 4 ? width - used : width * kPercent[c] / 100;
      list->setColumnWidth(c, w);
      used += w;
    }
  }
}

void MileageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setcolumnwidths();
}

void MileageDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  setcolumnwidths();
}

std::vector<CXM::MileageRow> MileageDialog::rows() const {
  std::vector<CXM::MileageRow> out;
  for (int r = 0; r < mileageList_->rowCount(); ++r) {
    CXM::MileageRow row;
    for (int c = 0; c < 5; ++c) {
      const QTableWidgetItem* item = mileageList_->item(r, c);
      row[size_t(c)] = item ? item->text().toStdString() : std::string();
    }
    out.push_back(std::move(row));
  }
  return out;
}

void MileageDialog::handlenewmileagemonth() {
  const CXM::MileageMonth month = CXM::loadmileagemonth(mper_);
  numdays_ = month.numdays;
  bigMileageCanvas_->update();
  bigMileageCanvas_->setAccessibleName(fromutf8(CXM::mileagebanner(mper_)));

  const QSignalBlocker quiet(mileageList_);
  mileageList_->setRowCount(0);
  mileageList_->setRowCount(int(numdays_));
  for (int r = 0; r < int(numdays_); ++r) {
    const CXM::MileageRow& row = month.rows[size_t(r)];
    mileageList_->setItem(r, 0, cell(fromutf8(row[0]), Qt::AlignRight, false));
    mileageList_->setItem(r, 1, cell(fromutf8(row[1]), Qt::AlignLeft, true));
    for (int c = 2; c < 5; ++c) mileageList_->setItem(r, c, cell(fromutf8(row[size_t(c)]), Qt::AlignRight, true));
  }

  leftButton_->setEnabled(mper_ != 1);
  rightButton_->setEnabled(mper_ != 12);

  mileageTotalsListbox_->setRowCount(0);
  mileageTotalsListbox_->setRowCount(2);
  const char* labels[2] = {CXM::kMileageThisMonthLabel, CXM::kMileageToDateLabel};
  for (int r = 0; r < 2; ++r) {
    mileageTotalsListbox_->setItem(r, 0, cell("", Qt::AlignRight, false));
    mileageTotalsListbox_->setItem(r, 1, cell(labels[r], Qt::AlignRight, false));
    for (int c = 2; c < 5; ++c)
      mileageTotalsListbox_->setItem(
          r, c, cell(QString::number(month.totals[size_t(r)][size_t(c - 2)]), Qt::AlignRight, false));
  }
}

bool MileageDialog::Hasmileagedatachanged() const { return CXM::hasmileagedatachanged(mper_, rows()); }

bool MileageDialog::Checkthemileagedata() {
  const auto problem = CXM::checkthemileagedata(rows());
  if (!problem) return true;
  mileageList_->selectRow(int(problem->row));
  tell(problem->message);
  return false;
}

void MileageDialog::tell(const std::string& message) {
  told_ = message;  // before the box, whose own loop may run the edit's test
  platform::dialogs().message(message);
}

void MileageDialog::editended() { told_.clear(); }

bool MileageDialog::checkandsave() {
  mileageList_->commitopen();
  if (!Checkthemileagedata()) return false;
  // A refused or unwritten save has told the user; the window stays so that
  // Save can be tried again.
  return !CXM::failed(CXM::savethemonthlymileage(mper_, rows()));
}

MileageDialog::Unsaved MileageDialog::askaboutchanges() {
  mileageList_->commitopen();
  if (!Hasmileagedatachanged()) return Unsaved::Proceed;
  switch (platform::dialogs().yesNoCancel(CXM::kMileageChangedWarning)) {
    case platform::Dialogs::Answer::Yes:
      return checkandsave() ? Unsaved::Saved : Unsaved::Stay;
    case platform::Dialogs::Answer::No:
      return Unsaved::Proceed;
    case platform::Dialogs::Answer::Cancel:
      break;
  }
  return Unsaved::Stay;
}

void MileageDialog::SaveButton_Action() {
  if (checkandsave()) {
    closing_ = true;
    accept();
  }
}

void MileageDialog::CancelButton_Action() {
  if (askaboutchanges() == Unsaved::Stay) return;
  closing_ = true;
  QDialog::reject();
}

void MileageDialog::endforsession() {
  mileageList_->commitopen();
  if (Hasmileagedatachanged()) {
    if (CXM::checkthemileagedata(rows()) ||
        CXM::savethemonthlymileage(mper_, rows()).refused()) {
      CancelButton_Action();
      return;
    }
    // A save that could not be written has told the user why; the days are in
    // the document in memory, and leaving it asks about them.
  }
  closing_ = true;
  QDialog::reject();
}

void MileageDialog::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  CancelButton_Action();
}


void MileageDialog::step(int delta) {
  const Unsaved answer = askaboutchanges();
  if (answer == Unsaved::Stay) return;
  // After a save on the way left Save goes off; on the way right it stays.
  if (answer == Unsaved::Saved && delta < 0) saveButton_->setEnabled(false);
  const int64_t next = mper_ + delta;
  if (next < 1 || next > 12) {
    platform::beep();
    return;
  }
  mper_ = next;
  handlenewmileagemonth();
  if (CXM::ps.soundeffects()) platform::sounds().play("ScoreClick", 25);
}

void MileageDialog::LeftButton_Action() { step(-1); }
void MileageDialog::RightButton_Action() { step(+1); }

void MileageDialog::listing(int64_t mode) {
  mileageList_->commitopen();
  if (Hasmileagedatachanged()) {
    platform::dialogs().message(CXM::kSaveExportPrintWarning);
    return;
  }
  if (mode < 0)
    CXM::mileageprint(mper_);
  else
    (void)CXM::mileagesaveas(mode, mper_);  // a refusal or a failed write has been told
}

void MileageDialog::SaveAsTextButton_Action() { listing(CXM::kMileageFixedWidth); }
void MileageDialog::ExportButton_Action() { listing(CXM::kMileageTabDelimited); }
void MileageDialog::PrintButton_Action() { listing(-1); }

void MileageDialog::MileageList_CellClick(int row, int column) {
  QTableWidgetItem* item = mileageList_->item(row, column);
  if (!item) return;
  {
    const QSignalBlocker quiet(mileageList_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  mileageList_->opencell(row, column);
}

void MileageDialog::MileageList_CellTextChange() { saveButton_->setEnabled(true); }

void MileageDialog::opencell(int row, int column) {
  QPointer<MileageDialog> self(this);
  QTimer::singleShot(0, this, [self, row, column] {
    if (self) self->mileageList_->opencell(row, column);
  });
}

bool MileageDialog::MileageList_CellKeyDown(int row, int column, const QString& key, bool shift,
                                            const CXM::FieldText& text, QWidget* cell) {
  const CXM::MileageKey k = CXM::mileagecellkey(row, column, key.toStdString(), shift, text, numdays_);
  if (k.beep) platform::beep();
  if (!k.sign.empty()) windows::signrefusal(cell, QString::fromStdString(k.sign));
  if (k.open) opencell(int(k.open->first), int(k.open->second));
  return k.consume;
}

void MileageDialog::MileageList_CellAction(int row, int column) {
  const QTableWidgetItem* item = mileageList_->item(row, column);
  if (!item) return;
  const CXM::MileageCommit commit = CXM::mileagecellcommit(column, item->text().toStdString());
  if (commit.beep) platform::beep();
  if (commit.message.empty()) return;
  // The command that ended the edit (Save clicked while the cell was open)
  // may have said it already: said once, the cell is opened again all the same.
  if (commit.message != told_) tell(commit.message);
  opencell(row, column);
}

bool MileageDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Left) {
        LeftButton_Action();
        return true;
      }
      if (key->key() == Qt::Key_Right) {
        RightButton_Action();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
