// The mileage log window: one fiscal month of the open document's daily
// mileage, edited in the cells of its day list and saved as a whole.  It
// starts at the main window's month and steps its own month with the arrows.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <optional>

#include "mileage/mileagelog.h"
#include "platform/views.h"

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

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  MileageDialog* owner_;
  QPointer<QWidget> editor_;
};

// The cells' editors: each key is offered to the window's filter first.
class MileageCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  MileageCellDelegate(MileageDialog* owner, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  MileageDialog* owner_;
};

class MileageDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit MileageDialog(QWidget* parent = nullptr);

  // Opens a new log at `frame` (when given and on a screen), modally;
  // returns when it has closed.
  static bool run(const std::optional<platform::Launcher::Frame>& frame);

  int64_t mper = 0;
  int64_t numdays = 0;

  QPushButton* SaveButton;
  QPushButton* CancelButton;
  MileageListWidget* MileageList;
  QPushButton* LeftButton;
  QPushButton* RightButton;
  QTableWidget* MileageTotalsListbox;
  QPushButton* SaveAsTextButton;
  QPushButton* ExportButton;
  QPushButton* PrintButton;
  windows::CanvasWidget* BigMileageCanvas;
  windows::CanvasWidget* Canvas1;

  // The rows as shown, read back from the cells.
  std::vector<CXM::MileageRow> rows() const;

  void handlenewmileagemonth();
  bool Hasmileagedatachanged() const;
  bool Checkthemileagedata();

  // A key typed into cell (row, column) whose editor holds `text`: true when
  // it is used up here.
  bool MileageList_CellKeyDown(int row, int column, const QString& key, bool shift, const QString& text);
  void MileageList_CellAction(int row, int column);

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
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Settle { Proceed, Saved, Stay };
  // Unsaved changes before Cancel or an arrow: Yes saves (a failing check
  // stays), No drops them, Cancel stays.
  Settle settle();
  // Check and save; false when the window must stay.
  bool checkandsave();
  void step(int delta);
  void opencell(int row, int column);
  void setcolumnwidths();
  void listing(int64_t mode);

  bool closing_ = false;
};
