// An entry saved by the entry or split-entry dialog, deleted, moved or copied
// to another month changes only the rows of the main list that changed, and
// leaves the list as a rebuild of the whole month leaves it: rows, ticks, selection, the row the keyboard stands on,
// where it is scrolled, the column's width, the buttons and the totals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "entry/entrylogic.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "support/controls.h"
#include "window_fixture.h"

namespace {

using fixtures::WindowTest;

// All a user or a tool can see of the list and what it sets.
struct Seen {
  std::vector<std::string> rows;
  std::vector<bool> ticks;
  std::vector<int> selected;
  int current = -1;
  int down = 0, across = 0, width = 0;
  std::vector<bool> buttons;
  std::array<std::string, 3> totals;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << s.rows.size() << " rows, selected";
  for (int r : s.selected) out << " " << r;
  out << ", current " << s.current << ", scrolled " << s.down << "/" << s.across << ", width " << s.width
      << ", buttons";
  for (bool b : s.buttons) out << " " << b;
  for (size_t i = 0; i < s.rows.size(); ++i) out << "\n  " << s.ticks[i] << " " << s.rows[i];
  return out << "\n  " << s.totals[0] << "\n  " << s.totals[1];
}

// Counts the rows the list's model puts in, takes out and changes.
struct RowChanges {
  int in = 0, out = 0, set = 0, resets = 0;
  std::vector<QMetaObject::Connection> connections;
  explicit RowChanges(QAbstractItemModel* model) {
    connections = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int a, int b) { in += b - a + 1; }),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int a, int b) { out += b - a + 1; }),
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
          set += b.row() - a.row() + 1;
        }),
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; })};
  }
  ~RowChanges() {
    for (const auto& c : connections) QObject::disconnect(c);
  }
};

class SavedEntryRows : public WindowTest {
 protected:
  Seen seen() {
    QApplication::processEvents();
    QTreeWidget* l = list();
    Seen s;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      s.rows.push_back(l->topLevelItem(i)->text(0).toStdString());
      s.ticks.push_back(l->topLevelItem(i)->checkState(0) == Qt::Checked);
      if (l->topLevelItem(i)->isSelected()) s.selected.push_back(i);
    }
    s.current = l->currentItem() ? l->indexOfTopLevelItem(l->currentItem()) : -1;
    s.down = l->verticalScrollBar()->value();
    s.across = l->horizontalScrollBar()->value();
    s.width = l->header()->sectionSize(0);
    for (QPushButton* b : window->findChildren<QPushButton*>()) s.buttons.push_back(b->isEnabled());
    s.totals = window->totalsStripLines();
    return s;
  }

  // The month as a whole rebuild shows it, `selected` selected (with the
  // list shown from its top when nothing is).
  Seen rebuilt(int selected) {
    CXM::generatethelist(selected);
    if (selected < 0) window->setScrollPosition(0);
    return seen();
  }
};

entry::EntryInput typed(int64_t day, const char* comment, const char* amount) {
  return {day, comment, "Cash", 16, {amount, "", ""}};
}

entry::SplitItems split(std::initializer_list<entry::SplitItem> items) {
  entry::SplitItems out;
  size_t n = 0;
  for (const auto& item : items) out[n++] = item;
  return out;
}

TEST_F(SavedEntryRows, ASavedEntryChangesItsRowsAndLeavesTheListAsARebuildWould) {
  enum class Kind { New, Modify, Split, Delete, Move, Copy };
  struct Case {
    const char* name;
    int64_t sortby;
    Kind kind;
    int64_t day;          // of the entry saved
    const char* amount;   // of the entry saved (the split's first item)
    int modified;         // the row modified
    int before;           // the row selected before (-1: none)
    bool scrolled;        // the list scrolled to its end before
    int in, out, set;     // the rows put in, taken out, set anew
  };
  using K = Kind;
  const Case cases[] = {
      {"new, sorted to the start", CXM::kSortDate, K::New, 1, "1.00", -1, -1, false, 1, 0, 0},
      {"new, sorted to the middle", CXM::kSortDate, K::New, 14, "1.00", -1, 40, true, 1, 0, 0},
      {"new, sorted to the end", CXM::kSortDate, K::New, 28, "1.00", -1, 3, false, 1, 0, 0},
      {"new, unsorted: last and selected", CXM::kSortNone, K::New, 5, "1.00", -1, 10, true, 1, 0, 0},
      {"new by amount", CXM::kSortAmount, K::New, 5, "3.33", -1, -1, true, 1, 0, 0},
      {"modified, moved down", CXM::kSortDate, K::Modify, 27, "1.00", 2, 2, false, 1, 1, 0},
      {"modified, moved up", CXM::kSortDate, K::Modify, 1, "1.00", 58, 58, true, 1, 1, 0},
      {"modified in place, sorted", CXM::kSortDate, K::Modify, 14, "9.99", 30, 30, true, 0, 0, 1},
      {"modified in place, unsorted", CXM::kSortNone, K::Modify, 3, "9.99", 30, 30, true, 0, 0, 1},
      {"modified, the last row, unsorted", CXM::kSortNone, K::Modify, 3, "9.99", 59, 59, true, 0, 0, 1},
      {"modified, moved to the start", CXM::kSortDate, K::Modify, 2, "1.00", 20, 20, true, 1, 1, 0},
      {"split, by amount to three places", CXM::kSortAmount, K::Split, 9, "0.05", -1, 12, true, 3, 0, 0},
      {"split, unsorted", CXM::kSortNone, K::Split, 9, "0.05", -1, -1, false, 3, 0, 0},
      {"deleted, in the middle", CXM::kSortDate, K::Delete, 0, "", 30, 30, true, 0, 1, 0},
      {"deleted, the first row", CXM::kSortAmount, K::Delete, 0, "", 0, 0, false, 0, 1, 0},
      {"deleted, the last row", CXM::kSortDate, K::Delete, 0, "", 59, 59, true, 0, 1, 0},
      {"moved to another month", CXM::kSortDate, K::Move, 0, "", 12, 12, true, 0, 1, 0},
      {"copied to another month", CXM::kSortDate, K::Copy, 0, "", 12, 12, true, 0, 0, 0},
  };
  // The month and the list as the user left them before the save.
  auto prepare = [this](const Case& c) {
    window.reset();
    fixtures::openblankdocument(2021, 0);
    CXM::docflag = 0;
    CXM::period = 0;
    window = std::make_unique<MonthlyWindow>();
    window->resize(1200, 650);
    window->show();
    // Sixty entries sorted by day, amounts in no order, a third ticked; a
    // long comment in one makes the list wider than its window.
    for (int i = 0; i < 60; ++i)
      addentry(1, {.day = 1 + i * 27 / 60, .amount = 100 + (i * 37) % 900,
                   .comment = i == 20 ? std::string(60, 'w') : "Entry " + std::to_string(i), .checked = i % 3 == 0});
    open(1);
    givefile();  // where a delete, a move and a copy write
    CXM::ps.setsortnewitemsby(c.sortby);
    if (c.sortby != CXM::kSortNone && c.sortby != CXM::kSortDate) (void)CXM::sortmonthby(c.sortby, false, false);
    if (c.before >= 0) select(c.before);
    if (c.scrolled) {
      list()->scrollToBottom();
      list()->horizontalScrollBar()->setValue(40);
    }
    QApplication::processEvents();
  };
  // The dialog's save; the row a rebuild selects after it.
  auto save = [](const Case& c) {
    auto nowrite = [](const std::function<CXM::Result()>&) { return CXM::Result::Done; };
    const bool sorts = c.sortby != CXM::kSortNone;
    switch (c.kind) {
      case K::New:
        EXPECT_EQ(entry::postentry(typed(c.day, "Saved", c.amount), false, 0, false, nowrite),
                  entry::PostOutcome::Posted);
        return sorts ? -1 : int(CXM::numentries - 1);
      case K::Modify:
        EXPECT_EQ(entry::postentry(typed(c.day, "Saved", c.amount), true, c.modified, false, nowrite),
                  entry::PostOutcome::Posted);
        return sorts ? -1 : c.modified;
      case K::Split:
        EXPECT_EQ(entry::postsplit(std::to_string(c.day), "Cash",
                                   split({{"One", "16", c.amount}, {"Two", "16", "4.50"}, {"Three", "16", "12.00"}}),
                                   nowrite)
                      .posted,
                  3);
        return sorts ? -1 : int(CXM::numentries - 1);
      case K::Delete:
        EXPECT_EQ(CXM::deletetheselecteditem(), CXM::Result::Done);
        return c.modified == CXM::numentries ? c.modified - 1 : c.modified;
      case K::Move:
        EXPECT_EQ(CXM::MoveOrCopySelectedItemTo(0, 4), CXM::Result::Done);
        return -1;
      case K::Copy:
        EXPECT_EQ(CXM::MoveOrCopySelectedItemTo(1, 4), CXM::Result::Done);
        return c.modified;
    }
    return -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c);
    Seen updated;
    {
      RowChanges changes(list()->model());
      const int selected = save(c);
      updated = seen();
      EXPECT_EQ(changes.resets, 0);
      EXPECT_EQ(changes.in, c.in);
      EXPECT_EQ(changes.out, c.out);
      EXPECT_EQ(changes.set, c.set);
      EXPECT_EQ(updated.selected, selected < 0 ? std::vector<int>{} : std::vector<int>{selected});
    }
    // The same save from the same list, the list then rebuilt whole (a
    // command of the selected entry reads the selection from the list).
    prepare(c);
    const bool ofselected = c.kind == K::Delete || c.kind == K::Move || c.kind == K::Copy;
    if (!ofselected) platform::install(static_cast<platform::MonthlyView*>(nullptr));
    const int selected = save(c);
    platform::install(static_cast<platform::MonthlyView*>(window.get()));
    CXM::generatethelist(selected);
    if (c.sortby != CXM::kSortNone && !ofselected) window->setScrollPosition(0);
    EXPECT_EQ(updated, seen());
  }
}

// Where the month changed in more places than a few rows, or the list
// showed another month, the list is rebuilt whole, to the same end.
TEST_F(SavedEntryRows, AListThatChangedInManyPlacesOrShowedAnotherMonthIsRebuilt) {
  window->resize(1200, 650);
  window->show();
  for (int i = 0; i < 40; ++i) addentry(1, {.day = 28 - i * 27 / 40, .amount = 100 + i});
  addentry(2, {.day = 3, .amount = 100});
  open(1);
  QApplication::processEvents();
  struct Case {
    const char* name;
    int64_t sortby;
    std::function<CXM::ShownEntries()> before;
  } cases[] = {
      {"the month sorted anew", CXM::kSortDate, [] { return CXM::shownentries(); }},
      {"another month shown", CXM::kSortAmount, [this] {
         show(2);
         CXM::ShownEntries two = CXM::shownentries();
         show(1);
         return two;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CXM::ShownEntries before = c.before();
    ASSERT_TRUE(CXM::sortmonthquietly(c.sortby));
    RowChanges changes(list()->model());
    CXM::updatethelist(before, -1, true);
    const Seen updated = seen();
    EXPECT_EQ(changes.resets, 1) << "rebuilt whole";
    EXPECT_EQ(updated, rebuilt(-1));
  }
}

}  // namespace
