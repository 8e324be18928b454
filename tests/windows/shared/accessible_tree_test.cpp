// What a screen reader finds in every window: each control named by what it
// does, and each figure of a list, report or strip read under its column's
// heading.  The test walks each window's accessible tree as assistive tools
// do (QAccessible::queryAccessibleInterface), so that a control or list
// added later is held to the same rule.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "support/controls.h"
#include "windows/shared/canvas_widget.h"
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
  if (table && node->role() != QAccessible::List) {
    for (int c = 0; c < table->columnCount(); ++c) {
      const QString heading = columnheading(table, c).trimmed();
      if (letters(heading) == 0)
        faults.push_back(here + ": column " + std::to_string(c) + " has the heading " + said(heading));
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
    return;  // the cells are the table's
  }
  if (table) return;  // a plain list's rows are its items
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

class AccessibleTree : public fixtures::EveryWindowTest {};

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
    QWidget* w = nullptr;
    for (const Opening& o : windows())
      if (std::string(o.name) == c.window) w = o.open(main.get());
    ASSERT_NE(w, nullptr);
    fixtures::showactive(w);
    if (auto* generate = w->findChild<QPushButton*>(QStringLiteral("GenerateButton"))) generate->click();
    auto* list = w->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(readrow(list, c.row < 0 ? list->topLevelItemCount() - 1 : c.row), c.cells);
    const bool single = w->testAttribute(Qt::WA_DeleteOnClose);
    w->close();
    QApplication::processEvents();
    if (!single) delete w;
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
