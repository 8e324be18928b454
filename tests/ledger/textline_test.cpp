#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/textmoney.h"
#include "ledger/monthfile.h"
#include "ledger/textline.h"
#include "support/ledger_fixture.h"
#include "support/raw_text.h"
#include "support/text_lines.h"
#include "document/numbers.h"
#include "ledger/book_state.h"

using fixtures::Entry;

namespace {

class TextLine : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::mydf.setthetax1name("TAX");
    CXM::mydf.setthetax2name("TAX");
  }
  // The worked example: day 5, "Paper and toner", VISA, account 16.
  static int64_t paper() {
    return addentry(1, {.day = 5, .account = 16, .amount = 12345, .tax1 = 988, .tax2 = 0,
                        .comment = "Paper and toner", .payment = "VISA"});
  }
  static std::string line(int64_t i, bool tabbed, bool suffix, bool shrunken, int64_t month = 1) {
    return CXM::getstufftextline(CXM::mydf, month, i, tabbed, suffix, shrunken);
  }
};

TEST_F(TextLine, WorkedExampleInEveryForm) {
  const int64_t i = paper();
  EXPECT_EQ(line(i, false, true, false),
            "05  Paper and toner                                           VISA  016-E  Office Supplies  "
            "              123.45            9.88            0.00");
  EXPECT_EQ(line(i, false, true, true),
            "05  Paper and toner      ..        VISA  016-E  Office Supplies                123.45       "
            "     9.88            0.00");
  EXPECT_EQ(line(i, true, false, false), "05\tPaper and toner\tVISA\t016\tOffice Supplies\t123.45\t9.88\t0.00");
  EXPECT_EQ(line(i, true, false, true), line(i, true, false, false));  // shrunken: fixed width only

  CXM::mydf.wbytes()[31] = 2;  // only 1 shows gross amounts
  EXPECT_EQ(line(i, true, false, false), "05\tPaper and toner\tVISA\t016\tOffice Supplies\t123.45\t9.88\t0.00");
  CXM::mydf.setshowgross(true);
  EXPECT_EQ(line(i, true, false, false), "05\tPaper and toner\tVISA\t016\tOffice Supplies\t133.33\t9.88\t0.00");
  EXPECT_NE(line(i, false, true, false).find("  133.33            9.88"), std::string::npos);
  // Both taxes count in the gross amount.
  const int64_t j = addentry(1, {.day = 6, .amount = 1000, .tax1 = 100, .tax2 = 200, .comment = "Gross"});
  EXPECT_NE(line(j, true, false, false).find("\t13.00\t1.00\t2.00"), std::string::npos)
      << line(j, true, false, false);
}

TEST_F(TextLine, ColumnsKeepTheirWidths) {
  const std::vector<Entry> entries = {
      {.day = 31, .account = 68, .amount = -2147483647, .tax1 = 2147483647, .tax2 = -1,
       .comment = std::string(50, 'x'), .payment = std::string(10, 'p')},
      {.day = 1, .account = 90, .comment = "Caf\x8E cr\x8Fme", .payment = "\x83t\x8E"},  // Mac Roman accents
      {.day = 9, .account = 27},  // an unnamed account, empty texts
      // Line breaks and tabs stored by another program: the list's row shows
      // them as blanks, with every column in its place.
      {.day = 2, .account = 16, .amount = 250, .comment = "Ink\r\nand\npaper\t", .payment = "\tCash\r"},
  };
  for (const auto& e : entries) {
    const int64_t i = addentry(1, e);
    EXPECT_EQ(line(i, false, true, true).find_first_of("\r\n\t"), std::string::npos) << i;
    EXPECT_EQ(CXM::textlength(line(i, false, true, false)), 144) << i;
    EXPECT_EQ(CXM::textlength(line(i, false, true, true)), 117) << i;
    EXPECT_EQ(CXM::textlength(line(i, false, false, false)), 142) << i;
    EXPECT_EQ(CXM::textlength(line(i, false, false, true)), 115) << i;
  }
  EXPECT_TRUE(line(1, true, true, false).starts_with("01\tCafé crème\tÉté\t090-I\t\t0.00")) << line(1, true, true, false);
  EXPECT_EQ(line(2, true, false, false), "09\t \t \t027\t\t0.00\t0.00\t0.00");
  const std::string empty = line(2, false, true, true);
  EXPECT_EQ(empty.substr(4, 23), std::string(21, ' ') + "..");
  EXPECT_EQ(line(2, false, true, false).substr(4, 50), std::string(50, ' '));
  EXPECT_EQ(line(3, false, true, true),
            "02  Ink and paper        ..       Cash   016-E  Office Supplies                  2.50       "
            "     0.00            0.00");
}

TEST_F(TextLine, AccountSuffixByKind) {
  addentry(1, {.account = 68});
  addentry(1, {.account = 54});
  addentry(1, {.account = 0, .type = 1});  // no account: not an expense
  EXPECT_EQ(line(0, true, true, false).substr(7, 5), "068-I");
  EXPECT_EQ(line(0, true, false, false).substr(7, 4), "068\t");
  EXPECT_EQ(line(1, true, true, false).substr(7, 5), "054-E");
  EXPECT_EQ(line(2, true, true, false).substr(7, 5), "000-I");
}

TEST_F(TextLine, AccountOutsideTheSlotsShowsWithoutAName) {
  addentry(1, {.account = 500, .type = 1});
  EXPECT_EQ(line(0, true, true, false), "01\t \t \t500-I\t\t0.00\t0.00\t0.00");
  EXPECT_EQ(CXM::textlength(line(0, false, true, false)), 144);
}

class Import : public TextLine {
 protected:
  bool import(const std::string& s) { return CXM::importline(s, false).taken; }
  // What the file carries of an entry besides its texts.
  static void expectsamefigures(const vz::ONEENTRY& a, const vz::ONEENTRY& b) {
    EXPECT_EQ(b.theday(), a.theday());
    EXPECT_EQ(b.thetype(), a.thetype());
    EXPECT_EQ(b.theaccount(), a.theaccount());
    EXPECT_EQ(b.theamount(), a.theamount());
    EXPECT_EQ(b.thetax1amount(), a.thetax1amount());
    EXPECT_EQ(b.thetax2amount(), a.thetax2amount());
  }
  static std::string row(const std::string& day, const std::string& comment, const std::string& payment,
                         const std::string& account, const std::string& amount, const std::string& tax1 = "0.00",
                         const std::string& tax2 = "0.00") {
    return day + "\t" + comment + "\t" + payment + "\t" + account + "\tName\t" + amount + "\t" + tax1 + "\t" + tax2;
  }
};

TEST_F(Import, AcceptedLinesBecomeEntries) {
  ASSERT_TRUE(import(row("05", "Paper and toner", "VISA", "016", "1,234.56", "9.88", "-0.05")));
  ASSERT_TRUE(import(row("7", "Sale", " ", "68", "")));
  ASSERT_EQ(CXM::numentries, 2);
  const auto e = entry(1, 0);
  EXPECT_EQ(e.theday(), 5);
  EXPECT_EQ(e.thetype(), 1);
  EXPECT_EQ(e.thecomment(), "Paper and toner");
  EXPECT_EQ(e.checknum(), "VISA");
  EXPECT_EQ(e.theaccount(), 16);
  EXPECT_EQ(e.theamount(), 123456);
  EXPECT_EQ(e.thetax1amount(), 988);
  EXPECT_EQ(e.thetax2amount(), -5);
  EXPECT_FALSE(e.thecheckmark());
  const auto f = entry(1, 1);
  EXPECT_EQ(f.thetype(), 2);
  EXPECT_EQ(f.checknum(), " ");  // taken as it stands
  EXPECT_EQ(f.theamount(), 0);
  EXPECT_EQ(platform.dialogs.beeps, 0);

  // The type follows the account: the second block of expense accounts
  // (54 to 63) is expense, the second block of income accounts (81 to 90) income.
  for (auto [account, type] : {std::pair{54, 1}, {63, 1}, {81, 2}, {90, 2}}) {
    CXM::mydf.setacctnames(account, "Named " + std::to_string(account));
    ASSERT_TRUE(import(row("8", "c", "p", std::to_string(account), "1.00"))) << account;
    EXPECT_EQ(entry(1, CXM::numentries - 1).thetype(), type) << account;
  }
}

TEST_F(Import, RefusedLinesBeepAndChangeNothing) {
  const std::vector<std::string> refused = {
      row("0", "c", "p", "16", "1.00"),
      row("32", "c", "p", "16", "1.00"),
      row("x", "c", "p", "16", "1.00"),
      row("5", std::string(51, 'c'), "p", "16", "1.00"),
      row("5", "c", std::string(11, 'p'), "16", "1.00"),
      row("5", "c", "p", "0", "1.00"),
      row("5", "c", "p", "51", "1.00"),
      row("5", "c", "p", "108", "1.00"),
      row("5", "c", "p", "27", "1.00"),  // a valid account with no name
      row("5", "c", "p", "16", "1,000,000.00"),
      row("5", "c", "p", "16", "-1,000,000.00"),
      row("5", "c", "p", "16", "1.00", "1000000"),
      row("5", "c", "p", "16", "1.00", "0", "-999,999.995"),
      row("5", "c", "p", "16", "0000000001.00"),  // 13 characters, though within the range
      row("5", "c", "p", "16", "12,50"),  // a decimal comma: never as 1,250.00
      row("5", "c", "p", "16", "1.00", "1.000,00"),
      row("5", "c", "p", "16", "1.00", "0", "0,50"),
      // An amount in another program's form, never cut to its leading number.
      row("5", "c", "p", "16", "12.50abc"),
      row("5", "c", "p", "16", "$12.50"),
      row("5", "c", "p", "16", "1 000.00"),
      row("5", "c", "p", "16", "(12.50)"),
      row("5", "c", "p", "16", "1.00", "1e3"),
      row("5", "c", "p", "16", "1.00", "0", "12.50-"),
      "",
  };
  for (const auto& s : refused) {
    const int beeps = platform.dialogs.beeps;
    EXPECT_FALSE(import(s)) << s;
    EXPECT_EQ(platform.dialogs.beeps, beeps + 1) << s;
  }
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_EQ(entry(1, 0).thetype(), 0);
}

TEST_F(Import, LimitsThatPass) {
  const std::vector<std::string> accepted = {
      row("5", std::string(50, 'c'), std::string(10, 'p'), "16", "999,999.99", "-999,999.99", "0"),
      row("5", "Caf\xC3\xA9" + std::string(46, 'c'), "p", "16.9", "1"),  // 50 characters, one of them two bytes
      row("31", "c", "p", "81", "1") + "\textra\tfields",
      "12\tc\tp\t16",  // missing money fields are 0
      row("5", "c", "p", "16", "000000001.00"),  // 12 characters
  };
  for (const auto& s : accepted) EXPECT_TRUE(import(s)) << s;
  EXPECT_EQ(entry(1, 0).theamount(), 99999999);
  EXPECT_EQ(entry(1, 0).thetax1amount(), -99999999);
  EXPECT_EQ(entry(1, 1).thecomment(), "Caf\x8E" + std::string(46, 'c'));
  EXPECT_EQ(entry(1, 1).theaccount(), 16);
}

TEST_F(Import, DayClampedToTheMonth) {
  CXM::mydf.setfiscalyear(2024);
  struct Case {
    int64_t month;
    std::string day;
    int64_t stored;
  };
  const std::vector<Case> cases = {{4, "31", 30}, {2, "30", 29}, {2, "29", 29}, {1, "31", 31}, {4, "15", 15}};
  for (const auto& c : cases) {
    CXM::period = c.month;
    CXM::numentries = CXM::numentriesinperiod(c.month);
    ASSERT_TRUE(import(row(c.day, "c", "p", "16", "1"))) << c.month << " " << c.day;
    EXPECT_EQ(entry(c.month, CXM::numentries - 1).theday(), c.stored) << c.month << " " << c.day;
  }
  CXM::mydf.setfiscalyear(2023);
  CXM::period = 2;
  CXM::numentries = CXM::numentriesinperiod(2);
  ASSERT_TRUE(import(row("31", "c", "p", "16", "1")));
  EXPECT_EQ(entry(2, CXM::numentries - 1).theday(), 28);
}

TEST_F(Import, FullMonthRefusesWithoutABeep) {
  for (int i = 0; i < 999; ++i) addentry(1, {.account = 16});
  EXPECT_TRUE(import(row("5", "c", "p", "16", "1")));
  EXPECT_EQ(CXM::numentries, 1000);
  EXPECT_FALSE(import(row("5", "c", "p", "16", "1")));
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_EQ(CXM::numentries, 1000);
}

TEST_F(Import, ExportedMonthImportsBackTheSameEntries) {
  addentry(1, {.day = 3, .account = 16, .amount = 12345, .tax1 = 988, .comment = "Paper", .payment = "VISA",
               .checked = true});
  addentry(1, {.day = 9, .account = 68, .amount = -500, .tax2 = 7});
  addentry(1, {.day = 28, .account = 81, .amount = 12345678, .comment = "Gr\x9A\xA7" "e"});
  std::vector<std::string> exported;
  for (int64_t i = 0; i < 3; ++i) exported.push_back(line(i, true, false, false));

  CXM::period = 2;
  CXM::numentries = 0;
  for (const auto& s : exported) ASSERT_TRUE(import(s)) << s;
  for (int64_t i = 0; i < 3; ++i) {
    auto a = entry(1, i), b = entry(2, i);
    expectsamefigures(a, b);
    EXPECT_FALSE(b.thecheckmark());
    EXPECT_EQ(b.thecomment(), a.thecomment().empty() ? " " : a.thecomment());
    EXPECT_EQ(b.checknum(), a.checknum().empty() ? " " : a.checknum());
  }

  // With show-gross on the amount column carries amount and both taxes.
  CXM::mydf.setshowgross(true);
  ASSERT_TRUE(import(line(0, true, false, false)));
  EXPECT_EQ(entry(2, 3).theamount(), 12345 + 988);
  EXPECT_EQ(entry(2, 3).thetax1amount(), 988);
}

// A file written by another program: every line break in a comment or
// payment type is stored as a blank, no other control character is stored,
// and the width is that of the text as stored.
TEST_F(Import, TextsAreStoredOnOneLineWithoutControlCharacters) {
  const std::string w49(49, 'w');
  const struct {
    std::string comment, payment;  // UTF-8, as the line holds them
    std::string stored, storedpayment;  // Mac Roman, as the entry holds them
  } cases[] = {
      {"Printer\rink", "Cash\r\n", "Printer ink", "Cash "},
      {"\vform\ffeed", "\x1c\x1d\x1e", " form feed", "   "},
      {"next\u0085line\u2028and\u2029para", "a\u2028b", "next line and para", "a b"},
      {"bell\x07 del\x7f esc\x1b c1\u0080\u009f", "\x01\x02", "bell del esc c1", ""},
      {w49 + "\u2028", "123456789\r", w49 + " ", "123456789 "},  // 50 and 10 characters
      {w49 + "w\x01\x02", "1234567890\x7f", w49 + "w", "1234567890"},  // controls take no room
      {"Caf\u00e9 \u00d6l", "\u20ac", "Caf\x8E \x85l", "\xDB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    ASSERT_TRUE(import(row("5", c.comment, c.payment, "16", "1.00")));
    const vz::ONEENTRY e = entry(1, CXM::numentries - 1);
    EXPECT_EQ(e.thecomment(), c.stored);
    EXPECT_EQ(e.checknum(), c.storedpayment);
  }
  // Longer than the field once on one line: refused, as a long text is.
  for (const auto& [comment, payment] :
       {std::pair{w49 + "\r\n" + "ww", std::string("p")}, {std::string("c"), "1234567890\vx"}}) {
    EXPECT_FALSE(import(row("5", comment, payment, "16", "1.00"))) << comment << payment;
  }
  EXPECT_EQ(CXM::numentries, int64_t(std::size(cases)));
}

TEST_F(Import, ExportedFileReadsBackWhateverTheTextsHold) {
  // Texts as typed, pasted or read from a file, every awkward character
  // among them, each stored by the rule every text takes.
  const std::string half(24, 'x');
  auto times = [](int n, const std::string& s) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
  };
  const std::vector<std::pair<std::string, std::string>> typed = {
      {"Printer\nink", "Cash\r"},
      {"a\r\nb\n\rc", "\tCheck\t"},
      {"\v\f\x1c\x1d\x1e", "\n"},
      {"a\u0085b\u2028c\u2029d", "\u2028"},
      {half + "\r\n" + half, "12345\r\n789"},
      {"\x01\x7f controls that break no line \u0080", "\x1f"},
      {"\"Quoted\", with, commas; 'and' \\ |", "\"a\",'b',c"},
      {"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u20ac 5 \u00a5 \u00a0 \u2013", "\u0192t\u00e9 \u20ac"},
      {"\u65e5\u672c \u2603 \u2260", ""},  // no Mac Roman form: '?'
      {times(50, "\u00a5"), times(10, "\u00e9")},  // the widths, two bytes a character in UTF-8
      {std::string(50, 'w'), std::string(10, 'p')},
      {"  leading and trailing  ", " p "},
      {"", ""},  // an empty text travels as one blank
      {" ", " "},
      {"706", "00"},
  };
  // Each entry in another account, day and amount.  Two account names were
  // left with a tab and a line break by another program: they must not shift
  // the columns.
  fixtures::puttextasitstands(CXM::mydf, vz::kDocumentLayout, "acctnames", "Office\tSupplies", 21, 16);
  fixtures::puttextasitstands(CXM::mydf, vz::kDocumentLayout, "acctnames", "Other\nincome", 21, 81);
  const int64_t accounts[] = {16, 81, 54, 68, 1, 50};
  for (int64_t account : accounts)
    if (CXM::mydf.acctnames(account).empty()) CXM::mydf.setacctnames(account, "Named");
  const int64_t amounts[] = {99999999, -99999999, 0, 1, -5, 123456};
  for (size_t k = 0; k < typed.size(); ++k) {
    addentry(1, {.day = int64_t(k % 31) + 1, .account = accounts[k % 6], .amount = amounts[k % 6],
                 .tax1 = int64_t(k) * 7, .tax2 = -int64_t(k), .comment = CXM::domyencoding(typed[k].first),
                 .payment = CXM::domyencoding(typed[k].second)});
  }

  // The whole month through its text file, as File > Export and Import
  // Monthly List write and read it: one line per entry, and every entry back.
  const std::string text = CXM::monthexporttext();
  const std::vector<std::string> lines = fixtures::linesof(text);
  ASSERT_EQ(lines.size(), typed.size() + 1) << "one line per entry under the header:\n" << text;
  for (const std::string& l : lines)
    EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), l == "706" ? 0 : 7) << l;

  CXM::period = 2;
  CXM::numentries = 0;
  const CXM::MonthImport taken = CXM::importmonthtext(text, false);
  EXPECT_TRUE(taken.formatok);
  EXPECT_TRUE(taken.refused.empty());
  ASSERT_EQ(taken.imported, int64_t(typed.size()));
  EXPECT_EQ(platform.dialogs.beeps, 0);
  for (size_t k = 0; k < typed.size(); ++k) {
    SCOPED_TRACE(k);
    const vz::ONEENTRY a = entry(1, int64_t(k)), b = entry(2, int64_t(k));
    EXPECT_EQ(b.thecomment(), a.thecomment().empty() ? " " : a.thecomment());
    EXPECT_EQ(b.checknum(), a.checknum().empty() ? " " : a.checknum());
    expectsamefigures(a, b);
  }
  EXPECT_EQ(entry(1, 1).thecomment(), "a b  c") << "stored by the rule";
  EXPECT_EQ(entry(1, 5).thecomment(), " controls that break no line ");
  // Read back and written again, the file is the same.
  EXPECT_EQ(CXM::monthexporttext(), text);
}

TEST_F(Import, TheImportCommandWritesTheMonthOrTakesItAllBack) {
  const std::string path = givefile();
  CXM::period = 2;
  CXM::numentries = 0;
  const CXM::MonthImport taken = CXM::importmonth("706\n01\tRent\t \t019\t\t10.00\t0.00\t0.00\n", false);
  EXPECT_EQ(taken.imported, 1);
  EXPECT_EQ(taken.saved, CXM::Result::Done);
  EXPECT_EQ(total(2, 19), 1000);
  EXPECT_TRUE(fakes::TempDir::read(path) == CXM::mydf.StringValue()) << "the month is written";

  // Totals too large for their field: every line taken back, nothing written.
  const vz::BigDataFork before = CXM::mydf;
  std::string text = "706\n";
  for (int i = 0; i < 30; ++i) text += "01\tRent\t \t019\t\t900000.00\t0.00\t0.00\n";
  EXPECT_EQ(CXM::importmonth(text, false).saved, CXM::Result::Refused);
  EXPECT_TRUE(CXM::mydf == before);
  EXPECT_EQ(CXM::numentries, 1);
  EXPECT_TRUE(fakes::TempDir::read(path) == before.StringValue());
}

// Every number field is read whole, whatever its digits: a day, an account
// or an amount with any character that is not part of one (a digit of
// another script too) refuses its line aloud, naming the field; it is never
// cut to its leading number nor stored as 0.00.
TEST_F(Import, NumbersAreReadWholeInEveryField) {
  enum Field { Day, Account, Amount, Tax1, Tax2 };
  const struct {
    Field field;
    std::string text;
    const char* named;  // what the refusal names; nullptr: the line is taken
    int64_t stored = 0;  // taken: the day, account or cents stored
  } cases[] = {
      {Day, "5/12/2021", "the day \"5/12/2021\""},
      {Day, "5th", "the day \"5th\""},
      {Day, "\u0661\u0662", "the day"},  // Arabic-Indic 12
      {Day, "\uff11\uff12", "the day"},  // full-width 12
      {Day, "5,0", "the day"},
      {Day, "1\u0662", "the day"},
      {Day, "", "the day \"\""},
      {Day, " 05 ", nullptr, 5},
      {Day, "5.9", nullptr, 5},
      {Account, "1,234.56", "the account \"1,234.56\""},
      {Account, "016abc", "the account \"016abc\""},
      {Account, "016-E", "the account"},
      {Account, "\u0661\u0666", "the account"},
      {Account, "\uff11\uff16", "the account"},
      {Account, "16 17", "the account"},
      {Account, "", "the account"},
      {Account, "+016", nullptr, 16},
      {Account, "16.0", nullptr, 16},
      {Amount, "\u0661\u0662\u0663", "the amount \"\u0661\u0662\u0663\""},
      {Amount, "\uff11\uff12.\uff10\uff10", "the amount"},
      {Amount, "1\u0662.00", "the amount"},
      {Amount, "12.5x", "the amount"},
      {Amount, "n/a", "the amount"},
      {Amount, "-", "the amount"},
      {Amount, "1.2.3", "the amount"},
      // A form the reader refuses is said in its words; a range only for a figure that reads.
      {Amount, "1.049,95", "the amount \"1.049,95\" is not taken: 1049.95 is written with a point"},
      {Amount, "1 200.00", "the amount \"1 200.00\" is not taken: 1200.00 is written without blanks"},
      {Amount, "1000000.00", "the amount \"1000000.00\" is not an amount from -999,999.99 to 999,999.99"},
      {Amount, " ", nullptr, 0},
      {Amount, "1,234.56", nullptr, 123456},
      {Amount, "-0.05", nullptr, -5},
      {Tax1, "\u0660.\u0665\u0660", "the tax 1 amount"},
      {Tax1, "\u00bd", "the tax 1 amount"},
      {Tax2, "\uff10", "the tax 2 amount"},
      {Tax2, "0.70", nullptr, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string f[8] = {"5", "c", "p", "016", "Name", "1.00", "0.00", "0.00"};
    f[c.field == Day ? 0 : c.field == Account ? 3 : c.field == Amount ? 5 : c.field == Tax1 ? 6 : 7] = c.text;
    std::string s = f[0];
    for (int k = 1; k < 8; ++k) s += "\t" + f[k];
    const int64_t before = CXM::numentries;
    const int beeps = platform.dialogs.beeps;
    const CXM::ImportedLine line = CXM::importline(s, false);
    if (c.named) {
      EXPECT_FALSE(line.taken);
      EXPECT_EQ(line.why.rfind(c.named, 0), 0u) << line.why;
      EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
      EXPECT_EQ(CXM::numentries, before);
      continue;
    }
    ASSERT_TRUE(line.taken) << line.why;
    const vz::ONEENTRY e = entry(1, CXM::numentries - 1);
    const int64_t stored = c.field == Day ? e.theday() : c.field == Account ? e.theaccount()
                         : c.field == Amount ? e.theamount() : c.field == Tax1 ? e.thetax1amount()
                                                                : e.thetax2amount();
    EXPECT_EQ(stored, c.stored);
  }
}

// The program's own export, show-gross on or off, imports back to the same
// entries: a gross file says so in its header, and its amounts lose their
// taxes again on the way in.
TEST_F(Import, OwnExportImportsBackGrossOrNet) {
  const fixtures::Entry entries[] = {
      {.day = 3, .account = 16, .amount = 1000, .tax1 = 50, .tax2 = 70, .comment = "Paper"},
      {.day = 9, .account = 68, .amount = -2500, .tax1 = -125, .payment = "Refund"},
      {.day = 12, .account = 19, .amount = 0, .tax2 = 33},
      {.day = 28, .account = 81, .amount = 99999999, .tax1 = 99999999, .tax2 = 99999999,
       .comment = "Tab\tand, commas; \"quotes\"", .payment = "a\tb"},
      {.day = 30, .account = 54, .amount = -99999999, .tax1 = -99999999, .tax2 = -99999999},
      {.day = 31, .account = 90, .amount = 99999999, .tax1 = -99999999, .tax2 = 1, .comment = "706"},
  };
  for (int64_t account : {54, 81, 90}) CXM::mydf.setacctnames(account, "Named");
  for (const auto& e : entries) addentry(1, e);

  for (const bool gross : {false, true}) {
    SCOPED_TRACE(gross ? "gross" : "net");
    CXM::mydf.setshowgross(gross);
    CXM::period = 1;
    CXM::numentries = CXM::numentriesinperiod(1);
    const std::string text = CXM::monthexporttext();
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_EQ(header, gross ? "706\tgross" : "706");
    EXPECT_EQ(CXM::leadingnumber(header), 706.0) << "every reader of the number takes the file";

    CXM::clearonemonthstuff(CXM::mydf, 3);
    CXM::period = 3;
    CXM::numentries = 0;
    const CXM::MonthImport taken = CXM::importmonthtext(text, false);
    EXPECT_EQ(taken.gross, gross);
    EXPECT_TRUE(taken.refused.empty()) << taken.refused[0].why;
    ASSERT_EQ(taken.imported, int64_t(std::size(entries)));
    for (int64_t i = 0; i < taken.imported; ++i) {
      SCOPED_TRACE(i);
      const vz::ONEENTRY a = entry(1, i), b = entry(3, i);
      expectsamefigures(a, b);
      EXPECT_EQ(b.thecomment(), a.thecomment().empty() ? " " : vz::bytes::oneline(a.thecomment()));
    }
  }
}

TEST_F(Import, TheHeaderSaysWhetherAmountsAreGross) {
  const struct {
    const char* header;
    bool formatok, gross;
  } cases[] = {
      {"706", true, false},        {"706\tgross", true, true},   {"706 GROSS ", true, true},
      {"706.0\tGross", true, true}, {"706 export", true, false}, {"706\tgrossly", true, false},
      {"gross", false, false},      {"705\tgross", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    CXM::clearonemonthstuff(CXM::mydf, 1);
    CXM::numentries = 0;
    const CXM::MonthImport taken =
        CXM::importmonthtext(std::string(c.header) + "\n01\tc\tp\t016\t\t11.20\t0.50\t0.70\n", false);
    EXPECT_EQ(taken.formatok, c.formatok);
    EXPECT_EQ(taken.gross, c.gross);
    if (c.formatok) {
      EXPECT_EQ(entry(1, 0).theamount(), c.gross ? 1000 : 1120);
    }
  }
  // A gross amount whose taxes leave more than an entry holds is refused.
  CXM::clearonemonthstuff(CXM::mydf, 1);
  CXM::numentries = 0;
  const CXM::MonthImport taken =
      CXM::importmonthtext("706\tgross\n01\tc\tp\t016\t\t1,500,000.00\t0.00\t-0.01\n", false);
  ASSERT_EQ(taken.refused.size(), 1u);
  EXPECT_EQ(taken.refused[0].why, "the amount less its taxes is not within -999,999.99 to 999,999.99");
  EXPECT_EQ(CXM::numentries, 0);
}

// The import's message names each line not taken, and why, and says which
// lines were taken when not all were.
TEST_F(Import, TheMessageNamesTheLinesTakenAndRefused) {
  const std::string good = "01\tRent\t \t019\t\t10.00\t0.00\t0.00";
  const std::string imported = " lines from the chosen file have been imported into the current month";
  const std::string help =
      " Please see the Vazoduzaz Ave Help Window for complete information on using the Import and "
      "Export commands.";
  const struct {
    std::string file, message;
  } cases[] = {
      {"706\n" + good + "\n" + good + "\n", "2" + imported + "."},
      {"706\n", ""},
      {"706\n" + good + "\n" + good + "\n05\tRent\t \t019\t\t1.049,95\t0.00\t0.00\n" + good + "\n" + good + "\n",
       "2" + imported + ": lines 2 to 3. Line 4 was not imported: the amount \"1.049,95\" is not taken: 1049.95 is "
       "written with a point. Lines 5 to 6 were not read."},
      {"706\n" + good + "\n016abc\tRent\n",
       "1" + imported + ": line 2. Line 3 was not imported: the day \"016abc\" is not a day from 1 to 31."},
      {"706\n01\tRent\t \t1,234.56\t\t10.00\t0.00\t0.00\n" + good + "\n",
       "No lines were imported. Line 2 was not imported: the account \"1,234.56\" is not the number of "
       "an account for entries. Line 3 was not read." + help},
      {"706\n" + good + "\n\n" + good + "\n" + good + "\n\n",
       "1" + imported + ": line 2. Line 3 is empty and ends the list. Lines 4 to 5 were not read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CXM::clearonemonthstuff(CXM::mydf, 1);
    CXM::numentries = 0;
    EXPECT_EQ(CXM::monthimportmessage(CXM::importmonthtext(c.file, false)), c.message);
  }
}

}  // namespace
