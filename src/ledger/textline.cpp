#include "ledger/textline.h"

#include "document/fieldkinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "document/calendar.h"
#include "document/columnline.h"
#include "document/neverwritten.h"
#include "document/cxm.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"
#include "platform/platform.h"

namespace CXM {
namespace {

constexpr int kCommentWidth = 50;
constexpr int kShrunkenCommentWidth = 23;
constexpr int kPaymentWidth = 10;
constexpr int kAccountNameWidth = 21;
constexpr int kMoneyWidth = 14;
constexpr int kMoneyTextLimit = 12;
// A gross amount may be the sum of three: "-2,999,999.97".
constexpr int kGrossMoneyTextLimit = 13;
constexpr const char* kMonthFull = "the month already holds 1000 entries";

// v in at least `digits` digits, with leading zeros ("%0*lld": the sign
// counts among them, "-05").
std::string zeropadded(int64_t v, int digits) {
  const uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  std::string text = std::to_string(magnitude);
  const size_t width = size_t(std::max(digits, 0)) - (v < 0 && digits > 0 ? 1 : 0);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return v < 0 ? "-" + text : text;
}

std::vector<std::string_view> splittabs(std::string_view s, size_t count) {
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    size_t tab = s.find('\t');
    if (tab == std::string_view::npos) break;
    fields.push_back(s.substr(0, tab));
    s.remove_prefix(tab + 1);
  }
  // The last field ends at the next tab: anything after it is ignored.
  fields.push_back(s.substr(0, s.find('\t')));
  fields.resize(count);  // missing fields are empty
  return fields;
}

// A field's text as a refusal quotes it: at most 24 characters.
std::string quoted(std::string_view field) {
  return "\"" + shrinkcommentto(std::string(field), 24) + "\"";
}

// A day or account field read whole (blanks around it, digits, an optional
// sign and decimals, which are cut): nothing when it is no such number.
std::optional<int64_t> wholenumber(std::string_view field) {
  const AmountReading a = readamounttext(field, Grouping::None);
  if (a.form != AmountReading::Number || !(a.value > -1e9 && a.value < 1e9)) return std::nullopt;
  return int64_t(std::trunc(a.value));
}

// A money field of an import line, named `what`: at most `width`
// characters, one whole amount (with no comma but the thousands separators
// getfps writes; decimals past the cents rounded), within
// -limit .. limit cents; an empty or blank field is 0.  Its cents, or why
// it is refused: in the reader's words for a text that is no amount
// ("1.049,95" is written with a point, "1 049.95" holds a no-break space)
// or that may be read two ways ("1.200", CXM::readstwoways), by the bounds
// for one that is.
struct Money {
  std::optional<int64_t> cents;
  std::string why;
};
Money readmoney(std::string_view what, std::string_view field, int64_t width, int64_t limit) {
  const std::string bounds =
      std::string(what) + " " + quoted(field) + " is not an amount from " + getfps(-limit) + " to " + getfps(limit);
  if (textlength(field) > width) return {std::nullopt, bounds};
  if (field.find_first_not_of(" \t") == std::string_view::npos) return {0, {}};
  const AmountReading a = readamounttext(field);
  // A figure with two readings a thousand times apart ("1.200"; "1,234"
  // where the comma is the user's decimal mark) is told, never read as either.
  if (a.form != AmountReading::Number || readstwoways(field)) {
    // No amount at all: why, in the words of the one reader of typed figures.
    const Figure figure = readfigure(FieldKind::Amount, field);
    return {std::nullopt, figure.read ? bounds : std::string(what) + " " + figure.sign};
  }
  // More decimals than cents are rounded, as the file's amounts always were.
  if (!(std::fabs(a.value) < 1e12)) return {std::nullopt, bounds};
  const int64_t cents = dollartopennies(a.value);
  if (cents < -limit || cents > limit) return {std::nullopt, bounds};
  return {cents, {}};
}

ImportedLine refused(std::string why) {
  platform::beep();
  return {false, std::move(why)};
}

// The texts and figures of one entry's fixed-width line.
struct EntryTexts {
  std::string day, comment, payment, account, name;
  int64_t amount = 0, tax1 = 0, tax2 = 0;
};

// The fixed-width line of an entry, each column noted where it begins when
// `l` notes them: the headings are the list's, "XXX" and "YYY" standing for
// the tax names.
void layentryline(ColumnLine& l, const EntryTexts& e, bool shrunken) {
  l.column("DAY").after(e.day, 2);
  l.column(shrunken ? "COMMENT(SHRUNKEN)" : "COMMENT/DESCRIPTION").blanks(2);
  if (shrunken) l.after(shrinkcommentto(padwithspacesafter(e.comment, kCommentWidth), kShrunkenCommentWidth),
                        kShrunkenCommentWidth);
  else l.after(e.comment, kCommentWidth);
  l.column("PAYMENTTYPE").blanks(2).before(e.payment, kPaymentWidth);
  l.column("ACCOUNT#/TYPE/NAME").blanks(2).put(e.account).blanks(2).after(e.name, kAccountNameWidth);
  l.column("AMOUNT").blanks(2).before(getfps(e.amount), kMoneyWidth);
  l.column("XXX:T1").blanks(2).before(getfps(e.tax1), kMoneyWidth);
  l.column("YYY:T2").blanks(2).before(getfps(e.tax2), kMoneyWidth);
}

}  // namespace

std::string getstufftextline(const vz::BigDataFork& df, int64_t month, int64_t i, bool tabbed,
                             bool typesuffix, bool shrunken) {
  const vz::ONEENTRY e = df.stuff(getstuffindex(month, i));
  const int64_t account = e.theaccount();
  EntryTexts t;
  t.day = zeropadded(e.theday(), 2);
  t.account = zeropadded(account, 3);
  if (typesuffix) t.account += isexpenseaccount(account) ? "-E" : "-I";
  // A damaged document may carry an account number outside the 108 slots:
  // such an entry shows with no account name.  A stored text may hold a
  // line break or tab (a document made elsewhere): the line shows a blank
  // there, so that it stays one line with its columns in place.
  t.name = isaccountslot(account) ? oneline(domydef(df.acctnames(account))) : "";
  t.amount = e.theamount();
  if (writesgrossamounts(df)) t.amount += int64_t(e.thetax1amount()) + int64_t(e.thetax2amount());
  t.tax1 = e.thetax1amount();
  t.tax2 = e.thetax2amount();
  t.comment = oneline(domydef(e.thecomment()));
  t.payment = oneline(domydef(e.checknum()));
  if (!tabbed) {
    ColumnLine line;
    layentryline(line, t, shrunken);
    return line.take();
  }
  // Texts as stored, an empty comment or payment type as one blank.
  std::string line = t.day;
  line.reserve(160);
  for (const std::string& field : {t.comment.empty() ? std::string(" ") : t.comment,
                                   t.payment.empty() ? std::string(" ") : t.payment, t.account, t.name,
                                   getfps(t.amount), getfps(t.tax1), getfps(t.tax2)})
    (line += '\t') += field;
  return line;
}

std::string taxcolumnheading(const vz::BigDataFork& df, const char* heading) {
  std::string s = embedtaxnames(df, heading);
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  return s;
}

platform::ListColumns textlinecolumns(const vz::BigDataFork& df, bool shrunken) {
  ColumnLine line(true);
  layentryline(line, {"00", "", "", "000-E", "", 0, 0, 0}, shrunken);
  platform::ListColumns columns = line.columns();
  for (platform::ListColumn& c : columns) c.heading = taxcolumnheading(df, c.heading.c_str());
  return columns;
}

bool writesgrossamounts(const vz::BigDataFork& df) { return df.showgross() == 1; }

ImportedLine importline(std::string_view s, bool gross) {
  if (period < 1 || period > 12) return refused("no month is shown");
  const auto f = splittabs(s, 8);

  // The day and the account are read whole, as the amounts are: "5/12/2021"
  // is no day and "016abc" no account.
  const std::optional<int64_t> dayvalue = wholenumber(f[0]);
  if (!dayvalue || *dayvalue < 1 || *dayvalue > 31)
    return refused("the day " + quoted(f[0]) + " is not a day from 1 to 31");
  int64_t day = *dayvalue;
  if (!isdayvalid(period, day)) day = getnumdaysinperiod(period);

  // A text the document cannot hold is refused, never stored with '?'.  The
  // comment and the payment type are read in one pass with a tab between
  // them: the tab ends any sequence the comment leaves unfinished, so the
  // halves of two malformed sequences never join into one character.
  if (const std::string lacking = unstorablecharacters(std::string(f[1]) + '\t' + std::string(f[2]));
      !lacking.empty())
    return refused("it holds " + namecharacters(lacking) + ", which a Vazoduzaz Ave document cannot hold");

  // The texts as their fields store them, measured so: a line break becomes
  // a blank and another control character is left out, as for every text
  // the document takes in; a text longer than its field is refused.
  const std::string comment = vz::bytes::oneline(domyencoding(f[1]));
  if (comment.size() > size_t(kCommentWidth)) return refused("the comment is longer than 50 characters");
  const std::string payment = vz::bytes::oneline(domyencoding(f[2]));
  if (payment.size() > size_t(kPaymentWidth))
    return refused("the payment type is longer than 10 characters");

  const std::optional<int64_t> account = wholenumber(f[3]);
  if (!account || !isaccountslot(*account) || !isaccount(*account))
    return refused("the account " + quoted(f[3]) + " is not the number of an account for entries");
  // Entries are imported into named accounts only.
  if (mydf.acctnames(*account).empty())
    return refused("account " + zeropadded(*account, 3) + " has no name in this document");

  // A gross file's amount column holds the amount and both taxes: the
  // entry's amount is what is left once the taxes are taken off.
  const int64_t widest = gross ? kGrossMoneyTextLimit : kMoneyTextLimit;
  const int64_t mostgross = gross ? 3 * kLargestEntryAmount : kLargestEntryAmount;
  const Money amount = readmoney("the amount", f[5], widest, mostgross);
  if (!amount.cents) return refused(amount.why);
  const Money tax1 = readmoney("the tax 1 amount", f[6], kMoneyTextLimit, kLargestEntryAmount);
  if (!tax1.cents) return refused(tax1.why);
  const Money tax2 = readmoney("the tax 2 amount", f[7], kMoneyTextLimit, kLargestEntryAmount);
  if (!tax2.cents) return refused(tax2.why);
  const int64_t net = gross ? *amount.cents - *tax1.cents - *tax2.cents : *amount.cents;
  if (net < -kLargestEntryAmount || net > kLargestEntryAmount)
    return refused("the amount less its taxes is not within " + getfps(-kLargestEntryAmount) + " to " +
                   getfps(kLargestEntryAmount));

  if (!monthhasroom(numentries)) return {false, kMonthFull};  // no beep

  auto e = mydf.stuff(getstuffindex(period, numentries));
  e.settheday(day);
  e.setthetype(isexpenseaccount(*account) ? 1 : 2);
  e.setthecomment(comment);
  e.setchecknum(payment);
  e.settheaccount(*account);
  e.settheamount(net);
  e.setthetax1amount(*tax1.cents);
  e.setthetax2amount(*tax2.cents);
  ++numentries;
  return {true, {}};
}

}  // namespace CXM
