// What the main window's list, buttons, arrows and lock indicator do.
#include <QPushButton>
#include <QTreeWidget>

#include "document/cxm.h"
#include "document/file_messages.h"
#include "document/textmoney.h"
#include "entry/entrylogic.h"
#include "ledger/book.h"
#include "ledger/monthlylist.h"
#include "ledger/recur.h"
#include "ledger/selection.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "shell/launchers.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/close_guard.h"

namespace {

using Window = platform::Launcher::Window;

// The delete sound, when sound effects are on.
void deleteSound() {
  if (CXM::ps.soundeffects()) platform::sounds().play("deletesound", 50);
}

// The entry (or, for a new one, the month) a question was asked about, where
// it stands once the question is answered, selected there; nothing, with a
// beep and the reason at the list, when it was changed or removed meanwhile.
std::optional<int64_t> stillasked(const entry::Opened& asked, MonthlyWindow* window) {
  const std::optional<int64_t> at = entry::stillthere(asked);
  if (!at) {
    platform::beep();
    window->sign(entry::goneword(asked));
  } else if (asked.index >= 0 && window->selectedRow() != *at) {
    window->setSelectedRow(int(*at));
  }
  return at;
}

}  // namespace

// --- the list ----------------------------------------------------------------------

void MonthlyWindow::MonthlyList_Change() {
  // With no document the window stays empty.
  if (CXM::doc::docflag != 1) return;
  CXM::setentrybuttons(!list_->selectedItems().isEmpty());
}

void MonthlyWindow::MonthlyList_DoubleClick() {
  if (CXM::doc::docflag != 1 || CXM::getselecteditem() < 0) return;
  openEntryDialog(Window::Enter, true);
}

void MonthlyWindow::onItemChanged(QTreeWidgetItem* item, int column) {
  if (settingChecks_ || !item) return;
  MonthlyList_CellAction(list_->indexOfTopLevelItem(item), column);
}

void MonthlyWindow::MonthlyList_CellAction(int row, int column) {
  // Behind a box nothing changes: the row's box shows the entry's mark again.
  if (windows::heldbehindbox(list_)) {
    platform::beep();
    if (CXM::doc::docflag == 1 && row >= 0 && row < CXM::doc::numentries)
      setRowChecked(row, CXM::doc::mydf.stuff(CXM::getstuffindex(CXM::doc::period, row)).thecheckmark());
    return;
  }
  // Written at the next save; nothing for a row that is no entry.
  (void)CXM::book().setcheckmark(row, rowChecked(row));
}

// --- entry dialogs -----------------------------------------------------------------

void MonthlyWindow::openEntryDialog(Window which, bool modify) {
  using Purpose = platform::Launcher::Purpose;
  const Purpose purpose = modify ? Purpose::Modify : Purpose::New;
  if (!platform::launcher().showFor(which, purpose, CXM::storedframe(which))) platform::beep();
}

void MonthlyWindow::NewItemButton_Action() { openEntryDialog(Window::Enter, false); }

void MonthlyWindow::ModifyItemButton_Action() {
  if (CXM::getselecteditem() < 0) return;
  openEntryDialog(Window::Enter, true);
}

void MonthlyWindow::NewSplitItemButton_Action() { openEntryDialog(Window::EnterSplit, false); }

// --- delete, duplicate, clear check marks ------------------------------------------

void MonthlyWindow::DeleteItemButton_Action() {
  // Each answer acts on what its question was about.
  if (platform::keyboard().optionKey()) {
    const entry::Opened month = entry::openedon(-1);
    if (!CXM::yesnocancel("WARNING! Deleting all transactions is very dangerous. Do you really want to "
                          "DELETE ALL  transactions in this month?"))
      return;
    if (!stillasked(month, this)) return;
    CXM::alreadytold(CXM::book().deleteallentries());
  } else {
    const entry::Opened asked = entry::openedon(CXM::getselecteditem());
    if (!CXM::yesnocancel("DELETE the selected transaction! Are you sure?")) return;
    if (asked.index >= 0 && !stillasked(asked, this)) return;
    CXM::alreadytold(CXM::deletetheselecteditem());
  }
  deleteSound();
}

void MonthlyWindow::DuplicateItemButton_Action() {
  const int64_t sel = CXM::getselecteditem();
  if (sel < 0) return;
  const entry::Opened asked = entry::openedon(sel);
  if (!CXM::yesnocancel("DUPLICATE the selected transaction! Are you sure?")) return;
  const std::optional<int64_t> at = stillasked(asked, this);
  if (!at) return;
  // With Alt the copy takes today's day.
  const CXM::Result done = CXM::book().duplicateentry(*at, platform::keyboard().optionKey());
  if (done.monthfull()) {
    platform::beep();  // a full month: the beep and its sign
    sign(CXM::kMonthFullSign);
  } else {
    CXM::alreadytold(done);
  }
}

void MonthlyWindow::ClearCheckmarksButton_Action() {
  using Months = CXM::Book::Months;
  const bool all = platform::keyboard().optionKey();
  const entry::Opened month = entry::openedon(-1);
  if (!CXM::yesnocancel(all ? "Clear all checkboxes in ALL months? Are you sure?"
                            : "Clear all checkboxes in this month? Are you sure?"))
    return;
  if (!all && !stillasked(month, this)) return;
  CXM::alreadytold(CXM::book().clearcheckmarks(all ? Months::All : Months::Shown));
}

// --- month arrows and other windows ------------------------------------------------

// Nothing before the first month or after the last.
void MonthlyWindow::LeftButton_Action() { (void)CXM::book().stepmonth(-1); }

void MonthlyWindow::RightButton_Action() { (void)CXM::book().stepmonth(+1); }

void MonthlyWindow::RecurButton_Action() {
  if (CXM::doc::docflag != 1 || CXM::getselecteditem() < 0 || !CXM::canrecurfrom(CXM::doc::period)) return;
  if (!platform::launcher().show(Window::Recur)) platform::beep();
}

void MonthlyWindow::AccountsButton_Action() { CXM::doaccountsdialog(); }

void MonthlyWindow::MileageButton_Action() {
  if (!platform::launcher().showAt(Window::Mileage, CXM::storedframe(Window::Mileage))) platform::beep();
}

void MonthlyWindow::NotesButton_Action() { CXM::donotesdialog(); }

// --- locked mode -----------------------------------------------------------------

bool MonthlyWindow::LockedFlagCanvas_MouseDown(int, int) {
  using Unlock = CXM::Book::Unlock;
  if (CXM::doc::docflag != 1) return true;
  CXM::Book& book = CXM::book();
  if (!CXM::doc::mydf.doclocked()) {
    if (CXM::yesnocancel(
            "Do you wish to temporarily LOCK this document?\n\nNote: If you do, you can move around the "
            "open document and even make changes, but any changes you might make are NOT immediately "
            "written to disk.\n\nLater, if you UNLOCK the document, you can choose to save any changes "
            "you've made or revert them to keep the file as it was."))
      (void)book.lock();
    return true;
  }
  // Without refused saves there is nothing to decide.
  if (!CXM::doc::lockedmodflag) {
    CXM::alreadytold(book.unlock(Unlock::KeepChanges));
    return true;
  }
  // The Locked Mode the program put the document in is not one the user
  // engaged: its question says why it came, and that its changes are real.
  const std::string before = CXM::doc::mydf.StringValue();
  const int answer = platform::dialogs().threeButtons(
      CXM::doc::heldlostflag
          ? CXM::lostholdunlockquestion(CXM::doc::heldlostreason)
          : "Changes were made while in Locked Mode. How do you wish to proceed?\n\n"
            "Click 'Revert Changes' to ignore any changes made while in Locked Mode and revert the document "
            "back to its state before you engaged the Locked Mode.\n\n"
            "Click 'Save Changes' to save any changes you might have made while in Locked Mode to disk.\n\n"
            "Click 'Cancel' to decide later and stay in Locked Mode.",
      "Revert Changes", "Save Changes", "Cancel");
  // The answer holds for the document as it was asked about.
  if (answer != 2 && CXM::doc::mydf.StringValue() != before) {
    platform::beep();
    sign("The document changed while the question stood: nothing was reverted or saved");
    return true;
  }
  if (answer == 0) CXM::alreadytold(book.unlock(Unlock::RevertChanges));
  else if (answer == 1) CXM::alreadytold(book.unlock(Unlock::KeepChanges));
  return true;
}
