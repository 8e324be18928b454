#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core_fixture.h"
#include "document/records.h"
#include "document/textmoney.h"

using namespace CXM;

struct MoneyCase {
  int64_t cents;
  const char* text;
};

TEST(Money, FormatsWithGroupsAndTwoDecimals) {
  const MoneyCase cases[] = {
      {0, "0.00"},          {5, "0.05"},
      {-5, "-0.05"},        {-1, "-0.01"},
      {100, "1.00"},        {99999, "999.99"},
      {100000, "1,000.00"}, {123456, "1,234.56"},
      {-123456, "-1,234.56"}, {99999999, "999,999.99"},
      {2147483647, "21,474,836.47"}, {-2147483648LL, "-21,474,836.48"},
      {std::numeric_limits<int64_t>::min(), "-92,233,720,368,547,758.08"},
  };
  for (const auto& c : cases) EXPECT_EQ(getfps(c.cents), c.text) << c.cents;
}

TEST(Money, PaddedColumnsNeverCut) {
  EXPECT_EQ(getfpss(-123456, 14), "     -1,234.56");
  EXPECT_EQ(getfpss(-123456, 0), "-1,234.56");
  EXPECT_EQ(getfpss(-123456, 5), "-1,234.56");
  EXPECT_EQ(getfiss(0, 14), std::string(13, ' ') + "0");
  EXPECT_EQ(getfiss(-1234, 6), "-1,234");
  EXPECT_EQ(getfiss(1234567, 0), "1,234,567");
}

TEST(Money, DollarsToPenniesRoundsHalfAwayFromZero) {
  const struct {
    double dollars;
    int64_t cents;
  } cases[] = {
      {0.0, 0},      {0.004, 0},      {0.005, 1},      {-0.005, -1},   {12.345, 1235},
      {-19.995, -2000}, {-2.5, -250}, {1.005, 100},    {0.575, 57},    {999999.99, 99999999},
      {-999999.99, -99999999},        {std::nan(""), 0}, {1e300, std::numeric_limits<int64_t>::max()},
      {-1e300, std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(dollartopennies(c.dollars), c.cents) << c.dollars;
}

TEST(Columns, PadAndShrinkCountCharacters) {
  EXPECT_EQ(padwithspacesafter("abcde", 3), "abcde");
  EXPECT_EQ(padwithspacesafter("ab", 4), "ab  ");
  EXPECT_EQ(padwithspacesafter("ab", -1), "ab");
  EXPECT_EQ(padwithspacesbefore("", 3), "   ");
  EXPECT_EQ(padwithspacesbefore("é", 3), "  é");  // one character, two bytes
  EXPECT_EQ(shrinkcommentto("abcde", 5), "abcde");
  EXPECT_EQ(shrinkcommentto("abcdef", 5), "abc..");
  EXPECT_EQ(shrinkcommentto("ééééééé", 5), "ééé..");
  // The monthly list's shrunken comment: a comment filled to 50, cut to 23.
  EXPECT_EQ(shrinkcommentto(padwithspacesafter("Rent", 50), 23), "Rent                 ..");
}

TEST(TextTests, AllSpacesAndCheckAmounts) {
  EXPECT_FALSE(isallspaces(""));
  EXPECT_TRUE(isallspaces("   "));
  EXPECT_FALSE(isallspaces(" \t "));
  EXPECT_FALSE(isallspaces(" a"));
  for (const char* ok : {"", "12", "12.", ".5", "1234.50", "."}) EXPECT_TRUE(ischeckamountstrok(ok)) << ok;
  for (const char* bad : {"-5", "1,234", "1.234", "1.2.3", "12a", "0.123", ".."})
    EXPECT_FALSE(ischeckamountstrok(bad)) << bad;
}

// Apple's Mac Roman table, bytes 0x80 to 0xFF, row by row.
const char* const kAppleHighHalf =
    "ÄÅÇÉÑÖÜáàâäãåçéè"  // 80
    "êëíìîïñóòôöõúùûü"  // 90
    "†°¢£§•¶ß®©™´¨≠ÆØ"  // A0
    "∞±≤≥¥µ∂∑∏π∫ªºΩæø"  // B0
    "¿¡¬√ƒ≈∆«»…\u00A0ÀÃÕŒœ"  // C0
    "–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ"  // D0
    "‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ"  // E0
    "\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ"  // F0
;

TEST(MacRoman, AllHighBytesBothWays) {
  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high.push_back(char(b));
  EXPECT_EQ(domydef(high), kAppleHighHalf);
  EXPECT_EQ(domyencoding(kAppleHighHalf), high);
  // Byte by byte as well, so a wrong entry names its byte.
  std::string expected = kAppleHighHalf;
  size_t at = 0;
  for (int b = 0x80; b <= 0xFF; ++b) {
    std::string one = domydef(std::string(1, char(b)));
    EXPECT_EQ(one, expected.substr(at, one.size())) << std::hex << b;
    EXPECT_EQ(domyencoding(one), std::string(1, char(b))) << std::hex << b;
    at += one.size();
  }
  EXPECT_EQ(at, expected.size());
}

TEST(MacRoman, AsciiUnchangedOthersBecomeQuestionMarks) {
  std::string ascii;
  for (int b = 1; b < 0x80; ++b) ascii.push_back(char(b));
  EXPECT_EQ(domydef(ascii), ascii);
  EXPECT_EQ(domyencoding(ascii), ascii);
  EXPECT_EQ(domyencoding("Café ∆ \u2126 日本 😀"), "Caf\x8E \xC6 ? ?? ?");
  // Broken UTF-8: one '?' per bad byte, nothing lost around it.
  EXPECT_EQ(domyencoding("a\xFF" "b\xC3"), "a?b?");
  EXPECT_EQ(domyencoding("\xE2\x82"), "??");
}

TEST(MacRoman, AStoredTextReadsBackWithQuestionMarksForWhatItCannotHold) {
  EXPECT_EQ(asstored("\xE2\x82\xAC 5 \xE6\x97\xA5"), "\xE2\x82\xAC 5 ?");  // the euro is Mac Roman
}

class TaxNames : public CoreTest {};

TEST_F(TaxNames, FirstOccurrencesPaddedToThree) {
  mydf.setthetax1name("GS");
  mydf.setthetax2name("PST");
  EXPECT_EQ(embedtaxnames(mydf, "Amt XXX:T1 YYY:T2"), "Amt  GS:T1 PST:T2");
  EXPECT_EQ(embedtaxnames(mydf, "XXX XXX YYY YYY"), " GS XXX PST YYY");
  EXPECT_EQ(embedtaxnames(mydf, "nothing"), "nothing");
  // Both names are read before either replacement.
  mydf.setthetax1name("YYY");
  EXPECT_EQ(embedtaxnames(mydf, "XXX"), "PST");
}

TEST_F(TaxNames, TypedAccountNames) {
  mydf.setacctnames(54, "");
  mydf.setacctnames(1, domyencoding("Frais d'électricité et gaz"));
  mydf.setacctnames(70, "Other");
  mydf.setacctnames(81, "Gifts");
  EXPECT_EQ(gettypedaccountname(mydf, 1), "DE-Frais d'électricité e");  // cut at 21 bytes in the record
  EXPECT_EQ(gettypedaccountname(mydf, 54), "NE-");
  EXPECT_EQ(gettypedaccountname(mydf, 70), "TI-Other");
  EXPECT_EQ(gettypedaccountname(mydf, 81), "NI-Gifts");
  for (int64_t n : {0, 51, 107, 108, -1}) EXPECT_EQ(gettypedaccountname(mydf, n), "") << n;
}

TEST_F(TaxNames, YesNoCancelIsTrueOnlyForYes) {
  using A = platform::Dialogs::Answer;
  platform.dialogs.answers = {A::Yes, A::No, A::Cancel};
  EXPECT_TRUE(yesnocancel("Sure?"));
  EXPECT_FALSE(yesnocancel("Sure?"));
  EXPECT_FALSE(yesnocancel("Sure?"));
  EXPECT_EQ(platform.dialogs.questions.size(), 3u);
}

// The one rule for every text the document takes in, over every awkward
// character: the fields' own rule (oneline, what the user sees first), the
// record's one-line text fields (whatever the writer) and the month notes,
// which keep their lines.
TEST(TextGate, EveryLineBreakBecomesABlankAndNoOtherControlIsStored) {
  using namespace std::string_literals;
  const struct {
    std::string typed;   // UTF-8, as a field, a file or a paste gives it
    std::string line;    // oneline(typed), UTF-8
    std::string stored;  // Mac Roman bytes a one-line field stores
    std::string note;    // Mac Roman bytes a month's note stores
  } cases[] = {
      {"", "", "", ""},
      {"Printer ink", "Printer ink", "Printer ink", "Printer ink"},
      {"a\nb", "a b", "a b", "a\rb"},
      {"a\rb", "a b", "a b", "a\rb"},
      {"a\r\nb", "a b", "a b", "a\rb"},  // a Windows line end is one break
      {"a\n\rb", "a  b", "a  b", "a\r\rb"},  // but a line feed then a return are two
      {"a\tb\t", "a b ", "a b ", "a b "},
      {"\v\f\x1c\x1d\x1e", "     ", "     ", "\r\r\r\r\r"},
      {"a\u0085b\u2028c\u2029d", "a b c d", "a b c d", "a\rb\rc\rd"},
      {"a\x01" "b\x1f" "c\x7f" "d\x1b", "abcd", "abcd", "abcd"},  // other controls are left out
      {"a\0b"s, "ab", "ab", "ab"},
      {"a\u0080b\u009f" "c", "abc", "abc", "abc"},
      {"  lead and trail  ", "  lead and trail  ", "  lead and trail  ", "  lead and trail  "},
      {"caf\u00e9 \u20ac \u00d6 \u65e5", "caf\u00e9 \u20ac \u00d6 \u65e5", "caf\x8E \xDB \x85 ?",
       "caf\x8E \xDB \x85 ?"},  // Mac Roman's 0x85 is a letter
      {"bad \xc3 byte\n", "bad \xc3 byte ", "bad ? byte ", "bad ? byte\r"},  // malformed bytes stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(oneline(c.typed), c.line);
    vz::ONEENTRY e;
    e.setthecomment(domyencoding(c.typed));
    EXPECT_EQ(e.thecomment(), c.stored);
    // A text put on one line by its field is stored as it stands.
    EXPECT_EQ(domyencoding(c.line), c.stored);
    // As bytes, whatever the writer (a converter, a copy of last year's text).
    EXPECT_EQ(vz::bytes::oneline(domyencoding(c.typed)), c.stored);
    auto doc = std::make_unique<vz::BigDataFork>();
    doc->setnotes(0, domyencoding(c.typed));
    EXPECT_EQ(doc->notes(0), c.note);
  }
  // The windows' UTF-16 text follows the same rule; a lone surrogate stays.
  const std::u16string wide = {0xE9, '\r', '\n', '\t', 0x2028, 0x01, 0x9F, 0xD800};
  EXPECT_EQ(oneline(std::u16string_view(wide)), (std::u16string{0xE9, ' ', ' ', ' ', 0xD800}));
}

TEST(TextGate, TheWidthIsTakenAfterTheRule) {
  vz::ONEENTRY e;
  e.setthecomment(std::string(48, 'x') + "\r\nyz");
  EXPECT_EQ(e.thecomment(), std::string(48, 'x') + " y");
  e.setthecomment(std::string(10, '\x01') + std::string(50, 'c'));
  EXPECT_EQ(e.thecomment(), std::string(50, 'c'));
  e.setchecknum("1234\x7f" "567890");
  EXPECT_EQ(e.checknum(), "1234567890");
  EXPECT_EQ(e.cbytes()[68], 0) << "the next field is untouched";
}

// Whether a text has a stored form, and which characters lack one: each
// named once, in the order it first stands, so that a message can name them.
TEST(StoredForm, SaysWhichCharactersTheDocumentCannotHold) {
  const struct {
    std::string text;
    std::string lacking;  // the characters without a stored form, each once
    std::string named;    // as a message names them
  } cases[] = {
      {"", "", ""},
      {"Printer ink", "", ""},
      {"Caf\u00e9 \u20ac 12 \u00d6\u00df \u2122 \u03c0 \ufb01 \uf8ff", "", ""},  // Mac Roman has them all
      {"a\tb\r\nc\u0085d\u2028e\x01", "", ""},  // the one-line rule sets controls right
      {"Wages - \u0141ukasz Dvo\u0159\u00e1k", "\u0141\u0159", "the characters \"\u0141\" and \"\u0159\""},
      {"\u2713", "\u2713", "the character \"\u2713\""},
      {"\u00bd", "\u00bd", "the character \"\u00bd\""},
      {"\u0141\u00f3d\u017a", "\u0141\u017a", "the characters \"\u0141\" and \"\u017a\""},
      {"\u0141\u0141\u0142\u0141", "\u0141\u0142", "the characters \"\u0141\" and \"\u0142\""},
      {"\u65e5\u672c\u8a9e", "\u65e5\u672c\u8a9e", "the characters \"\u65e5\", \"\u672c\" and \"\u8a9e\""},
      // What shows as an empty box in most fonts: by its code.
      {"\U0001F600 ok", "\U0001F600", "the character U+1F600"},
      {"\U0001D11E\ue000\ufdd0\uffff", "\U0001D11E\ue000\ufdd0\uffff",
       "the characters U+1D11E, U+E000, U+FDD0 and U+FFFF"},
      {"\u0141\U0001F600", "\u0141\U0001F600", "the characters \"\u0141\" and U+1F600"},
      {"e\u0301", "\u0301", "the character U+0301"},  // a combining mark shows nothing alone
      {"a\u2003b\u200bc", "\u2003\u200b", "the characters U+2003 and U+200B"},
      {"bad \xc3 byte", "\ufffd", "the character \"\ufffd\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CXM::hasstoredform(c.text), c.lacking.empty());
    EXPECT_EQ(CXM::unstorablecharacters(c.text), c.lacking);
    if (!c.lacking.empty()) {
      EXPECT_EQ(CXM::namecharacters(c.lacking), c.named);
      EXPECT_EQ(CXM::cannotholdmessage(c.lacking), "A Vazoduzaz Ave document cannot hold " + c.named + ".");
      const std::string listed = c.named.substr(c.named.find(' ', 4) + 1);  // after "the character(s)"
      EXPECT_EQ(CXM::cannotkeepsign(c.lacking), listed + " cannot be kept in a document");
    } else {
      // What has a stored form reads back whole once stored, on one line.
      EXPECT_EQ(CXM::asstored(CXM::oneline(c.text)), CXM::oneline(c.text));
    }
  }
  // The window that shows the message says which characters its font lacks.
  EXPECT_EQ(CXM::namecharacters("\u0142\u2713", [](char32_t c) { return c != 0x2713; }),
            "the characters \"\u0142\" and U+2713");
  EXPECT_EQ(CXM::cannotkeepsign("\u0378", [](char32_t) { return false; }), "U+0378 cannot be kept in a document");
}

// The one-line rule is one rule whatever form the text has: on UTF-8, on the
// windows' UTF-16 and on the record's Mac Roman bytes it gives the same text.
TEST(TextGate, TheRuleIsTheSameInEveryFormOfText) {
  const std::string texts[] = {"a\r\nb\tc\n\rd\x01" "e\x7f", "\u00e9\u0085x\u2028y\u2029z\u009f",
                               "\x1c\x1d\x1e\v\f", "Caf\u00e9 \u20ac"};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    const std::string line = CXM::oneline(t);
    std::u16string wide;
    for (size_t i = 0; i < t.size();) {
      const char32_t c = CXM::nextcharacter(t, i);
      wide.push_back(char16_t(c));
    }
    std::u16string wideline;
    for (size_t i = 0; i < line.size();) wideline.push_back(char16_t(CXM::nextcharacter(line, i)));
    EXPECT_EQ(CXM::oneline(std::u16string_view(wide)), wideline);
    EXPECT_EQ(vz::bytes::oneline(CXM::domyencoding(t)), CXM::domyencoding(line));
  }
}
