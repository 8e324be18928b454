/*
 * Checks how an amount typed as text becomes the wording on a check, and which amounts may be
 * printed at all. The conversion builds its words from three-digit chunks and adds the cents as a
 * fraction of 100; the range check turns the same text into whole pennies and tells the user why a
 * figure is refused. The two must agree: an amount that passes the range check has to produce
 * words.
 */
#include <gtest/gtest.h>

#include "checks/checkwords.h"
#include "checks_fixture.h"
#include "support/graphics_fake.h"

using checks::ConvertAmountStringToWordString;

// Words for whole dollars begin with a blank because each appended word brings its own, while
// "Zero" has none. Cents are written with two digits, or as "No" when there are none. In binary
// floating point 4.35 x 100 comes to 434.99..., so cutting it off would print 34/100 instead of
// 35/100. Amounts of nothing or of a million and more give an empty string.
TEST(CheckWords, AmountsInWords) {
  const struct {
    const char* amount;
    const char* words;
  } cases[] = {
      {"0.05", "Zero and 05/100"},
      {"0.01", "Zero and 01/100"},
      {".5", "Zero and 50/100"},
      {"5.", " Five and No/100"},
      {"10", " Ten and No/100"},
      {"19.99", " Nineteen and 99/100"},
      {"20", " Twenty and No/100"},
      {"99.9", " Ninety Nine and 90/100"},
      {"110", " One Hundred Ten and No/100"},
      {"1000", " One Thousand and No/100"},
      {"1001", " One Thousand One and No/100"},
      {"1000.10", " One Thousand and 10/100"},
      {"1234.56", " One Thousand Two Hundred Thirty Four and 56/100"},
      {"15015.15", " Fifteen Thousand Fifteen and 15/100"},
      {"21000", " Twenty One Thousand and No/100"},
      {"100000", " One Hundred Thousand and No/100"},
      {"999999.99",
       " Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and 99/100"},
      // Values whose product with 100 lies just below the whole cent.
      {"0.29", "Zero and 29/100"},
      {"1.15", " One and 15/100"},
      {"4.35", " Four and 35/100"},
      {"0.57", "Zero and 57/100"},
      // Nothing to write.
      {"0", ""},
      {"", ""},
      {".", ""},
      {"1000000", ""},
      {"9999999.99", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertAmountStringToWordString(c.amount), c.words) << c.amount;
}

// A chunk is three digits with leading zeros. Its words are added to what is already there and
// zero digits are skipped: "907" gives hundreds and ones with no tens, and "000" adds nothing, not
// even a blank.
TEST(CheckWords, ChunksAppendToTheWordsGiven) {
  std::string words = "X";
  checks::ParseChunk("000", words);
  EXPECT_EQ(words, "X");
  checks::ParseChunk("907", words);
  EXPECT_EQ(words, "X Nine Hundred Seven");
  words.clear();
  checks::ParseChunk("040", words);
  EXPECT_EQ(words, " Forty");
}

using CheckRange = ChecksTest;

TEST_F(CheckRange, AcceptsFromOneCentToTheLastCentBelowAMillion) {
  const struct {
    const char* amount;
    bool ok;
    int64_t pennies;
  } cases[] = {
      {"0.01", true, 1},          {"999999.99", true, 99999999}, {"4.35", true, 435},
      {"0", false, 0},            {"", false, 0},                {".", false, 0},
      {"1000000", false, 0},
  };
  for (const auto& c : cases) {
    platform.dialogs.messages.clear();
    // Starts from a value no amount here can give, so the zero expected for an out-of-range amount
    // proves that the call sets it.
    int64_t pennies = -7;
    EXPECT_EQ(checks::ischecktotallineok(c.amount, pennies), c.ok) << c.amount;
    EXPECT_EQ(pennies, c.pennies) << c.amount;
    if (c.ok) {
      EXPECT_TRUE(platform.dialogs.messages.empty()) << c.amount;
      // Every amount that passes has its words.
      EXPECT_FALSE(ConvertAmountStringToWordString(c.amount).empty()) << c.amount;
    } else {
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{checks::kOutOfRangeMessage}) << c.amount;
    }
  }
  // A figure the reader refuses is told why in its words, never called out of range.
  for (const char* refused : {"999999.995", "1 200.00", "1x23"}) {
    platform.dialogs.messages.clear();
    int64_t pennies = -7;
    EXPECT_FALSE(checks::ischecktotallineok(refused, pennies));
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // with the quoted figure and leaves the reason after it open.
    EXPECT_EQ(platform.dialogs.messages[0].rfind("Error: \"" + std::string(refused) + "\" is not taken: ", 0), 0u)
        << platform.dialogs.messages[0];
  }
}
