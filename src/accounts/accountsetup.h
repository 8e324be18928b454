// Renaming, budgeting and deleting an account.  The configure dialog gets an
// AccountSetup, lets the user edit the copy and hands it back to
// configureaccount, which checks it, writes it into the document and saves.
#pragma once

#include <cstdint>
#include <string>

namespace CXM {

struct AccountSetup {
  std::string name;    // UTF-8, as typed
  std::string budget;  // dollars as typed; the empty text is no budget
};

// The account's stored name and its budget as plain decimal text of the
// cents ("0.00", "1234.50"), in any locale.
AccountSetup getaccountsetup(int64_t account);

struct SetupResult {
  enum class Field { None, Name, Budget };
  bool saved = false;        // the document was written (or the lock refused it)
  Field field = Field::None; // the field to correct when the setup was refused
  std::string message;       // the refusal, shown with the field
};

// Checks the name (not blank, only characters the record can hold, at most
// 21 of them) and the budget (0 to 999999.99), then stores both, rebuilds
// the main window's list and saves.  A refused setup changes nothing.  When
// the document cannot be written the change stays in memory, saved is false
// and the user has been told.
[[nodiscard]] SetupResult configureaccount(int64_t account, const AccountSetup& setup);

enum class DeleteResult { Deleted, InUse, NotConfirmed, NotSaved };
// Empties the account's name and budget after the user confirms, and saves;
// refused with a beep and a message when an entry uses the account.
[[nodiscard]] DeleteResult deleteaccount(int64_t account);

inline constexpr const char* kBlankNameMessage =
    "Error: The new Account Name CANNOT be blank. (If you wish to delete this account, cancel the "
    "Configure Account dialog, and then choose Delete.)";
inline constexpr const char* kUnstorableNameMessage =
    "Error: The new Account Name holds a character that cannot be stored. Please fix.";
inline constexpr const char* kLongNameMessage = "Error: The new Account Name is too long. Please fix.";
inline constexpr const char* kBudgetMessage =
    "Please enter a reasonable, non-negative budget or monthly projection for this account. If you "
    "don't want a budget, leave this field blank, or just enter a zero.";
inline constexpr const char* kAccountInUseMessage =
    "Error: This account CANNOT be deleted because it is in use. There is at least one monthly item "
    "using the selected account number.";
inline constexpr const char* kDeleteQuestion = "Delete the selected account! Are you sure?";

}  // namespace CXM
