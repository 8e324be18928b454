// What the document and ledger code tell the windows.  The main window
// implements MonthlyView, the menu bar implements MenuView, the application
// implements Launcher; until they are installed every call does nothing, so
// the core runs with no window at all (and tests install recording fakes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_columns.h"

namespace platform {

// What of the open document has changed, as the core tells the main window:
// the figures of its totals strip, its month banner, its lock and save
// indicator, the rows of its list (set already; a redraw shows them).  One
// notice may name several; the window decides what to repaint.
enum class Changed : unsigned { Totals = 1, Banner = 2, Indicator = 4, List = 8 };
constexpr Changed operator|(Changed a, Changed b) { return Changed(unsigned(a) | unsigned(b)); }
// True when `notice` names `part`.
constexpr bool names(Changed notice, Changed part) { return (unsigned(notice) & unsigned(part)) != 0; }

// The main document window, as the module's routines see it.
class MonthlyView {
 public:
  enum class Button {
    NewItem,          // "Enter New Item...(E)"
    NewSplitItem,     // "Enter Split Transaction..."
    DuplicateItem,    // "Duplicate Item...(D)"
    DeleteItem,       // "Delete Item..."
    ModifyItem,       // "Modify Item...(M)"
    Recur,            // "Recur item...(R)"
    ClearCheckmarks,  // "Clear Checkmarks..."
    Left,             // "<=="
    Right,            // "==>"
  };

  virtual ~MonthlyView() = default;

  // The entry list: one row per entry of the month shown, row r = entry r.
  virtual void setListHeading(std::string_view heading) = 0;
  // The columns of the rows' lines, for assistive tools (set with the heading).
  virtual void setListColumns(const ListColumns& columns) { (void)columns; }
  virtual void deleteAllRows() = 0;
  virtual void addRow(std::string_view text) = 0;
  // Rows put in after the last at once, each ticked or not: as addRow and
  // setRowChecked row by row, which a list may do in one step.
  struct Row {
    std::string text;
    bool checked = false;
  };
  virtual void addRows(const std::vector<Row>& rows);
  // A few rows changed, the others left as they stand: a row put in before
  // row `row` (at rowCount(): after the last), unticked; row `row` taken
  // out; row `row`'s text set anew.  The rows after it move with it, each
  // keeping its tick and its selection.
  virtual void insertRow(int row, std::string_view text) = 0;
  virtual void removeRow(int row) = 0;
  virtual void setRowText(int row, std::string_view text) = 0;
  virtual int rowCount() const = 0;
  virtual void setRowChecked(int row, bool checked) = 0;
  virtual bool rowChecked(int row) const = 0;
  virtual int selectedRow() const = 0;          // -1 when none
  virtual void setSelectedRow(int row) = 0;     // -1: no row selected, none current
  virtual void setScrollPosition(int firstVisibleRow) = 0;

  virtual void setButtonEnabled(Button button, bool enabled) = 0;
  virtual bool buttonEnabled(Button button) const = 0;

  virtual void setTitle(std::string_view title) = 0;
  // A document has just been opened (or put back as it was before locking):
  // the window shows it afresh, its totals strip at the running totals, and
  // comes to the front.
  virtual void showWindow() = 0;
  virtual bool isFrontWindow() const = 0;

  // The notice of what changed; the window repaints what shows it, from the
  // state as it is now.
  virtual void changed(Changed what) = 0;

  // The totals strip switches between the running totals and the
  // check-mark figures, and repaints.
  virtual void toggleTotalsKind() = 0;
  // A few words at the entry list, gone by themselves: why a command of the
  // window did nothing (a find without a match, a full month), beside its
  // beep.
  virtual void sign(std::string_view text) { (void)text; }
};

// The menu bar, reached by the unique names of its items.  The Month menu's
// items are Month1..Month12, the submenus' Move1Item..Move12Item and
// Copy1Item..Copy12Item (item k stands for fiscal month k).
class MenuView {
 public:
  virtual ~MenuView() = default;
  virtual void setItemText(std::string_view name, std::string_view text) = 0;
  // Shortcut as modifier words and a key joined by "+", e.g. "Cmd+1",
  // "Cmd+Control+T"; the empty text removes it.
  virtual void setItemShortcut(std::string_view name, std::string_view shortcut) = 0;
  virtual void setItemChecked(std::string_view name, bool checked) = 0;
  virtual void setItemEnabled(std::string_view name, bool enabled) = 0;
  virtual bool itemEnabled(std::string_view name) const = 0;
};

// Opens the program's windows on behalf of the core.  show() returns false
// when the window does not exist in this build, so the caller can beep.
// Modal windows return when they have closed, modeless ones at once.
class Launcher {
 public:
  // A window frame in points: left, top, width, height.
  struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Frame&) const = default;
  };
  enum class Window {
    Help, About, Accounts, BottomLine, Notes, Peruse, Preferences, CompanyInfo, Find, Recur,
    Reports, Mileage, MileageSettings, PrintInterim, Invoice, InvoiceInfo, InvoiceShading, Check,
    Enter, EnterSplit, NewDocument, NewWithImport, CustomizeColors, CustomizeComments,
    CustomizePayment, FontSettings, ConfigureAccount,
    Monthly,  // the main window: placed at its stored frame at start-up, never launched
  };
  virtual ~Launcher() = default;
  virtual bool show(Window window) = 0;
  // Opens the window placed at `frame` first (applied as given, also off the
  // screen or with a height of 0), or at its designed frame when there is
  // none; an open modeless window is moved there and brought to the front.
  // The core's launchers (CXM::domyabout ...) call this one.
  virtual bool showAt(Window window, const std::optional<Frame>& /*frame*/) { return show(window); }
  // What a window opens for where it opens for more than one thing: the
  // entry dialog (Window::Enter) enters a new entry of the month shown, or
  // modifies the entry selected in the main list.
  enum class Purpose { New, Modify };
  // Opens the window for `purpose`, placed as showAt places it; showAt opens
  // it for Purpose::New.
  virtual bool showFor(Window window, Purpose /*purpose*/, const std::optional<Frame>& frame) {
    return showAt(window, frame);
  }
  // Closes the window when it is open (running its own close handling; the
  // launcher stores its frame); a window that is not open is left alone.
  virtual void close(Window window) { (void)window; }
  // Before the open document is left (closed, or the program quits): each
  // open form window (the invoice window, then the check window) whose form
  // differs from what it was last filled with, saved as a template or
  // printed asks whether to save it as a template first, to drop it, or to
  // stay; once saved or dropped, the window closes.  False at the first one
  // the user keeps open: the document stays open, and so do the windows not
  // yet asked.
  virtual bool settletypedwork() { return true; }
};

// The accounts window's list of the 108 account slots, row r = slot r.
class AccountsListView {
 public:
  virtual ~AccountsListView() = default;
  virtual bool isRowSelected(int row) const = 0;
};

MonthlyView& monthlyView();
MenuView& menuView();
Launcher& launcher();
AccountsListView& accountsListView();
void install(MonthlyView* view);
void install(MenuView* view);
void install(Launcher* launcher);
void install(AccountsListView* view);

}  // namespace platform
