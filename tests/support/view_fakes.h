// Recording fakes of what the core tells the windows: the main window, the
// menu bar, the window launcher, the accounts list, the account chooser and
// the preferences file;
// part of the one bundle of fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/chooser.h"
#include "platform/preferences.h"
#include "platform/views.h"

namespace fakes {

class FakeMonthlyView final : public platform::MonthlyView {
 public:
  struct Row {
    std::string text;
    bool checked = false;
  };
  std::string heading;
  std::vector<Row> rows;
  int selected = -1;
  int scroll = -1;          // last scroll position set; -1 when never set
  int listRedraws = 0;
  std::map<Button, bool> buttons;
  std::string title;
  int shows = 0;
  bool front = true;
  int totalsRepaints = 0, bannerRepaints = 0, indicatorRepaints = 0;
  int totalsKind = 0;       // the strip's kind: 0 running totals, 1 check marks
  std::vector<std::string> log;  // every call by name, in order
  std::vector<std::string> signs;  // every sign at the list, in order

  void setListHeading(std::string_view h) override {
    log.emplace_back("heading");
    heading = h;
  }
  void deleteAllRows() override {
    log.emplace_back("deleteAllRows");
    rows.clear();
    selected = -1;
  }
  void addRow(std::string_view text) override { rows.push_back({std::string(text), false}); }
  void insertRow(int row, std::string_view text) override {
    log.emplace_back("insertRow " + std::to_string(row));
    rows.insert(rows.begin() + row, {std::string(text), false});
    if (selected >= row) ++selected;
  }
  void removeRow(int row) override {
    log.emplace_back("removeRow " + std::to_string(row));
    rows.erase(rows.begin() + row);
    if (selected == row) selected = -1;
    else if (selected > row) --selected;
  }
  void setRowText(int row, std::string_view text) override {
    log.emplace_back("setRowText " + std::to_string(row));
    rows.at(size_t(row)).text = text;
  }
  int rowCount() const override { return int(rows.size()); }
  void setRowChecked(int row, bool checked) override { rows.at(size_t(row)).checked = checked; }
  bool rowChecked(int row) const override { return rows.at(size_t(row)).checked; }
  int selectedRow() const override { return selected; }
  void setSelectedRow(int row) override {
    log.emplace_back("select " + std::to_string(row));
    // Like a list box: a row that does not exist selects nothing.
    selected = (row >= 0 && row < int(rows.size())) ? row : -1;
  }
  void setScrollPosition(int first) override {
    log.emplace_back("scroll " + std::to_string(first));
    scroll = first;
  }
  void setButtonEnabled(Button b, bool enabled) override { buttons[b] = enabled; }
  bool buttonEnabled(Button b) const override {
    auto it = buttons.find(b);
    return it != buttons.end() && it->second;
  }
  void setTitle(std::string_view t) override {
    log.emplace_back("title");
    title = t;
  }
  void showWindow() override {
    log.emplace_back("show");
    ++shows;
  }
  bool isFrontWindow() const override { return front; }
  // Each part of a notice is logged by the repaint it asks of the window, in
  // the window's order.
  void changed(platform::Changed what) override {
    using platform::Changed;
    const struct {
      Changed part;
      const char* repaint;
      int FakeMonthlyView::*count;
    } parts[] = {
        {Changed::List, "redrawList", &FakeMonthlyView::listRedraws},
        {Changed::Totals, "repaintTotals", &FakeMonthlyView::totalsRepaints},
        {Changed::Banner, "repaintBanner", &FakeMonthlyView::bannerRepaints},
        {Changed::Indicator, "repaintIndicator", &FakeMonthlyView::indicatorRepaints},
    };
    for (const auto& p : parts) {
      if (!names(what, p.part)) continue;
      log.emplace_back(p.repaint);
      ++(this->*p.count);
    }
  }
  void toggleTotalsKind() override {
    log.emplace_back("toggleTotalsKind");
    totalsKind = totalsKind == 0 ? 1 : 0;
  }
  void sign(std::string_view text) override { signs.emplace_back(text); }

  // The texts of all rows, in order.
  std::vector<std::string> rowTexts() const {
    std::vector<std::string> t;
    for (const auto& r : rows) t.push_back(r.text);
    return t;
  }
};

class FakeMenuView final : public platform::MenuView {
 public:
  struct Item {
    std::string text;
    std::string shortcut;
    bool checked = false;
    bool enabled = false;
  };
  std::map<std::string, Item, std::less<>> items;

  void setItemText(std::string_view name, std::string_view text) override { item(name).text = text; }
  void setItemShortcut(std::string_view name, std::string_view s) override { item(name).shortcut = s; }
  void setItemChecked(std::string_view name, bool c) override { item(name).checked = c; }
  void setItemEnabled(std::string_view name, bool e) override { item(name).enabled = e; }
  bool itemEnabled(std::string_view name) const override {
    auto it = items.find(name);
    return it != items.end() && it->second.enabled;
  }
  Item& item(std::string_view name) {
    auto it = items.find(name);
    if (it == items.end()) it = items.emplace(std::string(name), Item{}).first;
    return it->second;
  }
  // Names of the items that carry a check mark.
  std::vector<std::string> checkedItems() const {
    std::vector<std::string> v;
    for (const auto& [name, it] : items)
      if (it.checked) v.push_back(name);
    return v;
  }
};

class FakeLauncher final : public platform::Launcher {
 public:
  struct Opened {
    Window window;
    std::optional<Frame> frame;
    Purpose purpose = Purpose::New;
  };
  std::vector<Opened> opened;
  std::vector<Window> closed;  // every close request, in order
  bool available = true;  // false: no window is built, show() fails

  bool show(Window w) override { return showAt(w, std::nullopt); }
  bool showAt(Window w, const std::optional<Frame>& frame) override {
    return showFor(w, Purpose::New, frame);
  }
  bool showFor(Window w, Purpose purpose, const std::optional<Frame>& frame) override {
    if (!available) return false;
    opened.push_back({w, frame, purpose});
    return true;
  }
  void close(Window w) override { closed.push_back(w); }
};

class FakeAccountsListView final : public platform::AccountsListView {
 public:
  int selected = -1;
  bool isRowSelected(int row) const override { return row == selected; }
};

// The account chooser: answers every request with `answer` (nothing is a
// cancelled chooser) and logs the starting letter of each.
class FakeAccountChooser final : public platform::AccountChooser {
 public:
  std::optional<int> answer;
  std::vector<std::string> letters;
  std::function<void()> whileopen;  // runs while the chooser is "open"

  std::optional<int> chooseAccount(std::string_view startingletter) override {
    letters.emplace_back(startingletter);
    if (whileopen) whileopen();
    return answer;
  }
};

// The preferences file: counts the writes asked for; `works` false makes
// them fail; `onsave`, when set, runs at each write (to see what is written).
class FakePreferencesFile final : public platform::PreferencesFile {
 public:
  int writes = 0;
  bool works = true;
  std::function<void()> onsave;
  bool save() override {
    ++writes;
    if (onsave) onsave();
    return works;
  }
};

}  // namespace fakes
