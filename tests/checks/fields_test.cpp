#include <gtest/gtest.h>

#include "checks/checkfields.h"
#include "checks_fixture.h"

using AmountFilterTest = ChecksTest;

// Each step is one change of the field's text: typed, pasted over, or set
// by code; the filter keeps or refuses the whole new text.
TEST_F(AmountFilterTest, KeepsPassingTextsAndGivesTheLastOneBackOtherwise) {
  const struct {
    const char* text;  // the field's text after the change
    bool accepted;
    const char* shown;  // what the field holds afterwards
  } steps[] = {
      {"1", true, "1"},
      {"12", true, "12"},
      {"123.4", true, "123.4"},
      {"123.45", true, "123.45"},
      {"123.456", true, "123.456"},      // a third decimal typed: the figure is read whole at Print
      {"123.4.5", true, "123.4.5"},      // a second point too
      {"123.45", true, "123.45"},
      {"-123.45", true, "-123.45"},      // a minus sign in front, named at Print
      {"1,123.45", true, "1,123.45"},    // grouped by a comma
      {"12 3.45", true, "12 3.45"},      // a blank between digits stays, judged whole at Print
      {"12a", true, "12a"},              // so does a letter after a digit
      {"a12", true, "a12"},              // a letter before the figure too
      {"", true, ""},                    // everything deleted
      {".", true, "."},
      {".05", true, ".05"},
      {"5.", true, "5."},
      {"1234567.89", true, "1234567.89"},  // 10 characters, and out of range: the filter allows it
      {"12345678901", false, "1234567.89"},  // 11 characters: refused
      {"0", true, "0"},
      {"１", true, "１"},  // a full-width digit stays, for the reader to name at Print
  };
  checks::AmountFilter filter;
  int beeps = 0;
  for (const auto& s : steps) {
    const auto r = filter.filter(s.text);
    if (!s.accepted) ++beeps;
    EXPECT_EQ(r.accepted, s.accepted) << s.text;
    EXPECT_EQ(r.text, s.shown) << s.text;
    EXPECT_EQ(filter.oldamounttext(), s.shown) << s.text;
    EXPECT_EQ(platform.dialogs.beeps, beeps) << s.text;
  }
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

using TodayTest = ChecksTest;

TEST_F(TodayTest, MonthNameDayAndYearByThePlatformClock) {
  platform.clock.when = {2024, 2, 29, 23, 59, 59};
  EXPECT_EQ(checks::todaytext(), "February 29, 2024");
}
