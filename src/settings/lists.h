// The two auto-completion lists of the open document: the remembered entries
// (with the freeze and auto-insert options) and the payment types.  Each
// dialog edits a copy taken when it opens and hands it back on Save, so that
// any Cancel leaves the document untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "document/result.h"

namespace settings {

// --- Remembered entries ----------------------------------------------------

inline constexpr int kRememberedSlots = 100;

struct RememberedEntries {
  std::array<vz::ONEENTRY, kRememberedSlots> entries{};
  int32_t count = 0;  // as stored; rows() clamps it to 0..100
  bool freezecomments = false;
  bool autoinsertpaymenttype = false;
  bool autoinsertaccount = false;
  bool autoinsertamount = false;
  bool autoinserttaxes = false;

  // Rows shown: the comments of entries 0..count-1, oldest first.
  std::vector<std::string> rows() const;
};

// A copy of the open document's remembered entries and options (an option
// is on only when its byte is 1).
RememberedEntries getremembered();

// Removes the entries of the given rows (any order, repeats and rows that do
// not exist ignored): the others keep their order in slots 0..n-1, the slots
// after them are emptied.  False when no row was given (the window beeps).
bool deleterememberedrows(RememberedEntries& list, const std::vector<int>& rows);

// Save: the copy's slots, count and options (1 or 0) go into the open
// document, which is written.  Failed when the write failed (the user has
// been told why).
CXM::Result saveremembered(const RememberedEntries& list);

// --- Payment types ---------------------------------------------------------

inline constexpr int kPaymentTypeSlots = 50;
inline constexpr int64_t kPaymentTypeLength = 10;

// The open document's payment types, in order (a damaged count is clamped
// to 0..50).
std::vector<std::string> getpaymenttypes();

// The 21 default payment types, "AMEX" to "Xfer".
std::vector<std::string> defaultpaymenttypes();

// Whether "Add to list" takes `text`: 1 to 10 characters while the list has
// fewer than 50 rows.
bool canaddpaymenttype(std::string_view text, size_t rows);

// Removes the given rows; the others keep their order.  False when no row
// was given (the window beeps).
bool deletepaymenttyperows(std::vector<std::string>& types, const std::vector<int>& rows);

// Save: element i takes row i, the count becomes the number of rows (at most
// 50 are kept); elements past the count keep what they held.  The document
// is written; Failed when the write failed (the user has been told why).
CXM::Result savepaymenttypes(const std::vector<std::string>& types);

}  // namespace settings
