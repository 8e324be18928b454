// The mileage log window: one fiscal month of the open document's daily
// mileage, edited in the cells of its day list and saved as a whole.  It
// starts at the main window's month and steps its own month with the arrows.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "mileage/mileagelog.h"
#include "windows/shared/ends_with_session.h"

class QFrame;
class QLabel;
class QPushButton;

namespace windows {
class CanvasWidget;
}

class MileageDialog;

// The day list: tells its window when a cell's edit has ended.
class MileageListWidget final : public QTableWidget {
  Q_OBJECT
 public:
  MileageListWidget(MileageDialog* owner, QWidget* parent);

  // Ends the open edit (its text kept), makes (row, column) the current cell
  // and opens it for editing.
  void opencell(int row, int column);
  void seteditor(QWidget* editor) { editor_ = editor; }
  // The text of the cell being edited goes into its cell; the editor stays open.
  void commitopen();
  // Ends the open edit, if any (its text kept and checked), and moves the
  // focus along the window's Tab order.
  void leave(bool forward);

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  void endedit();

  MileageDialog* owner_;
  QPointer<QWidget> editor_;
};

// The cells' editors: each key is offered to the window's filter first.
class MileageCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  MileageCellDelegate(MileageDialog* owner, MileageListWidget* list);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  MileageDialog* owner_;
  MileageListWidget* list_;
};

class MileageDialog final : public QDialog, public windows::EndsWithSession {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (SaveButton,
  // CancelButton, MileageList, LeftButton, RightButton, MileageTotalsListbox,
  // SaveAsTextButton, ExportButton, PrintButton, BigMileageCanvas, Canvas1);
  // an open cell's editor is MileageCellEditor.
  explicit MileageDialog(QWidget* parent = nullptr);

  // The fiscal month shown (1..12); the main window's month stays as it is.
  int64_t month() const { return mper_; }

  // The rows as shown, read back from the cells.
  std::vector<CXM::MileageRow> rows() const;

  void handlenewmileagemonth();
  bool Hasmileagedatachanged() const;
  bool Checkthemileagedata();

  // A key typed into cell (row, column) whose editor `cell` holds `text`
  // (with its selection): true when it is used up here.  A refusal that says
  // why says it at `cell`.
  bool MileageList_CellKeyDown(int row, int column, const QString& key, bool shift, const CXM::FieldText& text,
                               QWidget* cell = nullptr);
  void MileageList_CellAction(int row, int column);
  // An open cell's edit has ended: its commit test follows.
  void editended();

 public slots:
  void SaveButton_Action();
  void CancelButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void SaveAsTextButton_Action();
  void ExportButton_Action();
  void PrintButton_Action();
  void MileageList_CellClick(int row, int column);
  void MileageList_CellTextChange();

  // The window manager's close and Escape are Cancel.
  void reject() override;
  // Every way of closing stores the frame.

  // The desktop ends the program: changed days are checked and saved as Yes
  // in the question saves them, and the window closes; days the check (or a
  // total too large) refuses are asked about as Cancel asks.
  void endforsession() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Unsaved { Proceed, Saved, Stay };
  // Unsaved changes before Cancel or an arrow: Yes saves (a failing check
  // stays), No drops them, Cancel stays.  A cell being edited counts.
  Unsaved askaboutchanges();
  // Check and save (a cell being edited counts); false when the window must stay.
  bool checkandsave();
  void step(int delta);
  void opencell(int row, int column);
  void setcolumnwidths();
  void listing(int64_t mode);

  // A refusal shown in a box: the words told since the last edit ended, so
  // that the edit's own test, run after the command that ended it, does
  // not say them a second time.
  void tell(const std::string& message);
  std::string told_;

  bool closing_ = false;
  int64_t mper_ = 0;
  int64_t numdays_ = 0;

  QPushButton* saveButton_;
  QPushButton* cancelButton_;
  MileageListWidget* mileageList_;
  QPushButton* leftButton_;
  QPushButton* rightButton_;
  QTableWidget* mileageTotalsListbox_;
  QPushButton* saveAsTextButton_;
  QPushButton* exportButton_;
  QPushButton* printButton_;
  windows::CanvasWidget* bigMileageCanvas_;
  windows::CanvasWidget* canvas1_;
};
