/*
 * Keeps one current object for each of four view interfaces and hands it out by reference, so
 * callers need no null check. Each pointer starts at a do-nothing object, and install() swaps it
 * for another. Nothing here deletes an installed object: whoever installs one must keep it alive
 * until another, or null, takes its place.
 */
#include "platform/views.h"

namespace platform {

// The tick goes to rowCount() - 1, so addRow must already have appended and counted the row. In a
// list of 4 rows, the first new one is ticked at index 4.
void MonthlyView::addRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    addRow(row.text);
    setRowChecked(rowCount() - 1, row.checked);
  }
}

namespace {

class NullMonthlyView final : public MonthlyView {
 public:
  void setListHeading(std::string_view) override {}
  void deleteAllRows() override {}
  void addRow(std::string_view) override {}
  void addRows(const std::vector<Row>&) override {}
  void insertRow(int, std::string_view) override {}
  void removeRow(int) override {}
  void setRowText(int, std::string_view) override {}
  int rowCount() const override { return 0; }
  void setRowChecked(int, bool) override {}
  bool rowChecked(int) const override { return false; }
  // Agrees with a rowCount() of 0: no row exists, so none is selected.
  int selectedRow() const override { return -1; }
  void setSelectedRow(int) override {}
  void setScrollPosition(int) override {}
  void setButtonEnabled(Button, bool) override {}
  bool buttonEnabled(Button) const override { return false; }
  void setTitle(std::string_view) override {}
  void showWindow() override {}
  bool isFrontWindow() const override { return false; }
  void changed(Changed) override {}
  void toggleTotalsKind() override {}
};

class NullMenuView final : public MenuView {
 public:
  void setItemText(std::string_view, std::string_view) override {}
  void setItemShortcut(std::string_view, std::string_view) override {}
  void setItemChecked(std::string_view, bool) override {}
  void setItemEnabled(std::string_view, bool) override {}
  bool itemEnabled(std::string_view) const override { return false; }
};

class NullLauncher final : public Launcher {
 public:
  // The inherited showAt and showFor end in this call, so they report false as well.
  bool show(Window) override { return false; }
};

class NullAccountsListView final : public AccountsListView {
 public:
  bool isRowSelected(int) const override { return false; }
};

NullMonthlyView gNullMonthly;
NullMenuView gNullMenu;
NullLauncher gNullLauncher;
// Set from the address of a static object, a constant, so the pointer is valid before constructors
// of other files' globals run.
MonthlyView* gMonthly = &gNullMonthly;
MenuView* gMenu = &gNullMenu;
Launcher* gLauncher = &gNullLauncher;
NullAccountsListView gNullAccounts;
AccountsListView* gAccounts = &gNullAccounts;

}  // namespace

MonthlyView& monthlyView() { return *gMonthly; }
MenuView& menuView() { return *gMenu; }
Launcher& launcher() { return *gLauncher; }
// Null puts the do-nothing object back, which keeps the dereference in monthlyView() valid.
void install(MonthlyView* v) { gMonthly = v ? v : &gNullMonthly; }
void install(MenuView* v) { gMenu = v ? v : &gNullMenu; }
void install(Launcher* l) { gLauncher = l ? l : &gNullLauncher; }
AccountsListView& accountsListView() { return *gAccounts; }
void install(AccountsListView* v) { gAccounts = v ? v : &gNullAccounts; }

}  // namespace platform
