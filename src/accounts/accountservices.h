// Account slot services shared by the account lists, the account chooser and
// the entry dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CXM {

// True only for an income or expense account whose name in the open document
// is empty; false for every other slot and for a named account.
bool isunnamedaccount(int64_t account);

// Replaces a slot's list text by its section banner (slots 0, 53, 67, 80) or
// by the empty text (the blank rows 52, 66, 79); leaves every other slot's
// text as it is.
void getspecialaccountnamesforlist(int64_t slot, std::string& text);

// A slot's number as the lists and reports show it: at least three digits,
// zeros in front ("004").
std::string slotnumbertext(int64_t slot);

}  // namespace CXM

namespace accounts {

// The document's account slots, 0..107.
inline constexpr int64_t kSlots = 108;

// The chooser's text of slot r (UTF-8): its number as three digits, two
// blanks and its name, or the section banner / blank row that stands in its
// place.
std::string chooserrowtext(int64_t slot);

// Whether the chooser may hand slot r back: an account an entry may carry,
// named.
bool ischoosable(int64_t slot);
// Said at the chooser's list when a row that is not such an account is
// double-clicked.
inline constexpr const char* kNotChoosableSign = "Only a named expense or income account can be chosen";

// The first slot after `current` (from 0 when there is none) whose stored
// name begins with the typed key, letter case aside, wrapping round to
// `current` itself last; nothing when no name begins with it.
std::optional<int64_t> nextmatch(std::string_view key, std::optional<int64_t> current);

// Asks the user for an account with the account chooser, which starts on the
// first account whose name begins with `startingletter`: the chosen account,
// or nothing when the user cancels.
std::optional<int> chooseaccount(std::string_view startingletter);

}  // namespace accounts
