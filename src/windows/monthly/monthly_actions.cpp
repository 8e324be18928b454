// What the main window's list, buttons, arrows and lock indicator do.
#include <QPushButton>
#include <QTreeWidget>

#include "document/calendar.h"
#include "ledger/book.h"
#include "ledger/checkmarks.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "shell/launchers.h"
#include "ledger/opening.h"
#include "document/textmoney.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/canvas_widget.h"

namespace {

constexpr int64_t kMonthCapacity = 1000;

using Window = platform::Launcher::Window;

// The delete sound, when sound effects are on.
void deleteSound() {
  if (CXM::ps.soundeffects()) platform::sounds().play("deletesound", 50);
}

}  // namespace

// --- the list ----------------------------------------------------------------------

void MonthlyWindow::MonthlyList_Change() {
  const bool selected = !list_->selectedItems().isEmpty();
  const bool room = CXM::numentries < kMonthCapacity;
  // With no document the window stays empty.
  if (CXM::docflag != 1) return;
  deleteItem_->setEnabled(selected);
  modifyItem_->setEnabled(selected);
  duplicateItem_->setEnabled(selected && room);
  recur_->setEnabled(selected && CXM::period != 12);
  newItem_->setEnabled(room);
  newSplitItem_->setEnabled(room);
}

void MonthlyWindow::MonthlyList_DoubleClick() {
  if (CXM::docflag != 1 || CXM::getselecteditem() < 0) return;
  openEntryDialog(Window::Enter, true);
}

void MonthlyWindow::onItemChanged(QTreeWidgetItem* item, int column) {
  if (settingChecks_ || !item) return;
  MonthlyList_CellAction(list_->indexOfTopLevelItem(item), column);
}

void MonthlyWindow::MonthlyList_CellAction(int row, int column) {
  if (CXM::docflag != 1 || row < 0 || row >= CXM::numentries) return;
  const bool ticked = rowChecked(row);
  CXM::mydf.stuff(CXM::getstuffindex(CXM::period, row)).setthecheckmark(ticked);
  CXM::theboxmodflag = true;
  clearCheckmarks_->setEnabled(CXM::getnumcheckedinperiod(CXM::period) != 0);
  repaintTotals();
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
  if (platform::keyboard().optionKey()) {
    if (!CXM::yesnocancel("WARNING! Deleting all transactions is very dangerous. Do you really want to "
                          "DELETE ALL  transactions in this month?"))
      return;
    CXM::clearstuff();
    CXM::numentries = 0;
    CXM::alreadytold(CXM::savethemonth(true));
    CXM::generatethelist(-1);
  } else {
    if (!CXM::yesnocancel("DELETE the selected transaction! Are you sure?")) return;
    CXM::alreadytold(CXM::deletetheselecteditem());
  }
  deleteSound();
}

void MonthlyWindow::DuplicateItemButton_Action() {
  const int64_t sel = CXM::getselecteditem();
  if (sel < 0) return;
  if (!CXM::yesnocancel("DUPLICATE the selected transaction! Are you sure?")) return;
  if (CXM::numentries >= kMonthCapacity) {
    platform::beep();
    return;
  }
  auto& df = CXM::mydf;
  vz::ONEENTRY copy = df.stuff(CXM::getstuffindex(CXM::period, sel));
  if (!CXM::ps.checkmarkonduplicate()) copy.setthecheckmark(false);
  if (platform::keyboard().optionKey()) {
    int64_t month = 0, day = 0, year = 0;
    std::string mt, dt, yt;
    CXM::getnow(month, day, year, mt, dt, yt);
    if (CXM::isdayvalid(CXM::period, day)) copy.settheday(day);
  }
  CXM::TakeBack before;
  df.setstuff(CXM::getstuffindex(CXM::period, CXM::numentries), copy);
  CXM::numentries += 1;
  // A copy that would make a total too large is taken back.
  if (before.settle(CXM::savethemonth(true)).refused()) return;
  CXM::generatethelist(CXM::numentries - 1);
}

void MonthlyWindow::ClearCheckmarksButton_Action() {
  if (platform::keyboard().optionKey()) {
    if (!CXM::yesnocancel("Clear all checkboxes in ALL months? Are you sure?")) return;
    CXM::cleartheboxdata();
  } else {
    if (!CXM::yesnocancel("Clear all checkboxes in this month? Are you sure?")) return;
  }
  for (int64_t i = 0; i < CXM::numentries; ++i) {
    CXM::mydf.stuff(CXM::getstuffindex(CXM::period, i)).setthecheckmark(false);
    setRowChecked(int(i), false);
  }
  clearCheckmarks_->setEnabled(false);
  CXM::alreadytold(CXM::saveeverything());
  repaintTotals();
}

// --- month arrows and other windows ------------------------------------------------

void MonthlyWindow::LeftButton_Action() {
  if (CXM::docflag != 1 || CXM::period < 2) return;
  CXM::period -= 1;
  CXM::doperiodchange(true);
}

void MonthlyWindow::RightButton_Action() {
  if (CXM::docflag != 1 || CXM::period > 11) return;
  CXM::period += 1;
  CXM::doperiodchange(true);
}

void MonthlyWindow::RecurButton_Action() {
  if (CXM::docflag != 1 || CXM::getselecteditem() < 0 || CXM::period >= 12) return;
  if (!platform::launcher().show(Window::Recur)) platform::beep();
}

void MonthlyWindow::AccountsButton_Action() { CXM::doaccountsdialog(); }

void MonthlyWindow::MileageButton_Action() {
  if (!platform::launcher().showAt(Window::Mileage, CXM::storedframe(Window::Mileage))) platform::beep();
}

void MonthlyWindow::NotesButton_Action() { CXM::donotesdialog(); }

// --- locked mode -----------------------------------------------------------------

bool MonthlyWindow::LockedFlagCanvas_MouseDown(int, int) {
  if (CXM::docflag != 1) return true;
  auto& df = CXM::mydf;
  if (!df.doclocked()) {
    if (CXM::yesnocancel(
            "Do you wish to temporarily LOCK this document?\n\nNote: If you do, you can move around the "
            "open document and even make changes, but any changes you might make are NOT immediately "
            "written to disk.\n\nLater, if you UNLOCK the document, you can choose to save any changes "
            "you've made or revert them to keep the file as it was.")) {
      CXM::mydf2 = df;
      df.setdoclocked(true);
      CXM::lockedmodflag = false;
      repaintIndicator();
    }
    return true;
  }
  if (!CXM::lockedmodflag) {
    df.setdoclocked(false);
    repaintIndicator();
    return true;
  }
  const int answer = platform::dialogs().threeButtons(
      "Changes were made while in Locked Mode. How do you wish to proceed?\n\n"
      "Click 'Revert Changes' to ignore any changes made while in Locked Mode and revert the document "
      "back to its state before you engaged the Locked Mode.\n\n"
      "Click 'Save Changes' to save any changes you might have made while in Locked Mode to disk.\n\n"
      "Click 'Cancel' to decide later and stay in Locked Mode.",
      "Revert Changes", "Save Changes", "Cancel");
  if (answer == 0) {
    auto& launcher = platform::launcher();
    launcher.close(Window::Invoice);
    launcher.close(Window::Reports);
    launcher.close(Window::Check);
    df = CXM::mydf2;
    df.setdoclocked(false);
    CXM::handlemydfinplace();
    repaintIndicator();
  } else if (answer == 1) {
    df.setdoclocked(false);
    CXM::alreadytold(CXM::saveeverything());
    repaintIndicator();
  }
  return true;
}
