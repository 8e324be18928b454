// Account slot services shared by the account lists and the entry dialogs.
#pragma once

#include <cstdint>
#include <string>

namespace CXM {

// True only for an income or expense account whose name in the open document
// is empty; false for every other slot and for a named account.
bool isunnamedaccount(int64_t account);

// Replaces a slot's list text by its section banner (slots 0, 53, 67, 80) or
// by the empty text (the blank rows 52, 66, 79); leaves every other slot's
// text as it is.
void getspecialaccountnamesforlist(int64_t slot, std::string& text);

}  // namespace CXM
