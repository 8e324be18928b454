/*
 * Checks the monthly mileage log from load to save: rows and totals read from the document, the
 * test for changes, the check before saving, the save with its recosting, and the reset. It also
 * checks the rules for editing one cell, at a key press, for pasted text and at the commit, which
 * is the strictest. A row is five strings in columns 0 to 4: the day, the destination, then
 * business, charitable and medical distances. Rows count from 0, so day 5 is row 4. Edits are made
 * to copies of the rows and reach the global document only through a save.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/totals.h"
#include "mileage/mileagelog.h"
#include "support/caret_marks.h"
#include "mileage_fixture.h"
#include "support/graphics_fake.h"

namespace {

using CXM::MileageRow;

class MileageLog : public MileageTest {
 protected:
  // Hands out a fresh copy on each call, so a case can spoil its rows without touching the
  // document or the next case.
  static std::vector<MileageRow> rowsof(int64_t month) { return CXM::loadmileagemonth(month).rows; }
};

TEST_F(MileageLog, LoadGivesOneRowPerCalendarDayAndTheStoredTotals) {
  struct Case {
    int64_t year, start, month, days;
  } cases[] = {{2021, 0, 2, 28}, {2024, 0, 2, 29}, {2021, 0, 6, 30}, {2021, 0, 12, 31}};
  for (const auto& c : cases) {
    open(c.year, c.start);
    EXPECT_EQ(CXM::loadmileagemonth(c.month).numdays, c.days);
    EXPECT_EQ(int64_t(rowsof(c.month).size()), c.days);
  }
  open(2021, 0);
  day(3, 4, "Café", 12, 0, 7);
  // The stored totals do not match the day above, 12 business against 1, so load is seen to read
  // them and not to add up the rows.
  totals(3, 1, 2, 3, 4, 5, 6);
  const auto m = CXM::loadmileagemonth(3);
  EXPECT_EQ(m.rows[3], (MileageRow{"4", "Café", "12", "0", "7"}));
  EXPECT_EQ(m.rows[0], (MileageRow{"1", "", "0", "0", "0"}));
  EXPECT_EQ(m.totals[0], (std::array<int64_t, 3>{1, 2, 3}));
  EXPECT_EQ(m.totals[1], (std::array<int64_t, 3>{4, 5, 6}));
}

TEST_F(MileageLog, ChangeTestComparesBytesAndNumbers) {
  day(1, 2, "Office", 5);
  // Destinations are compared to the letter, distances by value: an emptied cell equals a stored
  // 0, while text that is no whole figure counts as a change even when it starts with the stored
  // 5. Otherwise such an edit could pass as no edit at all.
  struct Case {
    const char* what;
    int column;
    std::string text;
    bool changed;
  } cases[] = {
      {"typed back", 1, "Office", false},
      {"letter case only", 1, "office", true},
      {"trailing blank", 1, "Office ", true},
      {"5.5 against 5", 2, "5.5", true},
      {"5 with a tail", 2, "5 km", true},  // no distance: never equal to the stored 5
      {"emptied zero", 3, "", false},
      {"zero", 4, "0", false},
      {"new distance", 4, "1", true},
  };
  for (const auto& c : cases) {
    auto rows = rowsof(1);
    rows[1][size_t(c.column)] = c.text;
    EXPECT_EQ(CXM::hasmileagedatachanged(1, rows), c.changed) << c.what;
  }
  EXPECT_FALSE(CXM::hasmileagedatachanged(1, rowsof(1)));
}

TEST_F(MileageLog, CheckStopsAtTheFirstFailingDayInFieldOrder) {
  const std::string fifty(50, 'd');
  // Within a row the order is destination length, then the distances, then a blank destination
  // with mileage; the first failure is reported. So 51 characters beside 10000 give the length
  // message, and an empty destination beside 10000 gives the range message. Length counts
  // characters, not bytes: 49 letters and one three-byte character make 50 and pass.
  struct Case {
    const char* what;
    MileageRow row;
    const char* message;  // nullptr: passes
  } cases[] = {
      {"51 characters and 10000", {"1", fifty + "d", "10000", "0", "0"}, CXM::kDestinationLengthMessage},
      {"50 characters", {"1", fifty, "0", "0", "0"}, nullptr},
      {"one character outside Mac Roman", {"1", fifty.substr(1) + "中", "0", "0", "0"}, nullptr},
      {"9999", {"1", "x", "9999", "9999", "9999"}, nullptr},
      {"10000 business", {"1", "x", "10000", "0", "0"}, CXM::kMileageRangeMessage},
      {"10000 medical", {"1", "x", "0", "0", "10000"}, CXM::kMileageRangeMessage},
      {"negative charitable", {"1", "x", "0", "-1", "0"}, "Error: \"-1\" is not taken: whole numbers only, no minus. Please fix."},
      {"9999.9 never cut to 9999", {"1", "x", "9999.9", "0", "0"},
       "Error: \"9999.9\" is not taken: it holds a point; whole numbers only. Please fix."},
      {"1.200 never 1", {"1", "x", "1.200", "0", "0"}, "Error: \"1.200\" is not taken: its point may be a thousands mark; 1200 is written without the point. Please fix."},
      {"range before blank", {"1", "", "10000", "0", "0"}, CXM::kMileageRangeMessage},
      {"blank with mileage", {"1", "", "0", "3", "0"}, CXM::kDestinationBlankMessage},
      {"one blank with mileage", {"1", " ", "0", "3", "0"}, nullptr},
      {"blank without mileage", {"1", "", "0", "", "0"}, nullptr},
  };
  for (const auto& c : cases) {
    auto rows = rowsof(1);
    // The other rows are blank days without mileage and pass, so the row reported must be this
    // one.
    rows[4] = c.row;
    const auto problem = CXM::checkthemileagedata(rows);
    if (!c.message) {
      EXPECT_FALSE(problem) << c.what;
      continue;
    }
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->row, 4) << c.what;
    EXPECT_EQ(problem->message, c.message) << c.what;
  }
  auto rows = rowsof(1);
  // The error in row 9 is set first, yet row 2 is reported: rows are checked from the top.
  rows[9][2] = "10000";
  rows[2][1] = std::string(51, 'x');
  EXPECT_EQ(CXM::checkthemileagedata(rows)->row, 2);
}

TEST_F(MileageLog, SaveWritesTheDaysRecostsTheYearAndKeepsDaysPastTheMonth) {
  givefile();
  CXM::period = 3;
  // Month indices in the document count from 0, so rate 1 belongs to February, as do the day
  // records 31 to 61.
  CXM::mydf.setmileagebusinessrate(1, 0.5);
  day(2, 30, "kept past the end", 100);  // February 2021 has 28 days
  auto rows = rowsof(2);
  rows[0] = {"1", "Zürich", "10", "2", ""};
  ASSERT_FALSE(CXM::checkthemileagedata(rows));
  EXPECT_EQ(CXM::savethemonthlymileage(2, rows), CXM::Result::Done);

  auto d1 = std::as_const(CXM::mydf).mileage(31);
  EXPECT_EQ(d1.destination(), CXM::domyencoding("Zürich"));
  EXPECT_EQ(d1.miles_business(), 10);
  EXPECT_EQ(d1.miles_charitable(), 2);
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(31 + 29).miles_business(), 100);
  // The month's business total is 10 + 100 = 110, because day 30, past the month's end, counts
  // too. At 0.5 a mile that is 55.00, stored as 5500, and index 11 shows the miles carried on to
  // the year's last month.
  EXPECT_EQ(CXM::mydf.totmiles_business(1), 110);
  EXPECT_EQ(CXM::mydf.totmilestodate_business(11), 110);
  EXPECT_EQ(total(2, 102), 5500);
  EXPECT_EQ(CXM::period, 3);
  EXPECT_EQ(CXM::totals[102], 5500);  // year to date through the main window's month
  EXPECT_NE(std::find(platform.monthly.log.begin(), platform.monthly.log.end(), "repaintTotals"),
            platform.monthly.log.end());
  // The save writes the document's file as well; givefile only gives it a path, as the refused
  // save below shows.
  EXPECT_TRUE(std::filesystem::exists(*CXM::thedocfolderitem));
  EXPECT_EQ(CXM::loadmileagemonth(2).totals[0][0], 110);
}

TEST_F(MileageLog, MonthThatDoesNotFitIsTakenBackWithOneMessage) {
  givefile();
  CXM::mydf.setmileagebusinessrate(0, 100);
  for (int m = 1; m <= 12; ++m) CXM::mydf.setmileagemedicalrate(m - 1, 100);
  auto rows = rowsof(1);
  // The sum comes to 30,996,900 dollars, which the save refuses although each single distance is
  // within 9999 and would pass the check.
  for (auto& r : rows) r = {r[0], "far", "9999", "0", "0"};  // 309,969 x 100 dollars
  // A copy of the whole document, compared byte for byte below: a refused save has to put back the
  // days as well as the totals.
  const auto before = std::make_unique<CXM::BigDataFork>(CXM::mydf);
  EXPECT_EQ(CXM::savethemonthlymileage(1, rows), CXM::Result::Refused);
  EXPECT_EQ(std::memcmp(before->cbytes(), CXM::mydf.cbytes(), CXM::BigDataFork::kSize), 0);
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(*CXM::thedocfolderitem));
}

TEST_F(MileageLog, KeyFilterAndTabWalk) {
  using K = CXM::MileageKey;
  const std::string tab(1, char(CXM::kKeyTab)), bs(1, char(CXM::kKeyBackspace));
  const std::string del(1, char(CXM::kKeyDelete)), left(1, char(CXM::kKeyLeft));
  const std::string a49(49, 'a'), a50(50, 'a');
  // In a marked cell the bar is the caret and the bracket the other end of the selection, so
  // [1200| and |1200[ select the same digits from opposite ends. consume keeps the key from the
  // field, and open names the row and column of the cell to go to next.
  struct Case {
    const char* what;
    int64_t row, column;
    std::string key;
    bool shift;
    std::string cell;  // marked
    int64_t numdays;
    bool consume, beep;
    std::optional<std::pair<int64_t, int64_t>> open;
  } cases[] = {
      {"digit", 0, 2, "7", false, "123|", 31, false, false, {}},
      {"fifth digit", 0, 3, "7", false, "1234|", 31, true, true, {}},
      {"fifth digit in the middle", 0, 3, "7", false, "12|34", 31, true, true, {}},
      // A key typed over a selection replaces it: the text it makes is judged.
      {"digit over four selected", 0, 3, "1", false, "[1200|", 31, false, false, {}},
      {"digit over four selected backwards", 0, 3, "1", false, "|1200[", 31, false, false, {}},
      {"digit over part of four", 0, 3, "5", false, "1[20|0", 31, false, false, {}},
      {"digit over one of four", 0, 3, "5", false, "12[0|0", 31, false, false, {}},
      {"digit over a refused figure", 0, 3, "1", false, "[1.200|", 31, false, false, {}},
      {"grouped over a selection", 0, 4, ",", false, "1[2|", 31, false, false, {}},
      {"mark over the only digit", 0, 2, ".", false, "[1|", 31, false, false, {}},
      {"mark over the first digits", 0, 2, "x", false, "[12|00", 31, false, false, {}},
      {"blank over a selection", 0, 2, " ", false, "[1200|", 31, false, false, {}},
      {"backspace at four", 0, 3, bs, false, "1234|", 31, false, false, {}},
      // A mark stays as typed, before the digits too, as a paste keeps it.
      {"letter", 0, 4, "a", false, "|", 31, false, false, {}},
      {"minus", 0, 2, "-", false, "|", 31, false, false, {}},
      {"point before the digits", 0, 2, ".", false, "|", 31, false, false, {}},
      {"point before the digits, caret at the start", 0, 2, ".", false, "|12", 31, false, false, {}},
      {"point after a digit stays", 0, 2, ".", false, "1|", 31, false, false, {}},
      {"blank after a digit stays", 0, 2, " ", false, "1|", 31, false, false, {}},
      {"forward delete", 0, 2, del, false, "|1", 31, false, false, {}},
      {"forward delete at four", 0, 2, del, false, "12|34", 31, false, false, {}},
      // Home, End and the other keys that type nothing move the caret as in any field.
      {"home or end in a distance", 0, 2, "", false, "[124|", 31, false, false, {}},
      {"home or end with shift", 0, 3, "", true, "1234|", 31, false, false, {}},
      {"home or end in a destination", 0, 1, "", false, a50 + "|", 31, false, false, {}},
      {"arrow", 0, 2, left, false, "1234|", 31, false, false, {}},
      {"destination at 49", 0, 1, "x", false, a49 + "|", 31, false, false, {}},
      {"destination at 50", 0, 1, "x", false, a50 + "|", 31, true, true, {}},
      {"destination at 50 Mac Roman", 0, 1, "x", false, a49 + "é|", 31, true, true, {}},
      {"destination at 50, one selected", 0, 1, "x", false, "[a|" + a49, 31, false, false, {}},
      {"destination at 50, all selected", 0, 1, "x", false, "[" + a50 + "|", 31, false, false, {}},
      {"day column", 0, 0, "x", false, "1|", 31, false, true, {}},
      {"tab in the day column", 0, 0, tab, false, "1|", 31, false, false, {}},
      {"tab business", 4, 2, tab, false, "|", 31, true, false, {{4, 3}}},
      {"tab medical", 4, 4, tab, false, "|", 31, true, false, {{5, 1}}},
      {"tab last medical, 28 days", 27, 4, tab, false, "|", 28, true, false, {{0, 1}}},
      {"tab last medical, 31 days", 30, 4, tab, false, "|", 31, true, false, {{0, 1}}},
      {"shift-tab business", 4, 2, tab, true, "|", 31, true, false, {{4, 1}}},
      {"shift-tab destination", 5, 1, tab, true, "|", 31, true, false, {{4, 4}}},
      {"shift-tab first destination, 28 days", 0, 1, tab, true, "|", 28, true, false, {{27, 4}}},
      {"shift-tab first destination, 31 days", 0, 1, tab, true, "|", 31, true, false, {{30, 4}}},
  };
  // The limit applies to the text a key would leave: 5 over the 20 in 1200 leaves 150, and 5 over
  // a single 0 leaves 1250, both within four digits. A key refused for length is consumed with a
  // beep, while one typed in the day column beeps without being consumed.
  for (const auto& c : cases) {
    const K k = CXM::mileagecellkey(c.row, c.column, c.key, c.shift, fixtures::markedfield(c.cell), c.numdays);
    EXPECT_EQ(k.consume, c.consume) << c.what;
    EXPECT_EQ(k.beep, c.beep) << c.what;
    // Tab runs through columns 1 to 4 and on to the next day's destination, leaving out the day
    // column. The walk wraps by numdays, not by 31: with 28 days, Tab on the medical cell of row
    // 27 opens row 0, and Shift-Tab on the first destination opens row 27.
    EXPECT_EQ(k.open, c.open) << c.what;
  }
  // A distance refuses a fifth digit naming the length, as does a full
  // destination.  A mark stays as typed, before a digit or after one: the
  // figure is read whole.
  for (const char* key : {".", "-", "a", "\u00e9"}) {
    EXPECT_FALSE(CXM::mileagecellkey(0, 3, key, false, fixtures::markedfield("38|"), 31).consume) << key;
    EXPECT_FALSE(CXM::mileagecellkey(0, 3, key, false, fixtures::markedfield("|"), 31).consume) << key;
  }
  EXPECT_EQ(CXM::mileagecellkey(0, 3, "7", false, fixtures::markedfield("1234|"), 31).sign, "\"7\" is not taken: 4 digits at most");
  // A comma may group the digits: the cell's figure is read whole, and its
  // length counts digits.
  EXPECT_FALSE(CXM::mileagecellkey(0, 3, ",", false, fixtures::markedfield("1|"), 31).consume);
  // The text becomes 1,200, which is five characters but four digits, so the key stays.
  EXPECT_FALSE(CXM::mileagecellkey(0, 3, "0", false, fixtures::markedfield("1,20|"), 31).consume);
  // A digit that leaves no figure to come of the text (a group of four
  // after its comma) is kept, for the reader to refuse whole: never cut.
  EXPECT_FALSE(CXM::mileagecellkey(0, 3, "7", false, fixtures::markedfield("1,234|"), 31).consume);
  // Unlike 12347, the five digits of 1,2347 get past the key filter, so the refusal has to come
  // from the reader.
  EXPECT_FALSE(CXM::readfigure(CXM::FieldKind::Distance, "1,2347", 4).read);
  EXPECT_EQ(CXM::mileagecellkey(0, 1, "x", false, fixtures::markedfield(a50 + "|"), 31).sign,
            "\"x\" is not taken: 50 characters at most");
  EXPECT_EQ(CXM::mileagecellkey(0, 3, "7", false, fixtures::markedfield("12|"), 31).sign, "");
}

TEST_F(MileageLog, CommitTestOfOneCell) {
  // A refusal carries a message that says why; the beep without a message belongs to the day
  // column. An empty distance passes, blanks around a figure are accepted but not blanks inside
  // it, and 12,345 is read as 12345 and so is out of range, while 1,2 is no figure at all.
  struct Case {
    int64_t column;
    std::string text;
    bool beep;
    std::string message;
  } cases[] = {
      {2, "", false, ""},
      {2, "9999", false, ""},
      {3, "10000", false, CXM::kMileageRangeMessage},
      {4, "12abc", false, "Error: \"12abc\" is not taken: whole numbers only. Please fix."},  // never its leading 12
      {2, "1.200", false, "Error: \"1.200\" is not taken: its point may be a thousands mark; 1200 is written without the point. Please fix."},  // never 1
      {2, "1 200", false, "Error: \"1 200\" is not taken: 1200 is written without blanks. Please fix."},
      {2, "1,234", false, ""},  // grouped: 1234, never 1
      {2, "1,2", false,
       "Error: \"1,2\" is not taken: whole numbers only, a comma only between groups of three digits. Please fix."},
      {2, "12,345", false, CXM::kMileageRangeMessage},
      {3, "-5", false, "Error: \"-5\" is not taken: whole numbers only, no minus. Please fix."},
      {2, "12.9", false, "Error: \"12.9\" is not taken: it holds a point; whole numbers only. Please fix."},  // never cut to 12
      {2, " 42 ", false, ""},
      {1, std::string(50, 'x'), false, ""},
      {1, std::string(51, 'x'), false, CXM::kDestinationLengthMessage},
      {0, "99", true, ""},
  };
  for (const auto& c : cases) {
    const auto r = CXM::mileagecellcommit(c.column, c.text);
    EXPECT_EQ(r.beep, c.beep) << c.column << " " << c.text;
    EXPECT_EQ(r.message, c.message) << c.column << " " << c.text;
  }
}

// What a paste or a drop may leave in a cell: what typing could have made.
TEST_F(MileageLog, CellTextOtherThanByAKey) {
  // Such text is held to the length limits alone, which is looser than the commit: 12.5 and -5 may
  // land in a distance cell, though the commit refuses them, while 12345 and 12,345 fail here for
  // their fifth digit. Column 0 sets no limit on the text tried.
  const std::vector<std::tuple<int64_t, std::string, bool>> cases = {
      {2, "", true},       {3, "0", true},      {4, "9999", true},   {2, "12345", false},
      {2, "1,234", true},  {2, "12,345", false}, {3, "12.5", true},   {4, "-5", true},    {2, " 12", true},
      {2, "1 200", true},  {2, ".5", true},
      {2, "1e3", true},   {1, "1,234.5 km, Main St.", true},        {0, "x", true},
      {1, std::string(50, 'a'), true},                                {1, std::string(51, 'a'), false},
  };
  for (const auto& [column, text, ok] : cases)
    EXPECT_EQ(CXM::ismileagecelltextok(column, text), ok) << column << " \"" << text << "\"";
}

TEST_F(MileageLog, ResetEmptiesTheBlockAndNothingElse) {
  CXM::mydf.setmileageunits(1);
  CXM::mydf.setmileagemedicalrate(11, 0.2);
  // This is the last day record, index 12 * 31 - 1 = 371, so a reset that stops a day or a month
  // early is caught.
  day(12, 31, "x", 1, 2, 3);
  CXM::mydf.mileage(5).setmileageexpansionstr("reserve");
  totals(7, 1, 2, 3, 4, 5, 6);
  // The ledger total and the month colour lie outside the mileage block and must survive; the
  // total keeps its 77, so the reset does not recost the year.
  CXM::mydf.setcurrtotals(CXM::getctindex(4, 105), 77);
  const auto colour = CXM::mydf.monthcolors(3);
  CXM::clearallmileage(CXM::mydf);
  EXPECT_EQ(CXM::mydf.mileageunits(), 0);
  EXPECT_EQ(CXM::mydf.mileagemedicalrate(11), 0.0);
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(12 * 31 - 1).miles_medical(), 0);
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(12 * 31 - 1).destination(), "");
  EXPECT_EQ(std::as_const(CXM::mydf).mileage(5).mileageexpansionstr(), "");
  EXPECT_EQ(CXM::mydf.totmilestodate_medical(6), 0);
  EXPECT_EQ(total(4, 105), 77);
  EXPECT_EQ(CXM::mydf.monthcolors(3), colour);
}

}  // namespace

namespace {

TEST_F(MileageLog, BannerNamesTheMonthAndTheUnit) {
  CXM::mydf.setmonthcolors(2, 0x336699);
  // 0 gives miles, while 1 and 7 both give kilometres, so a stored value other than 1 still names
  // a unit.
  for (int64_t unit : {0, 1, 7}) {
    CXM::mydf.setmileageunits(unit);
    fakes::RecordingGraphics g;
    g.surfaceWidth = 756;
    g.surfaceHeight = 28;
    // Month 3 takes its colour from index 2. The fill starts at 1,1 and measures 754 by 26, which
    // leaves a one-pixel frame inside the 756 by 28 surface.
    CXM::drawmileagebanner(g, 3);
    EXPECT_EQ(g.callsStartingWith("drawRect"), std::vector<std::string>{"drawRect 0,0,756,28"});
    EXPECT_EQ(g.callsStartingWith("fillRect"), std::vector<std::string>{"fillRect 1,1,754,26"});
    EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "color 336699"), g.calls.end());
    EXPECT_EQ(g.callsStartingWith("text"),
              std::vector<std::string>{std::string("text 5,19|March 2021 Mileage ") +
                                       (unit == 0 ? "(mi)" : "(km)") + " Dialog"});
  }
}

}  // namespace
