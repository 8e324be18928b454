/*
 * Sets captions, shortcuts, check marks and enabled states of menu items, found by names built
 * from a fiscal month number. The check mark follows the shared period, so checkmonthmenu has to
 * run after period changes.
 */
#include "ledger/menustate.h"

#include "document/calendar.h"
#include "document/cxm.h"
#include "ledger/book_state.h"
#include "platform/views.h"

namespace CXM {
namespace {

// The shortcut key of each calendar month, 1..12.
constexpr const char* kMonthKeys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};

void setsortitems(bool enabled) {
  for (const char* name : kSortItems) platform::menuView().setItemEnabled(name, enabled);
}

}  // namespace

std::string monthmenuitem(int64_t m) { return "Month" + std::to_string(m); }
std::string moveitem(int64_t m) { return "Move" + std::to_string(m) + "Item"; }
std::string copyitem(int64_t m) { return "Copy" + std::to_string(m) + "Item"; }

void setfiscalmonthmenu(int64_t startmonth) {
  auto& menu = platform::menuView();
  for (int64_t k = 1; k <= 12; ++k) {
    int64_t c = k + startmonth - 1;
    // With a July start (7), fiscal month 6 gives 12 and stays, while 7 gives 13 and wraps to 1,
    // January.
    if (c > 12) c -= 12;
    int64_t calendarmonth = 0, calendaryear = 0;
    std::string caption;
    // The caption does not depend on startmonth, which steers the shortcut only, so the two must
    // describe the same fiscal year.
    getfiscalmonthinfo(k, calendarmonth, calendaryear, caption);
    menu.setItemText(monthmenuitem(k), caption);
    if (c >= 1 && c <= 12) menu.setItemShortcut(monthmenuitem(k), std::string("Cmd+") + kMonthKeys[c - 1]);
    menu.setItemText(moveitem(k), caption);
    menu.setItemText(copyitem(k), caption);
  }
}

void checkmonthmenu() {
  auto& menu = platform::menuView();
  // The month marked before is not remembered, so all twelve are cleared first.
  for (int64_t k = 1; k <= 12; ++k) menu.setItemChecked(monthmenuitem(k), false);
  if (period >= 1 && period <= 12) menu.setItemChecked(monthmenuitem(period), true);
}

void dimhmenusonnodoc() {
  auto& menu = platform::menuView();
  for (int64_t k = 1; k <= 12; ++k) menu.setItemEnabled(moveitem(k), false);
  for (int64_t k = 1; k <= 12; ++k) menu.setItemEnabled(copyitem(k), false);
}

void dimsortbymenuitems() { setsortitems(false); }
void litesortbymenuitems() { setsortitems(true); }

}  // namespace CXM
