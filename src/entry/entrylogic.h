// The arithmetic and the rules of the entry dialogs, free of any widget: money
// texts, the tax calculation, the tax buttons' states, the checks of a Save in
// their fixed order, and the posting of an entry or of a split payment into
// the month shown.  The dialogs read their fields, call these, and put the
// results back into their controls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/fieldkinds.h"
#include "document/result.h"
#include "document/neverwritten.h"

namespace entry {

// The characters an entry's comment and payment type hold at most (the
// widths of ONEENTRY::thecomment and ONEENTRY::checknum).
inline constexpr int64_t kCommentLimit = 50;
inline constexpr int64_t kCheckNumLimit = 10;

// ---- Numbers and money texts ------------------------------------------------

// A day or account number as typed, read whole as a whole number
// (CXM::readfigure); 0 when it holds no digit or is no whole number ("1-",
// "4a", "1,2", "38.6", "1 5"), which every such field refuses as no day or
// account.
int64_t textinteger(std::string_view s);

// An amount or tax field read whole (CXM::readfigure: "1,200.50" is
// 1200.50, "45,00" nothing); a text without a digit 0; nothing when it is
// no amount, which the checks refuse with amountrefusal's message.
std::optional<double> fieldamount(std::string_view s, CXM::FieldKind kind = CXM::FieldKind::Amount);
// Why an amount field's text is no figure at all ("45,00", "4 5"), as the
// message of a refusal; nothing when it is one (one that does not fit is
// refused as out of range).
std::optional<std::string> amountrefusal(std::string_view s, CXM::FieldKind kind = CXM::FieldKind::Amount);

// Money texts are "-#####0.00" (CXM::fixedtext with two decimals, and
// CXM::centstext for cents): no thousands separator, whatever the locale.

// The largest amount a field may hold, either sign (the bounds pass).
inline constexpr double kAmountLimit = double(CXM::kLargestEntryAmount) / 100;
bool isamountinrange(double value);

// The day a new entry starts with, by the preferences: empty, today's day or
// the day saved last; "1" when that is no day of the month shown.
std::string defaultdaytext(int64_t todayday);

// ---- The document's accounts ------------------------------------------------

// The name of account slot n of the open document (UTF-8); the empty text
// outside 0..107.
std::string accountname(int64_t n);

// ---- Taxes ------------------------------------------------------------------

// The three money fields of the entry dialog.
struct MoneyFields {
  std::string amount, tax1, tax2;
};

// Which taxes a calculation asks for: 0 both, 1 tax 1 only, 2 tax 2 only.
enum TaxChoice : int { kBothTaxes = 0, kTax1Only = 1, kTax2Only = 2 };

struct TaxCalculation {
  // Why nothing is worked out (nothing changes): the words Save gives for the
  // amount, "out-of-range" only for a figure that reads and lies past the
  // limit.  Empty when the calculation was made.
  std::string refused;
  MoneyFields fields;  // the three fields after the calculation
  std::string total;   // the total text (with "-??" when extracting leaves a mismatch)
};

// The tax buttons: on top of the typed amount, or, with `included`, extracted
// from it (the amount field then receives the net amount).  r1 and r2 are the
// document's rates as fractions.
TaxCalculation calcthetaxes(int which, const MoneyFields& now, double r1, double r2,
                            bool included);

// The running total of the three fields, as money text; while a field holds
// a figure the reader refuses, kNoTotal, never a sum that counts it as 0.
std::string plaintotal(const MoneyFields& fields);
inline constexpr const char* kNoTotal = "no total";
// Why a running total is kNoTotal: the sign of the first refused field,
// after its caption ("Item Amount: \"1 200\" is not taken: ..."); empty
// while every field reads.
std::string uncountedwhy(const MoneyFields& fields);

struct TaxButtonStates {
  bool all = false, tax1 = false, tax2 = false;
};
// Which of the three tax buttons may be used.
TaxButtonStates taxbuttonstates(bool didtaxcalc, double r1, double r2, bool enable);

// Why a tax key (Ctrl+T for `kBothTaxes`, Ctrl+1, Ctrl+2) works nothing out
// now, said at the field beside it; nothing when its button may be used.
// `inamount`: the Item Amount field has the focus (the buttons work from it).
std::optional<std::string> taxkeyrefusal(int which, bool didtaxcalc, double r1, double r2, bool inamount);
inline constexpr const char* kTaxesOnceSign = "Taxes are worked out once per entry";

// ---- Checks of a Save -------------------------------------------------------

// A check that failed: the message to show and the field to put the focus in.
template <class Field>
struct Refusal {
  Field field;
  int item = 0;              // the split item (1..4) the field belongs to, else 0
  std::string message;
  bool select = true;        // select the field's whole text
  bool focusfirst = false;   // move the focus before the message is shown
  bool beepfirst = false;    // beep before the message
};

enum class EntryField { Day, Comment, CheckNum, Account, Amount, Tax1, Tax2 };

// The fields of the entry dialog as read at Save: the day and the account are
// already numbers, the other texts are as typed.
// An account field's text that is no whole number at all ("Rent", "1 234,50",
// "12 34"): refused at Save in the reader's words, as the field said them
// when it was pasted.  A whole number is judged as the account it names.
std::optional<std::string> accounttextrefusal(std::string_view s);

struct EntryInput {
  int64_t day = 0;
  std::string comment, checknum;
  int64_t account = 0;
  MoneyFields money;
  std::string daytext = {};  // the day as typed: a text the reader refuses says why
  std::string accounttext = {};  // the account as typed or pasted, likewise
};

// The checks of the entry dialog in their fixed order; nothing when all pass.
std::optional<Refusal<EntryField>> checkitemvalidity(const EntryInput& in);

// Whether the entry dialog may open: always for a new entry; to `modify`
// only while an entry of the month shown is selected (else there is nothing
// to modify).
bool canopenentrydialog(bool modify);

// What an entry dialog was opened on, held by what it is rather than by the
// row or month shown when it saves: the month shown then and, to modify,
// the entry as it stood (its place and its bytes).
struct Opened {
  int64_t period = 0;
  int64_t index = -1;  // -1: a new entry
  std::string entry;   // the entry's bytes as they stood
};
Opened openedon(int64_t moditem);  // -1 for a new entry
// Where the entry a dialog was opened on stands now in the month shown: its
// place (the first entry of the same bytes where it has moved), 0 for a new
// entry; nothing when another month is shown or the entry was changed or
// removed.
std::optional<int64_t> stillthere(const Opened& opened);
// What the dialog says then, writing nothing.
std::string goneword(const Opened& opened);

// PostedNotSaved: the entry is in the month (in memory) but the write failed,
// and the user has been told.  Refused: a total of the month would be too
// large for its field (the user has been told); the entry has been taken
// back and the month is as it was.
enum class PostOutcome { Posted, PostedNotSaved, Refused, MonthFull, NoEntryToModify };

// How a dialog has the document written once its command has stored what
// it was for: it runs the write it is handed (after giving the keyboard
// back, windows/shared/keys_ahead.h) and returns its result.
using AroundWrite = std::function<CXM::Result(const std::function<CXM::Result()>& save)>;
inline CXM::Result writenow(const std::function<CXM::Result()>& save) { return save(); }

// Writes the checked entry into the month shown: over entry `moditem` when
// modifying, else into the month's first free slot; remembers it, stores the
// tax-included choice, rebuilds and sorts the list, recomputes and, once the
// month took it, saves through `around`.  A full month (new entry) or a
// modified index outside the month's entries changes nothing; a refused
// recomputation writes nothing.
PostOutcome postentry(const EntryInput& in, bool modify, int64_t moditem, bool taxincluded,
                      const AroundWrite& around = writenow);

// ---- The split payment ------------------------------------------------------

enum class SplitField { None, Day, Account, Amount };

struct SplitItem {
  std::string comment, account, amount;  // the item's texts as typed
};
using SplitItems = std::array<SplitItem, 4>;

// The checks of the split dialog in their fixed order; nothing when all pass.
std::optional<Refusal<SplitField>> checksplit(std::string_view daytext, const SplitItems& items);

// Posts one entry per item that has an account number, in item order, and
// saves once after the last.  Returns how many entries were posted, and
// whether every recomputation and the save succeeded.  When a recomputation
// is refused (a total too large for its field), every item is taken back:
// nothing is posted and `saved` is Refused.
struct [[nodiscard]] SplitPosted {
  int posted = 0;
  CXM::Result saved = CXM::Result::Done;
};
SplitPosted postsplit(std::string_view daytext, std::string_view checknum, const SplitItems& items,
                      const AroundWrite& around = writenow);

// The split dialog's total of the four item amounts, as money text;
// kNoTotal while an item holds a figure the reader refuses, and why.
std::string splittotal(const SplitItems& items);
std::string splituncountedwhy(const SplitItems& items);

// ---- Remembered comments and payment types ----------------------------------

// The document's remembered comments / payment types in ascending order
// (letter case aside, then byte order), as the combo boxes list them: at most
// 100 comments and 50 payment types (the pop-up lists popupcomments and
// popuppayments).
std::vector<std::string> sortedrememberedcomments();
std::vector<std::string> sortedrememberedpaymenttypes();

// The remembered entry whose comment equals the typed one (letter case
// aside) and whose account an entry may carry; the first in list order.
std::optional<int64_t> findrememberedentry(std::string_view typedcomment);

// What leaving the comment field fills in from a remembered entry, each part
// only when the document's setting for it is on.
struct AutoFill {
  std::optional<std::string> checknum, account, accountname, amount, tax1, tax2;
};
// Nothing when every setting is off, the comment is empty or none matches.
std::optional<AutoFill> autofillfor(std::string_view typedcomment);

}  // namespace entry
