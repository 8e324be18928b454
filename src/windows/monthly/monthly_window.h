// The main document window: one fiscal month of the open document with its
// entry list and check marks, the totals strip, the month banner, the lock
// and save indicator, the entry buttons and the month arrows.
//
// The window exists from start-up to the end of the run.  With no document
// open it stands empty (no rows, every button off, the canvases blank);
// closing it while a document is open closes the document and leaves it
// empty again; its close box with no document open quits the program.
//
// The document and ledger code reach it through platform::MonthlyView, which
// it installs while it lives.
#pragma once

#include <QMainWindow>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>
#include <string>
#include <utility>

#include "platform/views.h"

class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Graphics;
}

namespace windows {
class CanvasWidget;
}

class MonthlyWindow final : public QMainWindow, public platform::MonthlyView {
  Q_OBJECT

 public:
  // Designed size of the window's inside (below the menu bar) and its minimum.
  static constexpr int kDesignedWidth = 1200, kDesignedHeight = 650;
  static constexpr int kMinimumWidth = 950, kMinimumHeight = 650;

  explicit MonthlyWindow(QWidget* parent = nullptr);
  ~MonthlyWindow() override;

  // The single instance, made (hidden, at its stored frame) when none exists.
  static MonthlyWindow* instance();
  static bool exists();

  // The controls answer to their design names (findChild): MonthlyList,
  // OnTheFlyCanvas, BigMonthCanvas, LockedFlagCanvas, the buttons
  // (NewItemButton ... NewSplitItemButton) and the timers MyAutoSaveTimer and
  // MyLockedFileTimer.

  // --- window events ---------------------------------------------------------
  // Places the window at its stored frame.
  void Event_Open();
  // Closes the open document: pending check marks are written, the frame is
  // stored, the invoice, reports and check windows are closed when open, the
  // document state is reset and the window is left empty.  With no document
  // open it only stores the frame.
  void Event_Close();
  // A key typed in the window: one letter per button, the arrow keys step the
  // month.  `key` is the key's text, `keyCode` its Qt::Key.  Always handled.
  bool Event_KeyDown(const QString& key, int keyCode);

  // File > Quit and the end of the run: closes the document as Event_Close
  // does; the window may then go.
  void closeForQuit();

  // --- the canvases' paint handlers (also used by tests) --------------------
  void OnTheFlyCanvas_Paint(platform::Graphics& g);
  void BigMonthCanvas_Paint(platform::Graphics& g);
  void LockedFlagCanvas_Paint(platform::Graphics& g);
  bool OnTheFlyCanvas_MouseDown(int x, int y);
  // Where the strip's paint draws a cell of its table (row -1: a heading).
  QRectF OnTheFlyCanvas_CellPlace(platform::Graphics& g, int row, int column) const;
  bool LockedFlagCanvas_MouseDown(int x, int y);

  // What the canvases show, as text: the three lines of the totals strip, the
  // banner's line, and the indicator's state.  Empty with no document open.
  std::array<std::string, 3> totalsStripLines() const;
  // The strip as a table: the headings of its columns (the first, the row's
  // label) and its two rows, each cell without its padding.
  // Each cell's characters in its line (the headings' in the first).
  struct TotalsStrip {
    std::array<std::string, 3> lines;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::pair<size_t, size_t>>> spans;
  };
  TotalsStrip totalsStrip() const;
  static std::string bannerText();
  // The indicator's state, and whether changes are kept only in memory
  // (", changes not saved", or the backup copy that holds them).
  static std::string indicatorText();

  // While changes of the open document are kept only in memory
  // (CXM::unsavedwork), the title says so (or names the backup copy that
  // holds them: CXM::unsavedworknote) and the Save Again button stands
  // beside the padlock (but in the user's own Locked Mode, which writes
  // nothing).  Brought up to date whenever the program waits for the user
  // and at every notice of the indicator.
  void showUnsavedWork();

  // The font of the list's rows, from the preferences as they are now.
  static QFont listFont();

  // --- platform::MonthlyView --------------------------------------------------
  void setListHeading(std::string_view heading) override;
  void setListColumns(const platform::ListColumns& columns) override;
  void deleteAllRows() override;
  void addRow(std::string_view text) override;
  void addRows(const std::vector<Row>& rows) override;
  void insertRow(int row, std::string_view text) override;
  void removeRow(int row) override;
  void setRowText(int row, std::string_view text) override;
  int rowCount() const override;
  void setRowChecked(int row, bool checked) override;
  bool rowChecked(int row) const override;
  int selectedRow() const override;
  void setSelectedRow(int row) override;
  void setScrollPosition(int firstVisibleRow) override;
  void setButtonEnabled(Button button, bool enabled) override;
  bool buttonEnabled(Button button) const override;
  void setTitle(std::string_view title) override;
  void showWindow() override;
  bool isFrontWindow() const override;
  void changed(platform::Changed what) override;

  // What a notice asks for: the list's rows redrawn, the totals strip, the
  // month banner, the indicator repainted (each also brings its accessible
  // text up to date).
  void redrawList();
  void repaintTotals();
  void repaintBanner();
  void repaintIndicator();
  void toggleTotalsKind() override;
  void sign(std::string_view text) override;
  // What the totals strip shows: 0 the running totals, 1 the check-mark figures.
  int64_t totalsKind() const { return ontheflytype; }

 public slots:
  void MonthlyList_Change();
  void MonthlyList_DoubleClick();
  void MonthlyList_CellAction(int row, int column);
  void NewItemButton_Action();
  void DeleteItemButton_Action();
  void ModifyItemButton_Action();
  void DuplicateItemButton_Action();
  void AccountsButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void RecurButton_Action();
  void MileageButton_Action();
  void ClearCheckmarksButton_Action();
  void NotesButton_Action();
  void MyAutoSaveTimer_Action();
  void MyLockedFileTimer_Action();
  void NewSplitItemButton_Action();
  void SaveAgainButton_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* makeButton(const char* name, const char* caption, QRect designed, int anchors);
  QPushButton* button(Button b) const;
  void showEmpty();
  void storeFrame();
  void openEntryDialog(platform::Launcher::Window which, bool modify);
  void onItemChanged(QTreeWidgetItem* item, int column);
  void updateAccessibleTexts();
  // The list's one column is as wide as its widest line (heading included),
  // and at least as wide as the list: wider lines scroll sideways.
  void noteLineWidth(const QString& line);
  // A line of `characters` gone from the list: the widest left is measured
  // again when it may have been the widest.
  void forgetLineWidth(qsizetype characters);
  void fitListColumn();

  QTreeWidget* list_ = nullptr;
  int widestLine_ = 0;   // pixels of the widest line since the list was emptied
  int longestLine_ = 0;  // characters of the longest line measured
  windows::CanvasWidget* onTheFly_ = nullptr;
  QPushButton* newItem_ = nullptr;
  QPushButton* deleteItem_ = nullptr;
  QPushButton* modifyItem_ = nullptr;
  QPushButton* duplicateItem_ = nullptr;
  QPushButton* accounts_ = nullptr;
  QPushButton* left_ = nullptr;
  QPushButton* right_ = nullptr;
  QPushButton* recur_ = nullptr;
  QPushButton* mileage_ = nullptr;
  windows::CanvasWidget* bigMonth_ = nullptr;
  QPushButton* clearCheckmarks_ = nullptr;
  QPushButton* notes_ = nullptr;
  windows::CanvasWidget* lockedFlag_ = nullptr;
  QTimer* autoSaveTimer_ = nullptr;
  QTimer* lockedFileTimer_ = nullptr;
  QPushButton* newSplitItem_ = nullptr;
  QPushButton* saveAgain_ = nullptr;
  QString title_;  // the title the core gave, without the unsaved mark

  int64_t ontheflytype = 0;     // the totals strip: 0 running totals, 1 check marks
  bool settingChecks_ = false;  // check boxes set by the program, not clicked
  bool quitting_ = false;
};
