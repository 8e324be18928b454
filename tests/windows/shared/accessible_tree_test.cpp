// What a screen reader finds in every window: each control named by what it
// does, and each figure of a list, report or strip read under its column's
// heading.  The test walks each window's accessible tree as assistive tools
// do (QAccessible::queryAccessibleInterface), so that a control or list
// added later is held to the same rule.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QCursor>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "support/controls.h"
#include "windows/shared/accessible_table.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/close_guard.h"
#include "document/numbers.h"
#include "entry/entrylogic.h"
#include "ledger/book.h"
#include "ledger/sorting.h"
#include "ledger/textline.h"
#include "windows/shared/list_table.h"

namespace {

int letters(const QString& s) {
  int n = 0;
  for (QChar c : s) n += c.isLetter() ? 1 : 0;
  return n;
}

bool holdsdigit(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

// The roles of what a user works: each needs a name.
bool iscontrol(QAccessible::Role role) {
  static const std::set<QAccessible::Role> kControls = {
      QAccessible::Button,      QAccessible::PushButton,     QAccessible::CheckBox,
      QAccessible::RadioButton, QAccessible::ComboBox,       QAccessible::EditableText,
      QAccessible::SpinBox,     QAccessible::Slider,         QAccessible::List,
      QAccessible::Table,       QAccessible::Tree,           QAccessible::ButtonMenu,
      QAccessible::ButtonDropDown, QAccessible::PageTab,     QAccessible::Link,
  };
  return kControls.count(role) != 0;
}

std::string said(const QString& s) { return '"' + s.toStdString() + '"'; }

// The heading a table's column is read under: its heading cell, as a cell of
// the column names it, else the table's description of the column.
QString columnheading(QAccessibleTableInterface* table, int column) {
  if (table->rowCount() > 0)
    if (QAccessibleInterface* cell = table->cellAt(0, column))
      if (QAccessibleTableCellInterface* c = cell->tableCellInterface()) {
        const auto headers = c->columnHeaderCells();
        return headers.isEmpty() || !headers.first() ? QString() : headers.first()->text(QAccessible::Name);
      }
  return table->columnDescription(column);
}

// Where each cell's text stands in the line it was cut from, in characters:
// each found after the one before it.
struct Span {
  int from = -1, to = -1;
};
std::vector<Span> textspans(const QString& line, const QStringList& texts) {
  std::vector<Span> spans;
  int at = 0;
  for (const QString& text : texts) {
    const int found = text.isEmpty() ? -1 : int(line.indexOf(text, at));
    spans.push_back(found < 0 ? Span{} : Span{found, found + int(text.size())});
    if (found >= 0) at = found + int(text.size());
  }
  return spans;
}

// Where the characters from..to of a row's line (row -1: the heading's) are
// drawn, on the screen: the pixels that change when they are blanked.
QRect drawnat(QTreeWidget* list, int row, Span span) {
  QWidget* surface = row < 0 ? static_cast<QWidget*>(list->header()) : list->viewport();
  QTreeWidgetItem* item = row < 0 ? list->headerItem() : list->topLevelItem(row);
  const QString line = item->text(0);
  QString blanked = line;
  for (int i = span.from; i < span.to; ++i) blanked[i] = QLatin1Char(' ');
  const QImage drawn = surface->grab().toImage();
  const QSignalBlocker quiet(list);  // the window's handlers see no change
  item->setText(0, blanked);
  const QImage without = surface->grab().toImage();
  item->setText(0, line);
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink.isNull() ? ink : ink.translated(surface->mapToGlobal(QPoint(0, 0)));
}

// Whether a place lies whole in the part of `surface` in sight, short of its
// sides (a cell the side cuts gives the part in sight, up to the side).
bool insight(const QWidget* surface, const QRect& at) {
  const QRect sight = surface->rect().translated(surface->mapToGlobal(QPoint(0, 0)));
  return sight.contains(at) && at.left() > sight.left() && at.right() < sight.right();
}

std::string place(const QRect& r) {
  return "x " + std::to_string(r.left()) + "-" + std::to_string(r.right()) + ", y " + std::to_string(r.top()) +
         "-" + std::to_string(r.bottom());
}

// Every fault of the places of a list's cells (its heading and the rows in
// sight): a cell whose text is drawn outside the place it gives, and a
// heading word that does not stand over its column's texts (the first
// text of each column begins or ends where its heading word does).  The
// heading's words are read as drawn: each the last word of its column's
// heading ("TODATE" of "TAX 1 TODATE").
void placefaults(QTreeWidget* list, QAccessibleInterface* node, const std::string& where,
                 std::vector<std::string>& faults) {
  QAccessibleTableInterface* table = node->tableInterface();
  const int columns = table->columnCount();
  if (columns < 2) return;
  QStringList words;
  for (int c = 0; c < columns; ++c) words.append(table->columnDescription(c).section(QLatin1Char(' '), -1));
  const QString heading = list->headerItem()->text(0);
  const std::vector<Span> drawnwords = textspans(heading, words);
  int lead = 0;  // blanks that stand for what is drawn before each row's line
  while (lead < heading.size() && heading.at(lead) == QLatin1Char(' ')) ++lead;
  std::vector<bool> aligned(size_t(columns), false);
  for (int c = 0; c < columns; ++c) {
    const std::string cell = where + ": heading " + said(table->columnDescription(c));
    if (drawnwords[size_t(c)].from < 0) {
      faults.push_back(cell + " has no word of its own in the drawn heading " + said(heading));
      continue;
    }
    // The heading cells come first among the table's children, after the
    // first column's cells for the other columns.
    const QRect at = node->child(c == 0 ? 0 : table->rowCount() + c)->rect();
    if (at.isEmpty()) continue;
    const QRect ink = drawnat(list, -1, drawnwords[size_t(c)]);
    if (!insight(list->header(), at)) {
      // Cut by the list's edge: it shows what is drawn of it.
      if (!ink.intersects(at)) faults.push_back(cell + " reads as showing at " + place(at) + ", where none of it is drawn");
      continue;
    }
    if (!at.adjusted(-1, -1, 1, 1).contains(ink))
      faults.push_back(cell + " is drawn at " + place(ink) + ", its place is " + place(at));
  }
  const QRect sight = list->viewport()->rect();
  int rowschecked = 0;
  for (int r = 0; r < table->rowCount() && rowschecked < 3; ++r) {
    const QRect row = list->visualItemRect(list->topLevelItem(r));
    if (row.top() < sight.top() || row.bottom() > sight.bottom()) continue;
    ++rowschecked;
    const QString line = list->topLevelItem(r)->text(0);
    QStringList texts;
    for (int c = 0; c < columns; ++c) texts.append(table->cellAt(r, c)->text(QAccessible::Name));
    const std::vector<Span> spans = textspans(line, texts);
    for (int c = 0; c < columns; ++c) {
      const Span span = spans[size_t(c)];
      if (span.from < 0) continue;
      const std::string cell = where + ": row " + std::to_string(r) + " " + said(texts.at(c));
      const QRect at = table->cellAt(r, c)->rect();
      if (at.isEmpty()) continue;
      const QRect ink = drawnat(list, r, span);
      if (!insight(list->viewport(), at)) {
        if (!ink.intersects(at)) faults.push_back(cell + " reads as showing at " + place(at) + ", where none of it is drawn");
        continue;
      }
      if (ink.isNull() || !at.adjusted(-1, -1, 1, 1).contains(ink))
        faults.push_back(cell + " is drawn at " + place(ink) + ", its place is " + place(at));
      const Span word = drawnwords[size_t(c)];
      if (aligned[size_t(c)] || word.from < 0) continue;
      aligned[size_t(c)] = true;
      if (word.from - lead != span.from && word.to - lead != span.to)
        faults.push_back(cell + " stands at characters " + std::to_string(span.from) + "-" +
                         std::to_string(span.to) + ", not under its heading's word at " +
                         std::to_string(word.from - lead) + "-" + std::to_string(word.to - lead));
    }
  }
}

// Every fault of the places of a canvas's table (the totals strip): each
// line's text is found in the drawing as runs of ink, a run ending where a
// gap wider than one blank begins (the rules across the lines left out), and
// the cells that hold text, in order, must each give the place of its run
// (those the strip's edge cuts left out).
void canvasplacefaults(QWidget* canvas, QAccessibleInterface* node, const std::string& where,
                       std::vector<std::string>& faults) {
  constexpr int kWiderThanABlank = 18;  // pixels, at the offscreen display's resolution
  QAccessibleTableInterface* table = node->tableInterface();
  const QImage drawn = canvas->grab().toImage();
  const QPoint origin = canvas->mapToGlobal(QPoint(0, 0));
  for (int row = -1; row < table->rowCount(); ++row) {
    std::vector<std::pair<QString, QRect>> cells;  // those that hold text, in the canvas's pixels
    QRect band;
    for (int c = 0; c < table->columnCount(); ++c) {
      QAccessibleInterface* cell = row < 0 ? node->child(c == 0 ? 0 : table->rowCount() + c) : table->cellAt(row, c);
      const QRect at = cell->rect().translated(-origin);
      band |= at;
      // A cell out of view (past the strip's edge) gives no place.
      if (!cell->text(QAccessible::Name).trimmed().isEmpty() && !at.isEmpty())
        cells.emplace_back(cell->text(QAccessible::Name), at);
    }
    const std::string line = where + ": line " + std::to_string(row + 1);
    if (band.isEmpty() || !drawn.rect().contains(QRect(0, band.top(), 1, band.height()))) {
      faults.push_back(line + " gives no place within the strip");
      continue;
    }
    // A line longer than the strip is cut at its edge: its cells from the
    // first not whole in sight on are left out, with what is drawn of them.
    int sight = drawn.width();
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].second.right() >= drawn.width() - 4) {
        sight = cells[i].second.left() - 1;
        cells.resize(i);
        break;
      }
    const int top = band.top() + 2, bottom = band.bottom() - 2;
    const QRgb paper = drawn.pixel(drawn.width() / 2, top);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < sight; ++x) {
      int ink = 0;
      for (int y = top; y <= bottom; ++y) ink += drawn.pixel(x, y) != paper;
      if (ink == 0 || ink == bottom - top + 1) continue;  // blank, or a rule across the line
      if (!runs.empty() && x - runs.back().second <= kWiderThanABlank) runs.back().second = x;
      else runs.emplace_back(x, x);
    }
    if (runs.size() != cells.size()) {
      faults.push_back(line + ": " + std::to_string(runs.size()) + " texts drawn, " + std::to_string(cells.size()) +
                       " cells read");
      continue;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      const QRect ink(runs[i].first, top, runs[i].second - runs[i].first + 1, 1);
      const QRect at = cells[i].second;
      if (ink.left() < at.left() - 1 || ink.right() > at.right() + 1)
        faults.push_back(line + " " + said(cells[i].first) + " is drawn at x " + std::to_string(ink.left()) + "-" +
                         std::to_string(ink.right()) + ", its place is " + place(at));
    }
  }
}

// Every fault of the tree under `node`: a control without a name, or named
// by fewer than two letters ("T", "#", "<==", "12"); a table's column
// without a heading; a cell holding a figure whose heading cannot be read.
void walk(QAccessibleInterface* node, const std::string& where, std::vector<std::string>& faults,
          QAccessible::Role above = QAccessible::NoRole) {
  if (!node || !node->isValid()) return;
  const QString name = node->text(QAccessible::Name).trimmed();
  const std::string here = where + "/" + (node->object() && !node->object()->objectName().isEmpty()
                                              ? node->object()->objectName().toStdString()
                                              : std::to_string(int(node->role())));
  // A combo box's pop-up list is the combo box's own, named by it.
  const bool popup = above == QAccessible::ComboBox && node->role() == QAccessible::List;
  if (iscontrol(node->role()) && !popup && letters(name) < 2)
    faults.push_back(here + ": a control named " + said(name));

  QAccessibleTableInterface* table = node->tableInterface();
  if (table) {
    std::set<QString> headings;
    for (int c = 0; c < table->columnCount(); ++c) {
      const QString heading = columnheading(table, c).trimmed();
      if (letters(heading) == 0)
        faults.push_back(here + ": column " + std::to_string(c) + " has the heading " + said(heading));
      if (!headings.insert(heading).second)
        faults.push_back(here + ": two columns have the heading " + said(heading));
    }
    bool told = false;  // one figure a table is enough to tell
    for (int r = 0; r < table->rowCount() && !told; ++r)
      for (int c = 0; c < table->columnCount() && !told; ++c) {
        QAccessibleInterface* cell = table->cellAt(r, c);
        const QString text = cell ? cell->text(QAccessible::Name) : QString();
        if (!holdsdigit(text)) continue;
        QAccessibleTableCellInterface* ci = cell->tableCellInterface();
        const auto headers = ci ? ci->columnHeaderCells() : QList<QAccessibleInterface*>{};
        if (headers.isEmpty() || !headers.first() || letters(headers.first()->text(QAccessible::Name)) == 0)
        {
          faults.push_back(here + ": the figure " + said(text) + " in row " + std::to_string(r) +
                           " is read under no heading");
          told = true;
        }
      }
    if (auto* list = qobject_cast<QTreeWidget*>(node->object())) placefaults(list, node, here, faults);
    if (auto* canvas = qobject_cast<windows::CanvasWidget*>(node->object())) canvasplacefaults(canvas, node, here, faults);
    return;  // the cells are the table's
  }
  if (popup) return;  // its rows are the combo box's choices
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), here, faults, node->role());
}

// The cells of row `row` of the table of `widget`, each as "heading: text".
std::vector<std::string> readrow(QWidget* widget, int row) {
  std::vector<std::string> out;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
  if (!table) return out;
  for (int c = 0; c < table->columnCount(); ++c) {
    QAccessibleInterface* cell = table->cellAt(row, c);
    if (!cell) continue;
    const auto headers = cell->tableCellInterface()->columnHeaderCells();
    const QString text = cell->text(QAccessible::Name);
    if (text.isEmpty()) continue;
    out.push_back((headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name)).toStdString() + ": " +
                  text.toStdString());
  }
  return out;
}

// What the desktop's tools are told while one listens.  The offscreen
// display has no accessibility bus, so Qt tells nothing there; the bus is
// stood in for: a list's changes (a row's text or tick too) reach its table
// as Qt hands them on while a tool listens (at once, from within the
// change), and what the program tells is heard.  Keeps the cells and items told gone.
class Bus {
 public:
  Bus() {
    gBus = this;
    previous_ = windows::installchangelistener(&Bus::hear);
  }
  ~Bus() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    windows::installchangelistener(previous_);
    gBus = nullptr;
  }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // Hands the changes of the rows of every list in `window` on to its table.
  void follow(QWidget* window) {
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
      if (!view->model() || !followed_.insert(view).second) continue;
      using Change = QAccessibleTableModelChangeEvent::ModelChangeType;
      auto tell = [view = QPointer<QObject>(view)](Change change) {
        return [view, change] {
          QAccessibleInterface* iface = view ? QAccessible::queryAccessibleInterface(view.data()) : nullptr;
          if (!iface || !iface->tableInterface()) return;
          QAccessibleTableModelChangeEvent event(view, change);
          iface->tableInterface()->modelChange(&event);
        };
      };
      QAbstractItemModel* model = view->model();
      connections_.insert(connections_.end(), {
          QObject::connect(model, &QAbstractItemModel::modelReset, view, tell(QAccessibleTableModelChangeEvent::ModelReset)),
          QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                           tell(QAccessibleTableModelChangeEvent::RowsInserted)),
          QObject::connect(model, &QAbstractItemModel::rowsRemoved, view,
                           tell(QAccessibleTableModelChangeEvent::RowsRemoved)),
          QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                           tell(QAccessibleTableModelChangeEvent::DataChanged))});
    }
  }

  std::set<QAccessible::Id> gone;

 private:
  static void hear(QAccessibleEvent* event) {
    // An object of a control is told gone with its control; a cell or an
    // item has no object of its own.
    if (gBus && event->type() == QAccessible::ObjectDestroyed && !event->object())
      gBus->gone.insert(event->uniqueId());
  }
  static inline Bus* gBus = nullptr;
  windows::ChangeListener previous_ = nullptr;
  std::set<QAbstractItemView*> followed_;
  std::vector<QMetaObject::Connection> connections_;
};

// A tool's action, and whatever it set going done: a press of a button is
// its click, made as the next thing the program does.  The walk waits for
// that click, never for a time; every other change is made (and told) as
// it is asked.
void act(QAccessibleInterface* a, const QString& name) {
  QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(a->object());
  bool clicked = false;
  QMetaObject::Connection heard;
  if (button && button->isEnabled() && !windows::heldbehindbox(button) &&
      name == QAccessibleActionInterface::pressAction())
    heard = QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
  a->actionInterface()->doAction(name);
  if (!heard) return;
  while (!clicked && button) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QObject::disconnect(heard);
}

// Every object a tool has read, read again after each change: each must
// still read as an object (valid, with a role, in its place: inside its
// list while it reads as showing), or have been told gone.
class Reader {
 public:
  void read(QWidget* window) { read(QAccessible::queryAccessibleInterface(window), window->objectName().toStdString(), 0); }

  void again(const Bus& bus, const std::string& after, std::vector<std::string>& faults) {
    for (auto it = held_.begin(); it != held_.end();) {
      const Held& h = *it;
      QAccessibleInterface* a = QAccessible::accessibleInterface(h.id);
      if ((h.control && !h.object) || bus.gone.count(h.id)) {  // its control went, or it was told gone
        seen_.erase(h.id);
        it = held_.erase(it);
        continue;
      }
      if (!a || !a->isValid()) {
        faults.push_back(after + ": " + h.what + " is no object, and was never told gone");
        seen_.erase(h.id);
        it = held_.erase(it);
        continue;
      }
      if (a->role() == QAccessible::NoRole) faults.push_back(after + ": " + h.what + " has no role");
      (void)a->text(QAccessible::Name);
      if (QAccessibleInterface* view = a->object() ? nullptr : a->parent()) {
        const QAccessible::State state = a->state();
        const QRect at = a->rect(), within = view->rect().adjusted(-1, -1, 1, 1);
        const bool showing = !state.invisible && !state.offscreen;
        if (showing && view->isValid() && !view->state().invisible && !within.contains(at))
          faults.push_back(after + ": " + h.what + " \"" + a->text(QAccessible::Name).toStdString() +
                           "\" reads as showing at " + place(at) + ", outside its list at " + place(view->rect()));
        if (!showing && !at.isEmpty() && !within.contains(at))
          faults.push_back(after + ": " + h.what + " out of view gives a place outside its list, " + place(at));
      }
      ++it;
    }
  }

  // The objects read with an action, each with its actions.
  std::vector<std::pair<QAccessible::Id, QStringList>> actions() const {
    std::vector<std::pair<QAccessible::Id, QStringList>> out;
    for (const Held& h : held_)
      if (QAccessibleInterface* a = QAccessible::accessibleInterface(h.id))
        if (QAccessibleActionInterface* act = a->actionInterface(); act && !act->actionNames().isEmpty())
          out.emplace_back(h.id, act->actionNames());
    return out;
  }
  size_t count() const { return held_.size(); }

 private:
  struct Held {
    QAccessible::Id id;
    QPointer<QObject> object;
    bool control;
    std::string what;
  };

  void read(QAccessibleInterface* node, const std::string& where, int depth) {
    if (!node || !node->isValid() || depth > 12) return;
    const QAccessible::Id id = QAccessible::uniqueId(node);
    std::string here = where + "/";
    if (node->object() && !node->object()->objectName().isEmpty()) here += node->object()->objectName().toStdString();
    else if (QAccessibleTableCellInterface* cell = node->tableCellInterface())
      here += "cell " + std::to_string(cell->rowIndex()) + "," + std::to_string(cell->columnIndex());
    else
      here += std::to_string(int(node->role()));
    if (seen_.insert(id).second) held_.push_back({id, node->object(), node->object() != nullptr, here});
    for (int i = 0, n = node->childCount(); i < n; ++i) read(node->child(i), here, depth + 1);
  }

  std::vector<Held> held_;
  std::set<QAccessible::Id> seen_;
};

class AccessibleTree : public fixtures::EveryWindowTest {
 protected:
  // The window of that name, opened over the fixture's document and shown.
  QWidget* openshown(const char* name) {
    QWidget* w = nullptr;
    for (const Opening& o : windows())
      if (std::string(o.name) == name) w = o.open(main.get());
    if (w) fixtures::showactive(w);
    return w;
  }
  // The main window shown and followed by `bus`: its month list.
  QTreeWidget* followmonthlist(Bus& bus) {
    fixtures::showactive(main.get());
    bus.follow(main.get());
    return fixtures::control<QTreeWidget>(main.get(), "MonthlyList");
  }
  static void closeagain(QWidget* w) {
    const bool single = w->testAttribute(Qt::WA_DeleteOnClose);
    w->close();
    QApplication::processEvents();
    if (!single) delete w;
  }
};

TEST_F(AccessibleTree, EveryControlIsNamedAndEveryFigureReadUnderItsHeading) {
  eachwindow([](QWidget* w) {
    // A window with a report to make shows it, so that its rows are read too.
    if (auto* generate = w->findChild<QPushButton*>(QStringLiteral("GenerateButton")); generate && generate->isEnabled()) {
      generate->click();
      QApplication::processEvents();
    }
    std::vector<std::string> faults;
    walk(QAccessible::queryAccessibleInterface(w), "", faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
  });
}

TEST_F(AccessibleTree, AScreenReaderReadsEachFigureOfARowUnderItsHeading) {
  CXM::mydf.setthetax1name("GST");
  auto e = CXM::mydf.stuff(CXM::getstuffindex(1, 0));
  e.setthecomment("Paper for the printer");
  e.setchecknum("Visa");
  e.setthetax1amount(250);
  CXM::doperiodchange(false);
  auto* list = fixtures::control<QTreeWidget>(main.get(), "MonthlyList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(readrow(list, 0), (std::vector<std::string>{"DAY: 01", "COMMENT/DESCRIPTION: Paper for the printer",
                                                         "PAYMENTTYPE: Visa",
                                                         "ACCOUNT#/TYPE/NAME: 016-E  Office Supplies",
                                                         "AMOUNT: 1.00", "GST:T1: 2.50", "TAX:T2: 0.00"}));
  // The first cell carries the row's check mark, as the box shows it.
  QAccessibleInterface* first = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(0, 0);
  EXPECT_TRUE(first->state().checkable);
  EXPECT_FALSE(first->state().checked);

  // The strip, under the main list: each total under its heading.
  auto* strip = fixtures::control<windows::CanvasWidget>(main.get(), "OnTheFlyCanvas");
  const auto totals = readrow(strip, 0);
  ASSERT_EQ(totals.size(), 9u);
  EXPECT_EQ(totals[0], "OnTheFly TOTALS: This Month:");
  EXPECT_EQ(totals[1].substr(0, 17), "Non-Ded-Expense: ");
  EXPECT_EQ(totals[8], "Medical (mi.): 0");
}

// The month's list in each size a user sets it to: each cell and heading
// stands where its text is drawn, and one whose text is cut off by the list's
// edge reads as out of view.
TEST_F(AccessibleTree, TheMonthsListPlacesEachCellWhereItIsDrawnAtEachFontSize) {
  fixtures::showactive(main.get());
  auto* list = fixtures::control<QTreeWidget>(main.get(), "MonthlyList");
  ASSERT_NE(list, nullptr);
  const auto before = CXM::ps.monthlylistdisplaysize();
  for (int size : {9, 12, 15, 16, 18, 21}) {
    SCOPED_TRACE("font size " + std::to_string(size));
    CXM::ps.setmonthlylistdisplaysize(size);
    CXM::doperiodchange(false);
    QApplication::processEvents();
    std::vector<std::string> faults;
    placefaults(list, QAccessible::queryAccessibleInterface(list), "MonthlyList", faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  CXM::ps.setmonthlylistdisplaysize(before);
}

// A row whose texts and figures fill their fields: each cell reads whole, and
// each column begins where the text before it ends (the blanks between at
// its front), so that a column begun a character late or early is seen.
TEST_F(AccessibleTree, ARowThatFillsItsFieldsReadsWholeAndEachColumnBeginsWhereTheTextBeforeItEnds) {
  const std::string comment(50, 'c'), payment(10, 'p'), name = "Office Supplies Annex";  // 21
  CXM::mydf.setacctnames(16, name);
  auto e = CXM::mydf.stuff(CXM::getstuffindex(1, 0));
  e.setthecomment(comment);
  e.setchecknum(payment);
  e.settheamount(-123456789);
  e.setthetax1amount(-123456789);
  e.setthetax2amount(-123456789);
  CXM::doperiodchange(false);
  auto* list = fixtures::control<QTreeWidget>(main.get(), "MonthlyList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(readrow(list, 0),
            (std::vector<std::string>{"DAY: 01", "COMMENT/DESCRIPTION: " + comment, "PAYMENTTYPE: " + payment,
                                      "ACCOUNT#/TYPE/NAME: 016-E  " + name, "AMOUNT: -1,234,567.89",
                                      "TAX:T1: -1,234,567.89", "TAX:T2: -1,234,567.89"}));
  const QString line = list->topLevelItem(0)->text(0);
  const auto spans = windows::cellspans(line, CXM::textlinecolumns(CXM::mydf, false));
  QStringList texts;
  for (const auto& span : spans) texts.append(line.mid(span.from, span.to - span.from).trimmed());
  const auto at = textspans(line, texts);
  for (qsizetype c = 1; c < spans.size(); ++c)
    EXPECT_EQ(spans[c].from, at[size_t(c) - 1].to) << "column " << c << " of " << line.toStdString();
}

TEST_F(AccessibleTree, TheAccountsBottomLineAndReportsReadEachFigureUnderItsHeading) {
  post(1, {});  // the month's tables: 60 entries, 1,830.00 on account 16
  struct Case {
    const char* window;
    int row;  // -1: the last
    std::vector<std::string> cells;
  } cases[] = {
      {"AccountsWindow", 16,
       {"ACCOUNT#/NAME: 016  Office Supplies", "BUDGET: 0.00", "MONTHTOTAL: 1,830.00", "MONTH PERCENT: 100.00%",
        "AMOUNT TODATE: 1,830.00", "TODATE PERCENT: 100.00%", "TAX1: 0.00", "TAX 1 TODATE: 0.00", "TAX2: 0.00",
        "TAX 2 TODATE: 0.00"}},
      {"AccountsWindow", 0, {"ACCOUNT#/NAME: ======>DEDUCTIBLE EXPENSES 01-50"}},
      {"BottomLineWindow", 16,
       {"ACCOUNT#/NAME: 016  Office Supplies", "TOTAL: 1,830.00", "PERCENT: 100.00%", "TAX1: 0.00", "TAX2: 0.00"}},
      {"ReportsWindow", 0,
       {"DATE: 01/01/21", "ACCOUNT#/TYPE/NAME: 016  DE-Office Supplies", "AMOUNT: 1.00", "TAX:T1: 0.00",
        "TAX:T2: 0.00"}},
      {"ReportsWindow", -1,
       {"DATE: Unofficial Report Total (see Cautionary Note) =", "AMOUNT: -1,830.00", "TAX:T1: 0.00",
        "TAX:T2: 0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* w = openshown(c.window);
    ASSERT_NE(w, nullptr);
    if (auto* generate = w->findChild<QPushButton*>(QStringLiteral("GenerateButton"))) generate->click();
    auto* list = w->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(readrow(list, c.row < 0 ? list->topLevelItemCount() - 1 : c.row), c.cells);
    closeagain(w);
  }
}

// A tool reads the month's list and the rest of the main window, then ticks
// each entry of the month one by one (each tick rebuilds the list), then the
// list changes every way it does, then every action of every object runs:
// after each, every object read before reads again, in its place, or was
// told gone; the ticks are all kept.
TEST_F(AccessibleTree, EveryObjectReadsAgainAfterEachTickActionAndChangeOrIsToldGone) {
  Bus bus;
  Reader reader;
  fixtures::showactive(main.get());
  bus.follow(main.get());
  auto* list = fixtures::control<QTreeWidget>(main.get(), "MonthlyList");
  ASSERT_NE(list, nullptr);
  // Read again as the change is made: the cells are told gone with it.
  auto after = [&](const std::string& what) {
    std::vector<std::string> faults;
    reader.again(bus, what, faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    reader.read(main.get());
  };
  reader.read(main.get());
  const int rows = main->rowCount();
  ASSERT_GT(rows, 30);
  for (int r = 0; r < rows; ++r) {
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(r, 0);
    ASSERT_TRUE(cell && cell->actionInterface());
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(cell->state().checked) << "row " << r;
    after("row " + std::to_string(r) + " ticked");
  }
  for (int r = 0; r < rows; ++r) {
    EXPECT_TRUE(main->rowChecked(r)) << "row " << r;
    EXPECT_TRUE(CXM::mydf.stuff(CXM::getstuffindex(1, r)).thecheckmark()) << "the tick of row " << r << " was lost";
  }

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"scrolled to the end", [&] { list->scrollToBottom(); }},
      {"a row added", [] { (void)CXM::book().duplicateentry(0, false); }},
      {"sorted", [] { (void)CXM::sortmonthby(CXM::kSortAmount, true, false); }},
      {"a row deleted", [&] {
         platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
         main->setSelectedRow(2);
         main->findChild<QPushButton*>("DeleteItemButton")->click();
       }},
      {"another month", [] { (void)CXM::book().showmonth(2); }},
      {"the month again", [] { (void)CXM::book().showmonth(1); }},
      {"scrolled to the top", [&] { list->scrollToTop(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    after(what);
  }
  EXPECT_LT(main->rowCount(), rows + 1) << "the row was not deleted";

  for (const auto& [id, names] : reader.actions())
    for (const QString& name : names) {
      QAccessibleInterface* a = QAccessible::accessibleInterface(id);
      if (!a || !a->isValid() || !a->actionInterface()) continue;
      const std::string what = name.toStdString() + " of " + a->text(QAccessible::Name).toStdString();
      act(a, name);
      after(what);
    }
}

// A tool holds every cell of a list, then the list changes: each held cell
// still reads the row of the entry it was made for, or was told gone as the
// list changed; and each held cell's toggle ticks its own entry or nothing.
// The month's entries are told apart by their amounts (each its own).
TEST_F(AccessibleTree, AHeldCellStandsForItsEntryAcrossEveryChangeOrIsToldGone) {
  Bus bus;
  QTreeWidget* list = followmonthlist(bus);
  ASSERT_NE(list, nullptr);
  auto amountat = [](int row) { return std::as_const(CXM::mydf).stuff(CXM::getstuffindex(CXM::period, row)).theamount(); };
  auto marks = [] {
    std::map<int64_t, bool> out;
    for (int64_t i = 0, n = CXM::numentriesinperiod(CXM::period); i < n; ++i) {
      const auto e = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(CXM::period, i));
      out[e.theamount()] = e.thecheckmark();
    }
    return out;
  };
  struct Held {
    QAccessible::Id id;
    int column;
    QString text;
    int64_t amount;
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"an entry deleted", [&] {
         platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
         main->setSelectedRow(2);
         main->findChild<QPushButton*>("DeleteItemButton")->click();
       }},
      // Posted at its day's place: the rows after it move down, each changed
      // where it stands; and one changed in its place.
      {"an entry posted among them", [] {
         CXM::ps.setsortnewitemsby(CXM::kSortDate);
         (void)entry::postentry({.day = 2, .comment = "Posted", .checknum = "", .account = 18,
                                 .money = {"7.77", "", ""}},
                                false, 0, false);
       }},
      {"an entry changed", [&] {
         const auto e = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(CXM::period, 4));
         (void)entry::postentry({.day = e.theday(), .comment = "Changed", .checknum = "", .account = 18,
                                 .money = {CXM::centstext(e.theamount()), "", ""}},
                                true, 4, false);
       }},
      {"sorted", [] { (void)CXM::sortmonthby(CXM::kSortAmount, true, false); }},
      {"sorted again", [] { (void)CXM::sortmonthby(CXM::kSortDate, true, false); }},
      {"another month and this one again", [] {
         (void)CXM::book().showmonth(2);
         (void)CXM::book().showmonth(1);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    std::vector<Held> held;
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c) {
        QAccessibleInterface* cell = table->cellAt(r, c);
        ASSERT_NE(cell, nullptr);
        held.push_back({QAccessible::uniqueId(cell), c, cell->text(QAccessible::Name), amountat(r)});
      }
    const int rows = table->rowCount();
    change();
    ASSERT_GT(table->rowCount(), 0);
    const bool deleted = std::string(what) == "an entry deleted";
    if (deleted) {
      ASSERT_EQ(table->rowCount(), rows - 1);
    }
    for (const Held& h : held) {
      if (bus.gone.count(h.id)) continue;
      QAccessibleInterface* a = QAccessible::accessibleInterface(h.id);
      if (!a || !a->isValid()) {
        ADD_FAILURE() << "a held cell is no object, and was never told gone";
        continue;
      }
      const int row = a->tableCellInterface()->rowIndex();
      EXPECT_EQ(amountat(row), h.amount) << "a held cell reads the row of another entry";
      EXPECT_EQ(a->text(QAccessible::Name), h.text);
    }
    for (const Held& h : held) {
      if (h.column != 0 || bus.gone.count(h.id)) continue;
      QAccessibleInterface* a = QAccessible::accessibleInterface(h.id);
      if (!a || !a->isValid()) {
        EXPECT_TRUE(bus.gone.count(h.id)) << "a held cell went after a tick, and was never told gone";
        continue;
      }
      const auto before = marks();
      a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      const auto now = marks();
      for (const auto& [amount, mark] : now)
        if (amount != h.amount) {
          EXPECT_EQ(mark, before.at(amount)) << "a held cell's toggle ticked another entry";
        }
    }
  }
}

// Two entries whose lines read alike (their comments differ past the width
// a shrunken list shows) and that differ in their ticks trade places, as a
// new entry is posted and the month sorted by comment: a held cell of
// either reads its own entry or was told gone, and its toggle never ticks
// the other.
TEST_F(AccessibleTree, CellsOfEntriesThatReadAlikeStayWithTheirOwnEntryWhenTheyTradePlaces) {
  Bus bus;
  QTreeWidget* list = followmonthlist(bus);
  ASSERT_NE(list, nullptr);
  CXM::ps.setshrinkmonthlycomments(true);
  CXM::ps.setsortnewitemsby(CXM::kSortNone);
  const std::string fee = "Monthly service fee for the shop, ";
  addentry(3, {.day = 5, .amount = 1000, .comment = fee + "Zed", .checked = true});
  addentry(3, {.day = 5, .amount = 1000, .comment = fee + "Mid 1"});
  addentry(3, {.day = 5, .amount = 1000, .comment = fee + "Mid 2"});
  addentry(3, {.day = 5, .amount = 1000, .comment = fee + "Abe"});
  ASSERT_FALSE(CXM::failed(CXM::book().showmonth(3)));
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 4);
  const QString alike = table->cellAt(0, 1)->text(QAccessible::Name);
  ASSERT_EQ(table->cellAt(3, 1)->text(QAccessible::Name), alike) << "the two should read alike";
  auto entryat = [](int row) { return std::as_const(CXM::mydf).stuff(CXM::getstuffindex(CXM::period, row)); };
  struct Held {
    QAccessible::Id id;
    std::string comment;
  };
  std::vector<Held> held;
  for (int r = 0; r < 4; ++r) held.push_back({QAccessible::uniqueId(table->cellAt(r, 0)), entryat(r).thecomment()});
  CXM::ps.setsortnewitemsby(CXM::kSortComment);
  (void)entry::postentry({.day = 6, .comment = "Zz last", .checknum = "", .account = 18, .money = {"1.00", "", ""}},
                         false, 0, false);
  ASSERT_EQ(table->rowCount(), 5);
  ASSERT_EQ(entryat(0).thecomment(), fee + "Abe") << "the sort should have swapped the two";
  auto ticks = [&] {
    std::map<std::string, bool> out;
    for (int r = 0; r < 5; ++r) out[entryat(r).thecomment()] = entryat(r).thecheckmark();
    return out;
  };
  for (const Held& h : held) {
    SCOPED_TRACE(h.comment);
    if (bus.gone.count(h.id)) continue;
    QAccessibleInterface* a = QAccessible::accessibleInterface(h.id);
    ASSERT_TRUE(a && a->isValid()) << "a held cell is no object, and was never told gone";
    EXPECT_EQ(entryat(a->tableCellInterface()->rowIndex()).thecomment(), h.comment)
        << "a held cell reads the row of another entry";
    const auto before = ticks();
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    const auto now = ticks();
    for (const auto& [comment, mark] : now)
      if (comment != h.comment) {
        EXPECT_EQ(mark, before.at(comment)) << "a held cell's toggle ticked " << comment;
      }
  }
}

// The reports window's list, a search run again: each cell held reads the
// row it read, or was told gone.
TEST_F(AccessibleTree, AReportsHeldCellReadsItsRowOrIsToldGoneWhenTheSearchRunsAgain) {
  Bus bus;
  QWidget* w = openshown("ReportsWindow");
  ASSERT_NE(w, nullptr);
  bus.follow(w);
  auto* generate = w->findChild<QPushButton*>(QStringLiteral("GenerateButton"));
  ASSERT_NE(generate, nullptr);
  generate->click();
  auto* list = w->findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_TRUE(table && table->rowCount() > 1);
  std::vector<std::pair<QAccessible::Id, QString>> held;
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) {
      QAccessibleInterface* cell = table->cellAt(r, c);
      held.emplace_back(QAccessible::uniqueId(cell), cell->text(QAccessible::Name));
    }
  // Another entry comes first in the books: the rows read other entries.
  (void)CXM::book().duplicateentry(0, false);
  generate->click();
  for (const auto& [id, text] : held) {
    if (bus.gone.count(id)) continue;
    QAccessibleInterface* a = QAccessible::accessibleInterface(id);
    ASSERT_TRUE(a && a->isValid()) << "a held cell is no object, and was never told gone";
    EXPECT_EQ(a->text(QAccessible::Name), text) << "a held cell reads another row";
  }
  closeagain(w);
}

// Every field's context menu, opened from the keyboard as a screen reader's
// user opens it, is on the bus: named after its field, opened on an item
// that has the keyboard (whose focus Qt tells the desktop: a menu with no
// item current is told nothing), and every item with an action a tool takes.
TEST_F(AccessibleTree, EveryFieldsContextMenuIsNamedOpensOnAnItemAndItsItemsCanBeTaken) {
  static std::set<QObject*> toldfocused;
  const windows::ChangeListener previous = windows::installchangelistener([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) toldfocused.insert(event->object());
  });
  eachwindow([](QWidget* w) {
    std::vector<std::pair<QWidget*, QWidget*>> fields;  // the field, and what the menu's key reaches
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) fields.emplace_back(e, e);
    for (QTextEdit* e : w->findChildren<QTextEdit*>()) fields.emplace_back(e, e->viewport());
    for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>()) fields.emplace_back(e, e->viewport());
    for (const auto& [field, target] : fields) {
      if (!field->isVisibleTo(w) || !field->isEnabled() || field->contextMenuPolicy() != Qt::DefaultContextMenu)
        continue;
      const std::string name = field->objectName().toStdString();
      // The mouse away from where the menu opens: opened from the keyboard.
      QCursor::setPos(w->screen()->geometry().bottomRight());
      QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(target, &key);
      QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QApplication::processEvents();  // the menu has stood up
      if (!menu) {
        ADD_FAILURE() << name << ": no menu opened";
        continue;
      }
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu.data());
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << name << ": its menu has no name";
      if (!menu->activeAction()) {
        EXPECT_TRUE(toldfocused.count(menu.data())) << name << ": its menu opens on no item, and is not told to have the keyboard";
        for (QAction* action : menu->actions())
          EXPECT_FALSE(action->isEnabled() && !action->isSeparator())
              << name << ": its menu opens on no item, though " << action->text().toStdString() << " can be taken";
      }
      bool focused = false;
      for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (!item || item->role() == QAccessible::Separator) continue;
        focused = focused || item->state().focused;
        QAccessibleActionInterface* act = item->actionInterface();
        EXPECT_TRUE(act && act->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << name << ": its item " << item->text(QAccessible::Name).toStdString() << " cannot be pressed";
      }
      EXPECT_TRUE(focused || !menu->activeAction()) << name << ": its menu's current item does not read as having the keyboard";
      menu->close();
      QApplication::processEvents();
    }
  });
  windows::installchangelistener(previous);
}

// The pop-up lists and plain lists make their items again after a change:
// the invoice and check windows' template lists after a template is saved,
// the remembered comments and payment types after rows are deleted.
TEST_F(AccessibleTree, AListsItemsReadAgainAfterItChangesOrAreToldGone) {
  Bus bus;
  struct Case {
    const char* window;
    std::function<void(QWidget*)> change;
  } cases[] = {
      {"InvoiceWindow", [](QWidget* w) { w->findChild<QPushButton*>("SaveButton")->click(); }},
      {"CheckWindow", [](QWidget* w) { w->findChild<QPushButton*>("SaveButton")->click(); }},
      {"CustomizeCommentsWindow", [](QWidget* w) {
         auto* list = w->findChild<QListWidget*>("CommentList");
         list->setCurrentRow(0);
         w->findChild<QPushButton*>("DeleteButton")->click();
       }},
      {"CustomizePaymentWindow", [](QWidget* w) {
         auto* list = w->findChild<QListWidget*>();
         list->setCurrentRow(0);
         w->findChild<QPushButton*>("DeleteButton")->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* w = openshown(c.window);
    ASSERT_NE(w, nullptr);
    bus.follow(w);
    Reader reader;
    reader.read(w);
    const size_t before = reader.count();
    c.change(w);
    std::vector<std::string> faults;
    reader.again(bus, "after the change", faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // Each list's items, asked for anew, are objects.
    for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
      for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        EXPECT_TRUE(item && item->isValid()) << view->objectName().toStdString() << " item " << i << " is no object";
      }
    }
    EXPECT_GT(before, 0u);
    closeagain(w);
  }
}

// The help window, which may stand first at start-up, knows before it is
// shown the control the keyboard goes to: a screen reader starts there,
// whatever the desktop does on activation.
TEST_F(AccessibleTree, TheHelpWindowOpensWithTheKeyboardInItsText) {
  auto* help = HelpWindow::instance();
  ASSERT_NE(help->focusWidget(), nullptr);
  EXPECT_EQ(help->focusWidget()->objectName(), QStringLiteral("TextArea1"));
  help->close();
}

TEST(ListCells, ALineIsCutWhereItsColumnsBeginAndATextRunningOnStaysWhole) {
  const platform::ListColumns columns{{"A", 0}, {"B", 4}, {"C", 10}};
  struct Case {
    const char* line;
    QStringList cells;
  } cases[] = {
      {"01    abc     12.50", {"01", "abc", "12.50"}},
      {"01", {"01", "", ""}},
      {"", {"", "", ""}},
      // A label wider than its column, and a banner cut by one blank.
      {"Total of all  12.50", {"Total of all", "", "12.50"}},
      {"====>BANNER 01-50", {"====>BANNER 01-50", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(windows::cellsofline(QString::fromLatin1(c.line), columns), c.cells) << c.line;
}

}  // namespace
