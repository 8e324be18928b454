// Menu items that follow the open document: the Month menu and the Move and
// Copy submenus in fiscal order, the shown month's check mark, and the
// enabled state of the Move, Copy and Sort items.
#pragma once

#include <cstdint>
#include <string>

namespace CXM {

// Captions Month1..Month12, Move1Item..Move12Item and Copy1Item..Copy12Item
// with the fiscal months' names ("July 2020"), and gives each Month item the
// key of its calendar month ("Cmd+1" is always January).  `startmonth` is the
// calendar month (1..12) the fiscal year starts in.
void setfiscalmonthmenu(int64_t startmonth);
// The check mark on the Month item of `period` only (none when it is 0).
void checkmonthmenu();
// Disables the 24 Move and Copy items.
void dimhmenusonnodoc();
// Disables / enables the six sort items.
void dimsortbymenuitems();
void litesortbymenuitems();

// Menu item names.
std::string monthmenuitem(int64_t fiscalmonth);   // "Month1" .. "Month12"
std::string moveitem(int64_t fiscalmonth);        // "Move1Item" ..
std::string copyitem(int64_t fiscalmonth);        // "Copy1Item" ..
inline constexpr const char* kSortItems[6] = {"SortByDateItem",    "SortByCommentItem",
                                              "SortByChecknumItem", "SortByAccountItem",
                                              "SortByAmountItem",  "SortByTypeItem"};

}  // namespace CXM
