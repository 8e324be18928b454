// The month text file read back: every entry the program writes comes back
// with the fields the file carries, whatever the document's texts hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "document/textmoney.h"
#include "ledger/monthfile.h"
#include "support/ledger_fixture.h"

namespace {

class MonthFile : public fixtures::LedgerTest {};

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
  return lines;
}

TEST_F(MonthFile, ExportedMonthImportsBackWhateverItsTextsHold) {
  struct Case {
    std::string comment, payment;  // as stored (Mac Roman bytes)
    std::string readcomment, readpayment;  // as stored after the import
  };
  const std::string half(24, 'x');
  const std::vector<Case> cases = {
      {"Printer\nink", "Cash\r", "Printer ink", "Cash "},
      {"a\r\nb\n\rc", "\tCheck\t", "a b  c", " Check "},
      {"\v\f\x1c\x1d\x1e", "\n", "     ", " "},  // every line break a Mac Roman text can hold
      {half + "\r\n" + half, "12345\r\n789", half + " " + half, "12345 789"},  // 50 stored, 49 read
      {"\"Quoted\", with, commas; 'and' \\ |", "\"a\",'b',c", "", ""},
      {"Caf\x8E cr\x8Fme br\x9A\xA7" "e \xDB 5 \xA5 \xCA \xD0", "\x83t\x8E \xDB", "", ""},
      {CXM::domyencoding("\u65e5\u672c \u2603 \u2260"), "", "?? ? \xAD", " "},  // no Mac Roman form: '?'
      {std::string(50, '\xA5'), std::string(10, '\x8E'), "", ""},  // the widths, two bytes each in UTF-8
      {std::string(50, 'w'), std::string(10, 'p'), "", ""},
      {"  leading and trailing  ", " p ", "", ""},
      {"", "", " ", " "},  // an empty text travels as one blank
      {" ", " ", "", ""},
      {"\x01\x7f controls that break no line", "\x1f", "", ""},
      {"706", "00", "", ""},
  };
  // Each entry in another account, day and amount; the account names hold
  // a tab and a line break of their own, which must not shift the columns.
  CXM::mydf.setacctnames(16, "Office\tSupplies");
  CXM::mydf.setacctnames(81, "Other\nincome");
  const int64_t accounts[] = {16, 81, 54, 68, 1, 50};
  for (int64_t account : accounts)
    if (CXM::mydf.acctnames(account).empty()) CXM::mydf.setacctnames(account, "Named");
  const int64_t amounts[] = {99999999, -99999999, 0, 1, -5, 123456};
  for (size_t k = 0; k < cases.size(); ++k) {
    addentry(1, {.day = int64_t(k % 31) + 1, .account = accounts[k % 6], .amount = amounts[k % 6],
                 .tax1 = int64_t(k) * 7, .tax2 = -int64_t(k), .comment = cases[k].comment,
                 .payment = cases[k].payment});
  }

  const std::string text = CXM::monthexporttext();
  const std::vector<std::string> lines = linesof(text);
  ASSERT_EQ(lines.size(), cases.size() + 1) << "one line per entry under the header:\n" << text;
  for (const std::string& l : lines)
    EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), l == "706" ? 0 : 7) << l;

  CXM::period = 2;
  CXM::numentries = 0;
  const CXM::MonthImport taken = CXM::importmonthtext(text, false);
  EXPECT_TRUE(taken.formatok);
  EXPECT_EQ(taken.refusedline, 0);
  ASSERT_EQ(taken.imported, int64_t(cases.size()));
  EXPECT_EQ(platform.dialogs.beeps, 0);
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    const vz::ONEENTRY a = entry(1, int64_t(k)), b = entry(2, int64_t(k));
    EXPECT_EQ(b.thecomment(), c.readcomment.empty() ? c.comment : c.readcomment);
    EXPECT_EQ(b.checknum(), c.readpayment.empty() ? c.payment : c.readpayment);
    EXPECT_EQ(b.theday(), a.theday());
    EXPECT_EQ(b.thetype(), a.thetype());
    EXPECT_EQ(b.theaccount(), a.theaccount());
    EXPECT_EQ(b.theamount(), a.theamount());
    EXPECT_EQ(b.thetax1amount(), a.thetax1amount());
    EXPECT_EQ(b.thetax2amount(), a.thetax2amount());
  }
  // Read back and written again, the file is the same.
  EXPECT_EQ(CXM::monthexporttext(), text);
}

}  // namespace
