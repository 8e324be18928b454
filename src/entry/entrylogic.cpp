/*
 * Holds the rules behind the entry dialog and the split payment: reading typed figures, working
 * out taxes and totals, refusing bad input, posting to the month shown and filling fields from
 * remembered entries. A check must come before its posting call, since posting takes an amount it
 * cannot read as 0. Posting writes into the slots of CXM::mydf, sorts the month, stores it and
 * then saves everything; a TakeBack made beforehand settles a refused store. The functions share
 * the CXM globals, above all period, numentries, oldentry and lastsavedday, so they act on
 * whatever month is shown at the time of the call.
 */
#include "entry/entrylogic.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <tuple>

#include "accounts/accountservices.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/monthlylist.h"
#include "ledger/oldcomments.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/takeback.h"
#include "ledger/textline.h"
#include "ledger/totals.h"

namespace entry {

namespace {

constexpr const char* kDayMessage = "Error: Please re-enter a valid DAY within the current month.";
constexpr const char* kRangeMessage = "Error: The entered number is out-of-range. Please fix.";

using CXM::kMonthCapacity;

char foldcase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Ascending, letter case aside; texts equal but for case in byte order.
bool textbefore(const std::string& a, const std::string& b) {
  // Compares the common length first and lets the shorter text win a tie, so "Bank" comes before
  // "bank fees".
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = foldcase(a[i]), y = foldcase(b[i]);
    // Bytes are compared unsigned, so the bytes of non-ASCII characters sort after the ASCII
    // letters even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Without this last step "Bank" and "bank" would count as equal, and std::sort could leave them
  // in either order.
  return a < b;
}

template <class Array>
std::vector<std::string> sortedinto(Array& scratch, int64_t count, auto textat) {
  // The count comes from the document, so it is held to the array's size before it drives the
  // loop. A negative count gives an empty list.
  count = std::clamp<int64_t>(count, 0, scratch.size());
  for (int64_t i = 0; i < count; ++i) scratch[i] = textat(i);
  std::sort(scratch.begin(), scratch.begin() + count, textbefore);
  return std::vector<std::string>(scratch.begin(), scratch.begin() + count);
}

// Entry slot of the month shown.
vz::ONEENTRYRef slotof(int64_t i) { return CXM::mydf.stuff(CXM::getstuffindex(CXM::period, i)); }

}  // namespace

// ---- Numbers and money texts ------------------------------------------------

int64_t textinteger(std::string_view s) {
  // Read whole by the one reader; a figure with decimals is no day or account.
  const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::Amount, s);
  // 0 stands for every text that is no usable whole number: refused by the reader, with a fraction
  // such as "12.5", or too large. The bound of 9.0e18 lies below 2^63, which keeps the cast below
  // defined.
  if (!figure.read || figure.value != std::trunc(figure.value) || !(std::fabs(figure.value) < 9.0e18)) return 0;
  return int64_t(figure.value);
}

// An empty result means the reader refused the text, which keeps it apart from a typed 0. The
// range is not judged here.
std::optional<double> fieldamount(std::string_view s, CXM::FieldKind kind) {
  const CXM::Figure figure = CXM::readfigure(kind, s);
  if (!figure.read) return std::nullopt;
  return figure.value;
}

std::optional<std::string> amountrefusal(std::string_view s, CXM::FieldKind kind) {
  // A figure the reader takes may still be out of range; that is not said here.
  const CXM::Figure figure = CXM::readfigure(kind, s);
  // No refusal does not mean the figure is in range. Callers that already know the field failed
  // therefore add value_or(kRangeMessage).
  if (figure.read) return std::nullopt;
  return "Error: " + figure.sign + ".";
}

std::optional<std::string> accounttextrefusal(std::string_view s) {
  // A whole number is judged as the account it names, by the checks after.
  if (textinteger(s) != 0) return std::nullopt;
  // Reached only when textinteger gave 0: a zero, a fraction, a figure too large or a text the
  // reader may refuse. The reader decides which of these deserves a message.
  const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::AccountNumber, s, 2);
  if (figure.read) return std::nullopt;
  return "Error: " + figure.sign + ".";
}

// Both limits themselves pass. NaN fails both comparisons and so is out of range.
bool isamountinrange(double value) { return value <= kAmountLimit && value >= -kAmountLimit; }

namespace {

// A text the reader refuses counts as out of range too, so a caller has to ask amountrefusal which
// of the two it was.
bool isfieldinrange(std::string_view s, CXM::FieldKind kind = CXM::FieldKind::Amount) {
  const std::optional<double> v = fieldamount(s, kind);
  return v && isamountinrange(*v);
}

// A field that passed its check.
double checkedamount(std::string_view s) { return fieldamount(s).value_or(0.0); }

}  // namespace

std::string defaultdaytext(int64_t todayday) {
  int64_t day;
  // Preference 0 leaves the day field empty, 1 proposes today, and any other value proposes the
  // day last saved.
  switch (CXM::ps.newitemday()) {
    case 0: return {};
    case 1: day = todayday; break;
    default: day = CXM::lastsavedday; break;
  }
  // A day carried over from elsewhere may not exist in the month shown, as 31 in a month of 30
  // days; the field then starts at "1".
  return CXM::isdayvalid(CXM::period, day) ? std::to_string(day) : "1";
}

std::string accountname(int64_t n) {
  // The slot test comes before the table is indexed. An empty result can mean no such slot or a
  // slot without a name, and checkitemvalidity relies on the second meaning.
  if (!CXM::isaccountslot(n)) return {};
  return CXM::domydef(CXM::mydf.acctnames(n));
}

// ---- Taxes ------------------------------------------------------------------

namespace {

// The first of the captioned texts the reader refuses, named with its
// caption and the reader's sign; empty when all read.
struct Captioned {
  const char* caption;
  // Only a view: the text belongs to the caller and must live until firstrefused returns.
  std::string_view text;
  CXM::FieldKind kind;
};
std::string firstrefused(std::initializer_list<Captioned> fields) {
  for (const Captioned& f : fields)
    if (const CXM::Figure figure = CXM::readfigure(f.kind, f.text); !figure.read)
      return std::string(f.caption) + ": " + figure.sign;
  return {};
}

}  // namespace

std::string uncountedwhy(const MoneyFields& f) {
  using K = CXM::FieldKind;
  // The order of this list decides which field is named. When both the amount and a tax are
  // refused, only the Item Amount is reported.
  return firstrefused(
      {{"Item Amount", f.amount, K::Amount}, {"Tax#1", f.tax1, K::TaxAmount}, {"Tax#2", f.tax2, K::TaxAmount}});
}

std::string plaintotal(const MoneyFields& f) {
  // A refused figure is no 0: the total says it is none until it reads.
  if (!uncountedwhy(f).empty()) return kNoTotal;
  // The sum is made in dollars as doubles and is cut to two decimals only in the text.
  return CXM::fixedtext(checkedamount(f.amount) + checkedamount(f.tax1) + checkedamount(f.tax2), 2);
}

namespace {

// Dollars times a rate to cents, half away from zero, as on paper: the
// product in cents is first rounded to four decimals, so that an exact half
// cent computed in binary (42.30 x 5 % = 211.49999... cents) stays a half and
// rounds up.  Beyond a trillion cents the pre-rounding would lose precision;
// such amounts are refused before they get here.
int64_t decimalpennies(double dollars, double rate) {
  double cents = dollars * rate * 100.0;
  // NaN would pass both limit tests below unnoticed and reach the cast, where the result is
  // undefined.
  if (std::isnan(cents)) return 0;
  if (std::fabs(cents) < 1e12) cents = std::round(cents * 1e4) / 1e4;
  // Continuing the example above, 211.5 becomes 212.0 and is cut to 212, a tax of 2.12. Below zero
  // the half is subtracted, so -211.5 gives -212.
  const double p = cents >= 0 ? cents + 0.5 : cents - 0.5;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (p >= kLimit) return std::numeric_limits<int64_t>::max();
  if (p <= -kLimit) return std::numeric_limits<int64_t>::min();
  return int64_t(p);  // truncation toward zero
}

}  // namespace

TaxCalculation calcthetaxes(int which, const MoneyFields& now, double r1, double r2,
                            bool included) {
  TaxCalculation out;
  // Starts from the typed texts, so a refusal hands them back untouched and a tax that was not
  // asked for keeps what was typed.
  out.fields = now;
  // The amount is judged as Save judges it: a text the reader refuses in its
  // words, a figure past the limit as out of range.
  if (!isfieldinrange(now.amount)) {
    out.refused = amountrefusal(now.amount).value_or(kRangeMessage);
    return out;
  }
  const double b = checkedamount(now.amount);
  // The typed amount in the same two-decimal form as the total, so that the two can be compared as
  // text below.
  std::string entered = CXM::fixedtext(b, 2);
  bool wants1 = which == kBothTaxes || which == kTax1Only;
  bool wants2 = which == kBothTaxes || which == kTax2Only;
  if (included) {
    // Takes the tax back out of an amount that contains it. With 115.00 and rates of 0.05 and 0.10
    // the divisor is 1.15 and x is 100, which gives 100.00, 5.00 and 10.00. For a single tax only
    // that tax's rate goes into the divisor.
    double divisor = which == kBothTaxes ? (1 + r1) + r2 : which == kTax1Only ? 1 + r1 : 1 + r2;
    double x = b / divisor;
    // The unrounded x feeds all three roundings. Taking the taxes from the rounded amount would
    // add one rounding error to another.
    out.fields.amount = CXM::centstext(decimalpennies(x, 1.0));
    if (wants1) out.fields.tax1 = CXM::centstext(decimalpennies(x, r1));
    if (wants2) out.fields.tax2 = CXM::centstext(decimalpennies(x, r2));
    out.total = plaintotal(out.fields);
    if (out.total != entered && out.total != kNoTotal) out.total += "-??";
  } else {
    // Here the taxes come on top, so the amount field stays as typed.
    if (wants1) out.fields.tax1 = CXM::centstext(decimalpennies(b, r1));
    if (wants2) out.fields.tax2 = CXM::centstext(decimalpennies(b, r2));
    out.total = plaintotal(out.fields);
  }
  return out;
}

TaxButtonStates taxbuttonstates(bool didtaxcalc, double r1, double r2, bool enable) {
  // Once the taxes are worked out no button is offered, because a second run on an amount already
  // reduced would take the tax out again.
  if (didtaxcalc || (r1 == 0.0 && r2 == 0.0) || !enable) return {};
  // The first value needs both rates: 0.05 and 0 give {false, true, false}.
  return {r1 != 0.0 && r2 != 0.0, r1 != 0.0, r2 != 0.0};
}

// Puts into words why a tax key does nothing, following the same rate rules as taxbuttonstates.
// The first reason that applies is the one given, and an empty result means the key may go ahead.
std::optional<std::string> taxkeyrefusal(int which, bool didtaxcalc, double r1, double r2, bool inamount) {
  if (didtaxcalc) return kTaxesOnceSign;
  constexpr const char* kWhere = " (Utility > Company Name and Tax Information...)";
  // With both rates at 0 the text says neither tax has one; with a single 0 it says both are
  // needed.
  if (which == kBothTaxes && (r1 == 0.0 || r2 == 0.0))
    return std::string(r1 == 0.0 && r2 == 0.0 ? "Neither tax has a rate" : "Both taxes need a rate") + kWhere;
  if (which == kTax1Only && r1 == 0.0) return std::string("Tax#1 has no rate") + kWhere;
  if (which == kTax2Only && r2 == 0.0) return std::string("Tax#2 has no rate") + kWhere;
  if (!inamount) return std::string("Taxes are worked out from the Item Amount");
  return std::nullopt;
}

// ---- The entry dialog's Save ------------------------------------------------

std::optional<Refusal<EntryField>> checkitemvalidity(const EntryInput& in) {
  using F = EntryField;
  // The checks below run field by field and the first failure is returned, so their order decides
  // which message the user sees.
  auto refuse = [](F field, std::string message, bool select = true) {
    return Refusal<F>{field, 0, std::move(message), select, false, false};
  };
  // The day's text is judged before its number, so an unreadable text gets the reader's own words
  // and not the general day message.
  if (auto typed = amountrefusal(in.daytext, CXM::FieldKind::Digits)) return refuse(F::Day, *typed);
  if (!CXM::isdayvalid(CXM::period, in.day)) return refuse(F::Day, kDayMessage);
  // Limits count characters, not bytes, so an accented letter counts once.
  if (CXM::textlength(in.comment) > kCommentLimit)
    return refuse(F::Comment, "Error: The Comment/Description entry is too long. Please fix.", false);
  if (CXM::textlength(in.checknum) > kCheckNumLimit)
    return refuse(F::CheckNum, "Error: The Check# entry is too long. Please fix.", false);
  if (const std::optional<std::string> typed = accounttextrefusal(in.accounttext)) return refuse(F::Account, *typed);
  if (!CXM::isaccount(in.account))
    return refuse(F::Account,
                  "Error: That Account# is not a valid expense or income account. Please fix.");
  // The number is valid at this point, but an account without a name is not in use and may not
  // receive entries.
  if (accountname(in.account).empty())
    return refuse(F::Account,
                  "Error: That Account# is not yet in use. See the Accounts Dialog to customize "
                  "the list of accounts.");
  // A figure the reader refuses says why; one it reads may still be too large.
  using K = CXM::FieldKind;
  const std::tuple<F, const std::string&, K> money[] = {
      {F::Amount, in.money.amount, K::Amount}, {F::Tax1, in.money.tax1, K::TaxAmount}, {F::Tax2, in.money.tax2, K::TaxAmount}};
  for (const auto& [field, text, kind] : money)
    if (!isfieldinrange(text, kind)) return refuse(field, amountrefusal(text, kind).value_or(kRangeMessage));
  return std::nullopt;
}

// A new entry can be opened at any time; modifying needs a selected row that is still within the
// month's entries.
bool canopenentrydialog(bool modify) {
  if (!modify) return true;
  const int64_t selected = CXM::getselecteditem();
  return selected >= 0 && selected < CXM::numentries;
}

Opened openedon(int64_t moditem) {
  // Index -1 stands for a new entry.
  Opened opened{CXM::period, -1, {}};
  if (moditem >= 0 && moditem < CXM::numentries) {
    opened.index = moditem;
    // Keeps the record's content as well as its position, because sorting or another window may
    // put a different entry into that slot while the dialog is open.
    opened.entry = vz::ONEENTRY(slotof(moditem)).StringValue();
  }
  return opened;
}

std::optional<int64_t> stillthere(const Opened& opened) {
  if (CXM::docflag != 1 || CXM::period != opened.period) return std::nullopt;
  // A new entry has no row to look for, so 0 only says that the dialog may go on; it is not a
  // position to modify.
  if (opened.index < 0) return 0;
  auto same = [&opened](int64_t i) { return vz::ONEENTRY(slotof(i)).StringValue() == opened.entry; };
  // The old position is tried first, so among identical entries the very one opened is preferred.
  // Only if it has moved does the search take the first equal entry.
  if (opened.index < CXM::numentries && same(opened.index)) return opened.index;
  for (int64_t i = 0; i < CXM::numentries; ++i)
    if (same(i)) return i;
  return std::nullopt;
}

std::string goneword(const Opened& opened) {
  // The period is held to 1..12 before getdstr is asked for its name. Every other case, a closed
  // document included, gets the general message.
  if (CXM::docflag == 1 && CXM::period != opened.period && opened.period >= 1 && opened.period <= 12)
    return "This dialog was opened on " + CXM::getdstr(opened.period) +
           ", no longer the month shown: nothing was written";
  return "The entry this dialog was opened on was changed or removed meanwhile: nothing was written";
}

// Expects input that checkitemvalidity has passed, and a moditem that still points at the right
// entry, which is what stillthere finds out. Both early returns come before anything is changed.
PostOutcome postentry(const EntryInput& in, bool modify, int64_t moditem, bool taxincluded,
                      const AroundWrite& around) {
  int64_t type = CXM::isincomeaccount(in.account) ? 2 : 1;
  int64_t index;
  if (modify) {
    // Only an entry of the month shown can be modified.
    if (moditem < 0 || moditem >= CXM::numentries) return PostOutcome::NoEntryToModify;
    index = moditem;
  } else {
    if (!CXM::monthhasroom(CXM::numentries)) return PostOutcome::MonthFull;
    // A new entry goes into the slot just past the last one in use.
    index = CXM::numentries;
  }
  // Has to be made before the first slot is written, or it would take the new values for the old
  // ones.
  CXM::TakeBack before{CXM::period};
  const CXM::ShownEntries shown = CXM::shownentries();
  // These two globals are put back by hand when the month is refused.
  const vz::ONEENTRY lastentry = CXM::oldentry;
  const int64_t lastday = CXM::lastsavedday;
  vz::ONEENTRYRef slot = slotof(index);
  slot.settheday(in.day);
  slot.setthetype(type);
  slot.setthecomment(CXM::domyencoding(in.comment));
  slot.setchecknum(CXM::domyencoding(in.checknum));
  slot.settheaccount(in.account);
  // The record holds whole cents: "12.34" is stored as 1234.
  slot.settheamount(CXM::dollartopennies(checkedamount(in.money.amount)));
  slot.setthetax1amount(CXM::dollartopennies(checkedamount(in.money.tax1)));
  slot.setthetax2amount(CXM::dollartopennies(checkedamount(in.money.tax2)));
  // Raised before the sort, so that the new entry is among those sorted.
  if (!modify) ++CXM::numentries;

  // Copied before the sort: slot names a position, and afterwards another entry may stand there.
  CXM::oldentry = vz::ONEENTRY(slot);
  CXM::addnewoldcomment(CXM::oldentry);
  CXM::mydf.settaxincluded(taxincluded);
  CXM::lastsavedday = in.day;
  // The entry goes to its sorted place before the month is written; the
  // list changes where the month did.
  const bool fromtop = CXM::sortmonthquietly(CXM::ps.sortnewitemsby());
  CXM::updatethelist(shown, fromtop ? -1 : index, fromtop);
  CXM::Result saved = CXM::savethemonth(false);
  // The take-back is settled before the outcome is tested, since settling may change the result.
  saved = before.settle(saved);
  if (saved.refused()) {
    CXM::oldentry = lastentry;
    CXM::lastsavedday = lastday;
    return PostOutcome::Refused;
  }
  // Everything is saved only after the month was accepted. If this save fails the entry stays
  // posted, and the caller is told so by PostedNotSaved.
  CXM::addoutcome(saved, around([] { return CXM::saveeverything(); }));
  return CXM::failed(saved) ? PostOutcome::PostedNotSaved : PostOutcome::Posted;
}

// ---- The split payment ------------------------------------------------------

std::optional<Refusal<SplitField>> checksplit(std::string_view daytext, const SplitItems& items) {
  using F = SplitField;
  // Items are numbered from 1 in a refusal; 0 means that it belongs to no item.
  auto refuse = [](F field, int item, std::string message) {
    return Refusal<F>{field, item, std::move(message), true, false, false};
  };
  int64_t day = textinteger(daytext);
  std::array<int64_t, 4> account{};
  // 0 marks an item without an account. An unreadable text also gives 0, so the texts themselves
  // are checked below before a 0 is taken as blank.
  for (int n = 0; n < 4; ++n) account[n] = textinteger(items[n].account);

  if (auto typed = amountrefusal(daytext, CXM::FieldKind::Digits)) return refuse(F::Day, 0, *typed);
  if (!CXM::isdayvalid(CXM::period, day)) return refuse(F::Day, 0, kDayMessage);

  for (int n = 0; n < 4; ++n)
    if (const std::optional<std::string> typed = accounttextrefusal(items[n].account))
      return refuse(F::Account, n + 1, *typed);
  if (account[0] + account[1] + account[2] + account[3] == 0)
    return refuse(F::Account, 1, "Error: Please enter a valid account number for each desired item");

  int withaccount = 0;
  bool anyexpense = false, anyincome = false;
  for (int n = 0; n < 4; ++n) {
    if (account[n] == 0) continue;
    ++withaccount;
    if (!CXM::isaccount(account[n]) || CXM::isunnamedaccount(account[n])) {
      auto r = refuse(F::Account, n + 1,
                      n == 1 ? "Error: This Account# does not correspond with an existing  named "
                               "Expense or Income account."
                             : "Error: This Account# does not correspond with an existing named "
                               "Expense or Income account.");
      r.focusfirst = true;
      return r;
    }
    (CXM::isexpenseaccount(account[n]) ? anyexpense : anyincome) = true;
  }

  // postsplit gives all items one type, so a mixture would store some of them under the wrong one.
  if (anyexpense && anyincome)
    return refuse(F::Account, 1,
                  "Error: You cannot include both an Expense Item and an Income Item in the same "
                  "Split Transaction. Items in a Split Transaction must either be All Expense "
                  "Items or All Income Items.");

  // A refused amount yields an empty optional, which compares unequal to 0.0, so it too is
  // reported when its account is blank.
  for (int n = 0; n < 4; ++n)
    if (fieldamount(items[n].amount) != 0.0 && account[n] == 0)  // a refused text is not 0
      return refuse(F::Account, n + 1,
                    "Error: Any item with a non-zero Amount  must have an associated Account "
                    "Number.");

  // No amount may wrap the entry's 32-bit field, whatever reached the field.
  for (int n = 0; n < 4; ++n)
    if (account[n] != 0 && !isfieldinrange(items[n].amount, CXM::FieldKind::ItemAmount))
      return refuse(F::Amount, n + 1,
                    amountrefusal(items[n].amount, CXM::FieldKind::ItemAmount).value_or(kRangeMessage));

  // Room is asked for all items at once; otherwise a split of three could run out of slots after
  // the second.
  if (!CXM::monthhasroom(CXM::numentries, withaccount)) {
    auto r = refuse(F::None, 0,
                    "Error: Adding this Split Transaction would exceed the number of allowable "
                    "Entries per Month. This Split Transaction cannot be saved as is.");
    r.beepfirst = true;
    r.select = false;
    return r;
  }
  return std::nullopt;
}

// Relies on checksplit having passed the same texts: neither the accounts nor the room in the
// month are checked again here.
SplitPosted postsplit(std::string_view daytext, std::string_view checknum, const SplitItems& items,
                      const AroundWrite& around) {
  int64_t day = textinteger(daytext);
  std::array<int64_t, 4> account{};
  int withaccount = 0;
  bool anyexpense = false;
  for (int n = 0; n < 4; ++n) {
    account[n] = textinteger(items[n].account);
    if (account[n] == 0) continue;
    ++withaccount;
    if (CXM::isexpenseaccount(account[n])) anyexpense = true;
  }
  // One expense item settles the type for all, as the check allows no mixture.
  int64_t type = anyexpense ? 1 : 2;
  std::string paytype = CXM::domyencoding(checknum);

  int posted = 0;
  // One take-back covers the whole split, so that a refusal at the third item can undo the first
  // two as well.
  CXM::TakeBack before{CXM::period};
  const CXM::ShownEntries shown = CXM::shownentries();
  bool fromtop = false;
  CXM::Result saved = CXM::Result::Done;
  for (int n = 0; n < 4 && !saved.refused(); ++n) {
    if (account[n] == 0) continue;
    // Read anew for each item, because every posted item raises the count by one.
    int64_t i = CXM::numentries;
    vz::ONEENTRYRef slot = slotof(i);
    slot.settheday(day);
    slot.setthetype(type);
    slot.settheaccount(account[n]);
    slot.setthecomment(CXM::domyencoding(items[n].comment));
    slot.setchecknum(paytype);
    slot.settheamount(CXM::dollartopennies(checkedamount(items[n].amount)));
    CXM::numentries = i + 1;
    fromtop = CXM::sortmonthquietly(CXM::ps.sortnewitemsby());
    CXM::lastsavedday = day;
    ++posted;
    CXM::addoutcome(saved, CXM::savethemonth(false));
  }
  // A refused item takes back the items posted before it, too.
  saved = before.settle(saved);
  // Reports 0 although the counter may have gone up, as a refused split leaves no item posted.
  if (saved.refused()) return {0, saved};
  // The list changes where the month did, once.
  if (posted > 0) CXM::updatethelist(shown, fromtop ? -1 : CXM::numentries - 1, fromtop);
  // Saved once, after the last.
  CXM::addoutcome(saved, around([] { return CXM::saveeverything(); }));
  // The result can carry a failed save while the items remain posted, so callers need to look at
  // both values.
  return {posted, saved};
}

// Judges all four amounts, including those of items without an account.
std::string splituncountedwhy(const SplitItems& items) {
  using K = CXM::FieldKind;
  return firstrefused({{"Item#1", items[0].amount, K::ItemAmount}, {"Item#2", items[1].amount, K::ItemAmount},
                       {"Item#3", items[2].amount, K::ItemAmount}, {"Item#4", items[3].amount, K::ItemAmount}});
}

std::string splittotal(const SplitItems& items) {
  // A refused figure is no 0: the total says it is none until it reads.
  if (!splituncountedwhy(items).empty()) return kNoTotal;
  double sum = 0;
  // Refused texts were turned away above, so the fallback of 0.0 does not hide one.
  for (const auto& item : items) sum += fieldamount(item.amount, CXM::FieldKind::ItemAmount).value_or(0.0);
  return CXM::fixedtext(sum, 2);
}

// ---- Remembered comments and payment types ----------------------------------

std::vector<std::string> sortedrememberedcomments() {
  vz::CheckedArray<std::string, 100> popupcomments;
  // Comments are decoded to UTF-8 before sorting, so the order follows the text as displayed and
  // not the stored bytes.
  return sortedinto(popupcomments, CXM::mydf.numoldentries(), [](int64_t i) {
    return CXM::domydef(CXM::mydf.oldentries(i).thecomment());
  });
}

std::vector<std::string> sortedrememberedpaymenttypes() {
  // The array's length is also the cap: sortedinto lists at most 50 payment types.
  vz::CheckedArray<std::string, 50> popuppayments;
  return sortedinto(popuppayments, CXM::mydf.numoldpaymenttypes(),
                    [](int64_t i) { return CXM::domydef(CXM::mydf.oldpaymenttypes(i)); });
}

std::optional<int64_t> findrememberedentry(std::string_view typedcomment) {
  // The typed text is brought into the stored Mac Roman form, because the remembered comments are
  // compared in that form.
  std::string typed = CXM::domyencoding(typedcomment);
  int64_t count = std::clamp<int64_t>(CXM::mydf.numoldentries(), 0, 100);
  // An empty field must not match a remembered entry whose comment is empty.
  if (typed.empty()) return std::nullopt;
  for (int64_t i = 0; i < count; ++i) {
    auto remembered = CXM::mydf.oldentries(i);
    // A match whose account is no longer valid is passed over, so a later entry with the same
    // comment can still be found. Letter case does not matter.
    if (CXM::macromanequalnocase(remembered.thecomment(), typed) &&
        CXM::isaccount(remembered.theaccount()))
      return i;
  }
  return std::nullopt;
}

std::optional<AutoFill> autofillfor(std::string_view typedcomment) {
  const auto& df = CXM::mydf;
  bool paytype = df.autoinsertpaymenttype(), account = df.autoinsertaccount(),
       amount = df.autoinsertamount(), taxes = df.autoinserttaxes();
  // With all four switches off there is nothing to fill in, so the search is skipped.
  if (!paytype && !account && !amount && !taxes) return std::nullopt;
  auto found = findrememberedentry(typedcomment);
  if (!found) return std::nullopt;
  auto e = df.oldentries(*found);
  // Only parts whose switch is on are set; the others keep their default. The account number
  // brings its current name along, and the tax switch covers both taxes.
  AutoFill fill;
  if (paytype) fill.checknum = CXM::domydef(e.checknum());
  if (account) {
    fill.account = std::to_string(e.theaccount());
    fill.accountname = accountname(e.theaccount());
  }
  if (amount) fill.amount = CXM::centstext(e.theamount());
  if (taxes) {
    fill.tax1 = CXM::centstext(e.thetax1amount());
    fill.tax2 = CXM::centstext(e.thetax2amount());
  }
  return fill;
}

}  // namespace entry
