// Commands on the month shown and its list: Month, Move, Copy, Sort, Find,
// Find Again and the two display toggles.
#include <QMetaObject>
#include <QWidget>

#include "app/app.h"
#include "app/front_window.h"
#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "shell/launchers.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/views.h"
#include "settings/prefoptions.h"

namespace {

using Window = platform::Launcher::Window;

// Flips a shrink toggle and plays the shrink or restore sound.
void shrinkorrestore(settings::ShrinkToggle which) {
  const bool shrunken = settings::toggleshrink(which);
  if (CXM::ps.soundeffects()) platform::sounds().play(shrunken ? "LowerSound" : "UpperSound", 50);
}

}  // namespace

bool ZazevidirOdaR10::showmonth(int month) {
  (void)CXM::book().showmonth(month);  // nothing to show with no document open
  return true;
}

bool ZazevidirOdaR10::moveorcopy(int mode, int month) {
  CXM::alreadytold(CXM::MoveOrCopySelectedItemTo(mode, month));
  return true;
}

bool ZazevidirOdaR10::sortby(int key) {
  CXM::alreadytold(CXM::sortmonthby(key, true, true));
  return true;
}

#define VZ_MONTH_COMMANDS(k)                                                    \
  bool ZazevidirOdaR10::_Month##k##_Action() { return showmonth(k); }           \
  bool ZazevidirOdaR10::_Move##k##Item_Action() { return moveorcopy(0, k); }    \
  bool ZazevidirOdaR10::_Copy##k##Item_Action() { return moveorcopy(1, k); }
VZ_MONTH_COMMANDS(1)
VZ_MONTH_COMMANDS(2)
VZ_MONTH_COMMANDS(3)
VZ_MONTH_COMMANDS(4)
VZ_MONTH_COMMANDS(5)
VZ_MONTH_COMMANDS(6)
VZ_MONTH_COMMANDS(7)
VZ_MONTH_COMMANDS(8)
VZ_MONTH_COMMANDS(9)
VZ_MONTH_COMMANDS(10)
VZ_MONTH_COMMANDS(11)
VZ_MONTH_COMMANDS(12)
#undef VZ_MONTH_COMMANDS

bool ZazevidirOdaR10::_SortByDateItem_Action() { return sortby(1); }
bool ZazevidirOdaR10::_SortByCommentItem_Action() { return sortby(2); }
bool ZazevidirOdaR10::_SortByChecknumItem_Action() { return sortby(3); }
bool ZazevidirOdaR10::_SortByAccountItem_Action() { return sortby(4); }
bool ZazevidirOdaR10::_SortByAmountItem_Action() { return sortby(5); }
bool ZazevidirOdaR10::_SortByTypeItem_Action() { return sortby(6); }

bool ZazevidirOdaR10::_FindItem_Action() {
  if (!platform::launcher().showAt(Window::Find, CXM::storedframe(Window::Find)))
    platform::beep();
  return true;
}

bool ZazevidirOdaR10::_FindAgainItem_Action() {
  // A search that finds nothing beeps and says why at the list.
  platform::MonthlyView& view = platform::monthlyView();
  if (CXM::thefindtext.empty()) {
    platform::beep();
    view.sign(CXM::kNoFindTextSign);
    return true;
  }
  const int64_t selected = CXM::getselecteditem();
  const std::string text = CXM::domydef(CXM::thefindtext);
  // No wrapping to the top: nothing comes after the last entry.
  const int64_t found = selected >= 0 && selected == CXM::doc::numentries - 1
                            ? -1
                            : CXM::getmatchitem(CXM::thefindtext, selected < 0 ? 0 : selected + 1);
  if (found < 0) {
    platform::beep();
    view.sign(CXM::nomatchsign(text, selected >= 0));
    return true;
  }
  if (selected >= 0) view.setSelectedRow(-1);
  view.setSelectedRow(int(found));
  return true;
}

bool ZazevidirOdaR10::_ShowHideItem_Action() {
  QWidget* front = app::frontwidget();
  switch (app::classifywindow(front)) {
    case app::FrontWindow::Monthly:
      shrinkorrestore(settings::ShrinkToggle::MonthlyList);
      CXM::regeneratethemonthlylist();
      CXM::alreadytold(savetheprefs());
      break;
    case app::FrontWindow::Reports:
      // Reaches the report list's rebuild by name: the reports window is a
      // separate part of the program.
      shrinkorrestore(settings::ShrinkToggle::ReportLists);
      QMetaObject::invokeMethod(front, "generatethereportlist");
      break;
    default:
      break;
  }
  return true;
}

bool ZazevidirOdaR10::_FlyCheckItem_Action() {
  if (app::frontwindow() != app::FrontWindow::Monthly) return true;
  platform::monthlyView().toggleTotalsKind();
  return true;
}
