/*
 * Follows a mileage rate from the stored record to the settings form and back. loadmileagesettings
 * turns the stored rates into text, a test edits that text, and storemileagesettings checks it,
 * writes it to the global CXM::mydf and recosts the mileage already entered. Rates sit in 12 rows,
 * one a month with row 0 for month 1, and in three kinds: business, charitable, medical. A store
 * that ends in Failed or Refused must leave the record byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "mileage/settings.h"
#include "mileage_fixture.h"

namespace {

class Settings : public MileageTest {};

// The text has at least four decimals and takes more only where four would not read back as the
// same double: 0.655 is padded to "0.6550", while 0.44555 keeps its fifth digit.
TEST_F(Settings, RatesShowTheShortestTextThatReadsBack) {
  struct Case {
    double rate;
    const char* text;
  } cases[] = {{0.0, "0.0000"}, {0.655, "0.6550"}, {0.44555, "0.44555"}, {0.1, "0.1000"},
               {0.12345678, "0.12345678"}, {1.0 / 3, "0.3333333333333333"},
               {12.34567891, "12.34567891"}, {12.5, "12.5000"},
               {100, "100.0000"}, {-0.5, "-0.5000"}};
  for (const auto& c : cases) EXPECT_EQ(CXM::mileageratetext(c.rate), c.text) << c.rate;
}

TEST_F(Settings, SaveWithoutEditsKeepsEveryRateAndRecosts) {
  givefile();
  const double rates[] = {0.655, 0.44555, 0.14, 0.575, 0.12345678, 0.58};
  // Six rates repeat over the 12 rows, shifted by one for each kind, so row 0 holds 0.655, 0.44555
  // and 0.14. A store that mixed up kinds or neighbouring rows would show.
  for (int r = 0; r < 12; ++r) {
    CXM::mydf.setmileagebusinessrate(r, rates[r % 6]);
    CXM::mydf.setmileagecharitablerate(r, rates[(r + 1) % 6]);
    CXM::mydf.setmileagemedicalrate(r, rates[(r + 2) % 6]);
  }
  day(1, 1, "trip", 100);
  const auto s = CXM::loadmileagesettings();
  EXPECT_TRUE(s.miles);
  EXPECT_EQ(CXM::storemileagesettings(s), CXM::Result::Done);
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(CXM::mydf.mileagebusinessrate(r), rates[r % 6]);
    EXPECT_EQ(CXM::mydf.mileagemedicalrate(r), rates[(r + 2) % 6]);
  }
  // The store recosts what was entered before it: 100 miles at row 0's 0.655 is 65.50, or 6550
  // cents.
  EXPECT_EQ(total(1, 102), 6550);
  EXPECT_TRUE(std::filesystem::exists(*CXM::thedocfolderitem));
}

TEST_F(Settings, SaveWithoutEditsKeepsRatesNoTextReadsBack) {
  givefile();
  const double odd[] = {-0.0, std::nan(""), 5e-324, 1.0 / 3, 12.34567891};
  for (int r = 0; r < 5; ++r) CXM::mydf.setmileagemedicalrate(r, odd[r]);
  auto s = CXM::loadmileagesettings();
  s.rates[4][CXM::kBusinessRate] = "0.5";  // an edited rate is read from its text
  ASSERT_EQ(CXM::storemileagesettings(s), CXM::Result::Done);
  for (int r = 0; r < 5; ++r) {
    const double now = CXM::mydf.mileagemedicalrate(r);
    // Bytes are compared because == cannot tell here: NaN is unequal to itself, and -0.0 equals
    // 0.0.
    EXPECT_EQ(std::memcmp(&now, &odd[r], sizeof now), 0) << r;
  }
  EXPECT_EQ(CXM::mydf.mileagebusinessrate(4), 0.5);
}

// The first rate the reader refuses, in row order, says why in its words
// and in the unit chosen: a rate a mile, or a rate a kilometre; a number
// below 0 or above 100 is out of range, whatever its form.
TEST_F(Settings, FirstRefusedRateInRowOrderIsReportedInTheReadersWords) {
  // Edits are listed out of form order in places, and an empty text is accepted, so {2, 2, ""}
  // does not hide the refusal in row 7. Within a row the lower kind comes first: row 4 reports
  // kind 0, not the 200 in kind 1.
  struct Case {
    std::vector<std::tuple<int, int, std::string>> edits;
    bool kilometres;
    int row, kind;        // -1: none refused
    const char* refused;  // the text named; nullptr: out of range
  } cases[] = {
      {{{0, 0, "0"}, {11, 2, "9.99999999"}}, false, -1, 0, ""},
      // Typed in cents: "70" or "100" is never 70 or 100 dollars a mile.
      {{{11, 2, "100"}}, false, 11, 2, "100"},
      {{{6, 1, "70."}}, true, 6, 1, "70."},
      {{{7, 1, "0.3 6"}, {2, 2, ""}}, false, 7, 1, "0.3 6"},
      {{{3, 2, "100.01"}, {4, 0, "-1"}}, false, 3, 2, nullptr},
      {{{4, 0, "-0.01"}, {4, 1, "200"}}, true, 4, 0, nullptr},
      {{{2, 0, "150.0"}}, false, 2, 0, nullptr},
      {{{5, 1, "-1.0"}}, true, 5, 1, nullptr},
  };
  for (const auto& c : cases) {
    auto s = CXM::loadmileagesettings();
    s.miles = !c.kilometres;
    for (const auto& [row, kind, text] : c.edits) s.rates[size_t(row)][size_t(kind)] = text;
    const std::optional<CXM::MileageRateField> bad = CXM::checkmileagerates(s);
    ASSERT_EQ(bad.has_value(), c.row >= 0) << c.row;
    if (!bad) continue;
    EXPECT_EQ(bad->row, c.row);
    EXPECT_EQ(bad->kind, c.kind);
    const std::string unit = c.kilometres ? "a rate a kilometre" : "a rate a mile";
    if (c.refused)
      EXPECT_EQ(bad->message.rfind("Error: \"" + std::string(c.refused) + "\" is not taken: " + unit, 0), 0u)
          << bad->message;
    else
      EXPECT_EQ(bad->message, CXM::kMileageRateRangeMessage);
    const auto before = std::make_unique<CXM::BigDataFork>(CXM::mydf);
    EXPECT_EQ(CXM::storemileagesettings(s), CXM::Result::Failed);
    // The whole record is compared, so neither the unit nor a rate ahead of the refused one may
    // have been written.
    EXPECT_EQ(std::memcmp(before->cbytes(), CXM::mydf.cbytes(), CXM::BigDataFork::kSize), 0);
  }
}

TEST_F(Settings, UnitSwitchChangesNoCostAndEmptyRatesStoreZero) {
  givefile();
  CXM::mydf.setmileagebusinessrate(0, 0.5);
  CXM::mydf.setmileagecharitablerate(0, 0.25);
  day(1, 1, "trip", 10, 4);
  auto s = CXM::loadmileagesettings();
  ASSERT_EQ(CXM::storemileagesettings(s), CXM::Result::Done);
  const int64_t cost = total(1, 105);
  // 10 business miles at 0.50 and 4 charitable at 0.25 make 500 + 100 = 600 cents.
  EXPECT_EQ(cost, 600);

  s.miles = false;
  s.rates[0][1] = "";
  ASSERT_EQ(CXM::storemileagesettings(s), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.mileageunits(), 1);
  EXPECT_EQ(CXM::mydf.mileagecharitablerate(0), 0.0);
  // Neither the rate nor the distance is converted: 10 at 0.50 is still 500 cents, now read as
  // kilometres.
  EXPECT_EQ(total(1, 102), 500);
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(0).miles_business(), 10);

  CXM::mydf.setmileageunits(5);  // neither radio button on
  s = CXM::loadmileagesettings();
  EXPECT_FALSE(s.miles);
  EXPECT_FALSE(s.kilometres);
  ASSERT_EQ(CXM::storemileagesettings(s), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.mileageunits(), 1);
}

TEST_F(Settings, CopyRowDownwards) {
  auto s = CXM::loadmileagesettings();
  s.rates[0] = {"0.5", "", "9.9"};
  auto all = s;
  CXM::replicatemileagerow(all, 0);
  for (int r = 0; r < 12; ++r) EXPECT_EQ(all.rates[size_t(r)], s.rates[0]);
  // "300" lies above the range a store accepts, yet it is copied: replicating moves text only and
  // leaves checking to the store.
  s.rates[10] = {"1", "2", "300"};
  auto last = s;
  CXM::replicatemileagerow(last, 10);
  EXPECT_EQ(last.rates[11], s.rates[10]);
  EXPECT_EQ(last.rates[9], s.rates[9]);
}

TEST_F(Settings, RatesThatMakeAMonthTooLargeAreTakenBack) {
  givefile();
  // 31 days of 9999 miles at 100 a mile come to 30,996,900.00 for month 5, whose rate is in row 4.
  // The rate itself is within range, so the result is Refused, with one message shown, and not
  // Failed.
  for (int d = 1; d <= 31; ++d) day(5, d, "far", 9999);
  CXM::mydf.setmileagebusinessrate(4, 100);  // stored so; its text stands as it is
  auto s = CXM::loadmileagesettings();
  const auto before = std::make_unique<CXM::BigDataFork>(CXM::mydf);
  EXPECT_EQ(CXM::storemileagesettings(s), CXM::Result::Refused);
  EXPECT_EQ(std::memcmp(before->cbytes(), CXM::mydf.cbytes(), CXM::BigDataFork::kSize), 0);
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
}

}  // namespace
