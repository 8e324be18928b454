#include "ledger/textline.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "document/calendar.h"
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
constexpr double kMoneyLimit = double(kLargestEntryAmount) / 100;

std::string zeropadded(int64_t v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digits, static_cast<long long>(v));
  return buf;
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

// A money field of an import line: at most 12 characters, one whole amount
// (with no comma but the thousands separators getfps writes; the empty text
// 0), within -999,999.99 .. 999,999.99.  False when refused.
bool readmoney(std::string_view field, int64_t& cents) {
  if (textlength(field) > kMoneyTextLimit) return false;
  const AmountReading a = readamounttext(field);
  if (!a.read() || a.value < -kMoneyLimit || a.value > kMoneyLimit) return false;
  cents = dollartopennies(a.value);
  return true;
}

bool refuse() {
  platform::beep();
  return false;
}

}  // namespace

std::string getstufftextline(const vz::BigDataFork& df, int64_t month, int64_t i, bool tabbed,
                             bool typesuffix, bool shrunken) {
  const vz::ONEENTRY e = df.stuff(getstuffindex(month, i));
  const int64_t account = e.theaccount();
  std::string accounttext = zeropadded(account, 3);
  if (typesuffix) accounttext += isexpenseaccount(account) ? "-E" : "-I";
  // A damaged document may carry an account number outside the 108 slots:
  // such an entry shows with no account name.  A stored text may hold a
  // line break or tab (a document made elsewhere): the line shows a blank
  // there, so that it stays one line with its columns in place.
  const std::string name = isaccountslot(account) ? oneline(domydef(df.acctnames(account))) : "";
  int64_t amount = e.theamount();
  if (df.showgross() == 1) amount += int64_t(e.thetax1amount()) + int64_t(e.thetax2amount());

  std::string comment = oneline(domydef(e.thecomment()));
  std::string payment = oneline(domydef(e.checknum()));
  std::vector<std::string> columns;
  columns.reserve(8);
  columns.push_back(zeropadded(e.theday(), 2));
  if (tabbed) {
    columns.push_back(comment.empty() ? " " : comment);
    columns.push_back(payment.empty() ? " " : payment);
    columns.push_back(accounttext);
    columns.push_back(name);
    columns.push_back(getfps(amount));
    columns.push_back(getfps(e.thetax1amount()));
    columns.push_back(getfps(e.thetax2amount()));
  } else {
    comment = padwithspacesafter(std::move(comment), kCommentWidth);
    if (shrunken) comment = shrinkcommentto(std::move(comment), kShrunkenCommentWidth);
    columns.push_back(std::move(comment));
    columns.push_back(padwithspacesbefore(std::move(payment), kPaymentWidth));
    columns.push_back(accounttext);
    columns.push_back(padwithspacesafter(name, kAccountNameWidth));
    columns.push_back(getfpss(amount, kMoneyWidth));
    columns.push_back(getfpss(e.thetax1amount(), kMoneyWidth));
    columns.push_back(getfpss(e.thetax2amount(), kMoneyWidth));
  }
  const std::string_view separator = tabbed ? "\t" : "  ";
  std::string line;
  line.reserve(160);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (c) line += separator;
    line += columns[c];
  }
  return line;
}

bool handleimportedline(std::string_view s) {
  if (period < 1 || period > 12) return refuse();
  const auto f = splittabs(s, 8);

  // The day and the account are the numbers their fields begin with: the
  // program's own lists write an account as "016-E", and a number read here
  // is checked against the month's days and the named accounts, so a wrong
  // one is refused rather than stored short as an amount would be.
  const double dayvalue = std::trunc(leadingnumber(f[0]));
  if (dayvalue < 1 || dayvalue > 31) return refuse();
  int64_t day = int64_t(dayvalue);
  if (!isdayvalid(period, day)) day = getnumdaysinperiod(period);

  // The texts as their fields store them, measured so: a line break becomes
  // a blank and another control character is left out, as for every text
  // the document takes in; a text longer than its field is refused.
  const std::string comment = vz::bytes::oneline(domyencoding(f[1]));
  if (comment.size() > size_t(kCommentWidth)) return refuse();
  const std::string payment = vz::bytes::oneline(domyencoding(f[2]));
  if (payment.size() > size_t(kPaymentWidth)) return refuse();

  const double accountvalue = std::trunc(leadingnumber(f[3]));
  if (accountvalue < 0 || accountvalue >= double(kAccountSlots)) return refuse();
  const int64_t account = int64_t(accountvalue);
  if (!isaccount(account)) return refuse();
  // Entries are imported into named accounts only.
  if (mydf.acctnames(account).empty()) return refuse();

  int64_t amount = 0, tax1 = 0, tax2 = 0;
  if (!readmoney(f[5], amount) || !readmoney(f[6], tax1) || !readmoney(f[7], tax2)) return refuse();

  if (!monthhasroom(numentries)) return false;  // a full month: no beep

  auto e = mydf.stuff(getstuffindex(period, numentries));
  e.settheday(day);
  e.setthetype(isexpenseaccount(account) ? 1 : 2);
  e.setthecomment(comment);
  e.setchecknum(payment);
  e.settheaccount(account);
  e.settheamount(amount);
  e.setthetax1amount(tax1);
  e.setthetax2amount(tax2);
  ++numentries;
  return true;
}

bool isamountstrok(std::string_view s) {
  int points = 0, minuses = 0, decimals = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.') {
      ++points;
    } else if (c == '-') {
      ++minuses;
      if (i != 0) return false;
    } else if (c >= '0' && c <= '9') {
      if (points > 0) ++decimals;
    } else {
      return false;
    }
  }
  return points <= 1 && minuses <= 1 && decimals <= 2;
}

}  // namespace CXM
