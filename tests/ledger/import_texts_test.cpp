// The month import's texts: a line whose comment or payment type holds a
// character the document cannot hold is refused, the message naming the
// line and the characters; nothing is stored with '?'.  A Mac Roman file
// holds only what the document holds.
#include <gtest/gtest.h>

#include <string>

#include "document/textmoney.h"
#include "ledger/monthfile.h"
#include "ledger/textline.h"
#include "support/ledger_fixture.h"

namespace {

class ImportTexts : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::period = 1;
    CXM::numentries = 0;
  }
  static std::string row(const std::string& comment, const std::string& payment = "VISA",
                         const std::string& accountname = "Name") {
    return "05\t" + comment + "\t" + payment + "\t016\t" + accountname + "\t12.50\t0.00\t0.00\n";
  }
};

TEST_F(ImportTexts, ALineWithACharacterTheDocumentCannotHoldIsRefusedNamingIt) {
  const struct {
    std::string comment, payment;
    std::string refused;  // the characters named; empty: the line is taken
  } cases[] = {
      {"Wages - \u0141ukasz Dvo\u0159\u00e1k", "VISA", "the characters \"\u0141\" and \"\u0159\""},
      {"Cheque", "\u2713", "the character \"\u2713\""},
      {"\u00bd share", "VISA", "the character \"\u00bd\""},
      {"\u0141\u00f3d\u017a", "\u0141", "the characters \"\u0141\" and \"\u017a\""},
      {"Caf\u00e9 \u20ac", "\u00e9", ""},
      {"Tab\u0085and line", "VISA", ""},  // a control character is set right, not refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment + " / " + c.payment);
    CXM::numentries = 0;
    const std::string file = "706\n" + row("First") + row(c.comment, c.payment) + row("Third");
    const CXM::MonthImport taken = CXM::importmonthtext(file, false);
    if (c.refused.empty()) {
      EXPECT_EQ(taken.imported, 3);
      EXPECT_TRUE(taken.refused.empty());
      EXPECT_EQ(CXM::domydef(CXM::mydf.stuff(1).thecomment()), CXM::oneline(c.comment));
      EXPECT_EQ(CXM::domydef(CXM::mydf.stuff(1).checknum()), c.payment);
      continue;
    }
    EXPECT_EQ(taken.imported, 1);
    ASSERT_EQ(taken.refused.size(), 1u);
    EXPECT_EQ(taken.refused[0].line, 3);
    EXPECT_EQ(CXM::numentries, 1);
    EXPECT_EQ(CXM::monthimportmessage(taken),
              "1 lines from the chosen file have been imported into the current month: line 2. Line 3 was "
              "not imported: it holds " + c.refused +
                  ", which a Vazoduzaz Ave document cannot hold. Line 4 was not read.");
  }
}

// A line as the reader hands it on (a file that is no UTF-8 is read as Mac
// Roman before): a comment that ends in half a UTF-8 sequence and a payment
// type that begins with the rest are two malformed texts, not one character.
TEST_F(ImportTexts, TwoFieldsAreReadApart) {
  auto line = [](const std::string& comment, const std::string& payment) {
    std::string text = row(comment, payment);
    text.pop_back();  // the line's end
    return text;
  };
  EXPECT_FALSE(CXM::importline(line("Desk\xC2", "\x80VISA"), false).taken);
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_TRUE(CXM::importline(line("Desk\xC2\x80", "VISA"), false).taken) << "U+0080, a control set right";
}

// Only the texts the document stores count: the account name column is
// not read, so any character may stand there.
TEST_F(ImportTexts, TheAccountNameColumnIsNotStored) {
  const CXM::MonthImport taken = CXM::importmonthtext("706\n" + row("Paper", "VISA", "\u0141\u00f3d\u017a"), false);
  EXPECT_EQ(taken.imported, 1);
  EXPECT_TRUE(taken.refused.empty());
}

}  // namespace
