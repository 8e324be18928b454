// What the main window's list, buttons, arrows and lock indicator do.
#include <QPushButton>
#include <QTreeWidget>

#include "document/cxm.h"
#include "platform/platform.h"
#include "windows/monthly/monthly_window.h"

void MonthlyWindow::MonthlyList_Change() {
  const bool selected = !list_->selectedItems().isEmpty();
  const bool room = CXM::numentries < 1000;
  if (CXM::docflag != 1) return;
  deleteItem_->setEnabled(selected);
  modifyItem_->setEnabled(selected);
  duplicateItem_->setEnabled(selected && room);
  recur_->setEnabled(selected && CXM::period != 12);
  newItem_->setEnabled(room);
  newSplitItem_->setEnabled(room);
}

void MonthlyWindow::onItemChanged(QTreeWidgetItem*, int) {}
void MonthlyWindow::openEntryDialog(platform::Launcher::Window, bool) { platform::beep(); }
void MonthlyWindow::MonthlyList_DoubleClick() {}
void MonthlyWindow::MonthlyList_CellAction(int, int) {}
void MonthlyWindow::NewItemButton_Action() { platform::beep(); }
void MonthlyWindow::ModifyItemButton_Action() { platform::beep(); }
void MonthlyWindow::NewSplitItemButton_Action() { platform::beep(); }
void MonthlyWindow::DeleteItemButton_Action() { platform::beep(); }
void MonthlyWindow::DuplicateItemButton_Action() { platform::beep(); }
void MonthlyWindow::ClearCheckmarksButton_Action() { platform::beep(); }
void MonthlyWindow::LeftButton_Action() { platform::beep(); }
void MonthlyWindow::RightButton_Action() { platform::beep(); }
void MonthlyWindow::RecurButton_Action() { platform::beep(); }
void MonthlyWindow::AccountsButton_Action() { platform::beep(); }
void MonthlyWindow::MileageButton_Action() { platform::beep(); }
void MonthlyWindow::NotesButton_Action() { platform::beep(); }
bool MonthlyWindow::LockedFlagCanvas_MouseDown(int, int) { return true; }
