// The preferences dialog and the font settings dialog: stored values as the
// controls show them, what Save stores and writes, and the refusals.
#include <gtest/gtest.h>

#include "settings/prefoptions.h"
#include "support/settings_fixture.h"

namespace {

using settings::PreferenceOptions;

// Two dialogs edit the preferences record CXM::ps: getpreferences and getfontsettings turn stored
// values into what the controls show, and the save functions store them and write the preferences.
// Odd stored values are treated differently. The preferences dialog maps them to a row that
// exists, and saving stores that row; the font dialog shows them whole and refuses to save a size
// outside 5 to 24. A refused save leaves memory and file alone, whereas a failed write keeps the
// new values in memory. Tests call inittheprefs when they need first-run values to start from.
class Preferences : public fixtures::SettingsTest {};

TEST_F(Preferences, StoredValuesShowOnTheirRowsAndSaveStoresThoseRows) {
  struct Case {
    const char* what;
    int32_t newitemday, sortnewitemsby;
    uint8_t reportdateformat;
    int dayrow, sortrow, daterow;         // shown
    int32_t savedday, savedsort;          // stored again by an unchanged Save
    uint8_t saveddate;
  };
  // Each row lists what is stored, what the dialog shows and what an unchanged save stores. A day
  // above 2 shows as row 2, a sort key outside 0 to 6 as row 0, and a date format of 5 as row 1. A
  // save makes that lasting: a stored day of 7 becomes 2.
  const Case cases[] = {
      {"first run", 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"every row in range", 1, 6, 1, 1, 6, 1, 1, 6, 1},
      {"a day beyond the rows", 7, 3, 0, 2, 3, 0, 2, 3, 0},
      {"a negative sort key", 2, -1, 0, 2, 0, 0, 2, 0, 0},
      {"a sort key beyond the rows", 2, 7, 0, 2, 0, 0, 2, 0, 0},
      {"a date format of 5", 0, 0, 5, 0, 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The save in the round before changed the record, so each case starts again from first-run
    // values.
    CXM::inittheprefs();
    CXM::ps.setnewitemday(c.newitemday);
    CXM::ps.setsortnewitemsby(c.sortnewitemsby);
    CXM::ps.setreportdateformat(c.reportdateformat);
    const PreferenceOptions shown = settings::getpreferences();
    EXPECT_EQ(shown.dayrow, c.dayrow);
    EXPECT_EQ(shown.sortrow, c.sortrow);
    EXPECT_EQ(shown.dateformatrow, c.daterow);
    EXPECT_EQ(settings::savepreferences(shown), CXM::Result::Done);
    EXPECT_EQ(CXM::ps.newitemday(), c.savedday);
    EXPECT_EQ(CXM::ps.sortnewitemsby(), c.savedsort);
    EXPECT_EQ(CXM::ps.reportdateformat(), c.saveddate);
  }
}

TEST_F(Preferences, FirstRunShowsOnlySoundOnAndEveryBoxReachesItsByte) {
  CXM::inittheprefs();
  // The fields not named here take their defaults, so this also demands that the other boxes are
  // off and the rows are at their defaults.
  EXPECT_EQ(settings::getpreferences(), (PreferenceOptions{.soundeffects = true}));

  // Each box is the opposite of its first-run state, sound off and the rest on, so one that failed
  // to reach its byte would show in the comparison after the save.
  const PreferenceOptions all{true, true, false, true, true, true, 2, 5, 1};
  const std::string before = CXM::ps.StringValue();
  EXPECT_EQ(settings::savepreferences(all), CXM::Result::Done);
  EXPECT_EQ(platform.preferences.writes, 1);
  EXPECT_EQ(settings::getpreferences(), all);
  const std::string after = CXM::ps.StringValue();
  // Only bytes 4..25 of the record may change (the options); frames and fonts stay.
  EXPECT_EQ(after.substr(0, 4), before.substr(0, 4));
  // 26 is the first byte past the options, so everything from there to the end of the record is
  // compared.
  EXPECT_EQ(after.substr(26), before.substr(26));
  EXPECT_EQ(after[4], 0);   // sound off
  EXPECT_EQ(after[5], 1);   // skip un-named accounts
  EXPECT_EQ(after[12], 1);  // start on comment
}

TEST_F(Preferences, SaveRebuildsTheOpenDocumentsListWithNoRowSelected) {
  // The document gets one entry so that a rebuilt list has a row to show, and row 0 is marked
  // selected so that the reset to -1 can be seen.
  addentry(1, {.day = 3, .amount = 500});
  CXM::numentries = 1;
  platform.monthly.selected = 0;
  platform.monthly.log.clear();
  platform.preferences.works = false;  // the writer has told the user; the list follows all the same
  EXPECT_EQ(settings::savepreferences(settings::getpreferences()), CXM::Result::Failed);
  EXPECT_EQ(platform.monthly.rows.size(), 1u);
  EXPECT_EQ(platform.monthly.selected, -1);

  // With docflag at 0 there is no open document, and the same save must leave the monthly window
  // alone; the empty log shows that no call reached it.
  CXM::docflag = 0;
  platform.monthly.log.clear();
  EXPECT_EQ(settings::savepreferences(settings::getpreferences()), CXM::Result::Failed);
  EXPECT_TRUE(platform.monthly.log.empty());
}

// --- Font settings ---------------------------------------------------------

class FontSettings : public fixtures::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    CXM::inittheprefs();
  }
  // The order here is the order of the size fields in the dialog, and refusedfield counts along
  // it: 1 is the monthly list's print size, 6 the reports list's display size, 8 the invoice size.
  settings::FontSizes storedsizes() const {
    const auto& p = CXM::ps;
    return {p.monthlylistdisplaysize(), p.monthlylistprintsize(), p.accountslistdisplaysize(),
            p.accountslistprintsize(),  p.bottomlinedisplaysize(), p.bottomlineprintsize(),
            p.reportslistdisplaysize(), p.reportslistprintsize(),  p.invoicedataprintsize()};
  }
};

TEST_F(FontSettings, TheMenuListsEveryFamilyTheFieldCanHold) {
  // The names probe the limits of the field: 32 letters are kept and 33 dropped, an accented Latin
  // letter is kept, and the name with a Japanese character is dropped. Two spellings of one family
  // both stay in the menu.
  platform.fonts.names = {"DejaVu Sans",  "courier", "Liberation Mono",
                          std::string(33, 'L'),  std::string(32, 'M'), "Noto Sans CJK \xE6\x97\xA5",
                          "Caf\xC3\xA9 Mono", "COURIER"};
  const settings::FontMenu menu = settings::fontmenu("Courier");
  EXPECT_EQ(menu.names, (std::vector<std::string>{"DejaVu Sans", "courier", "Liberation Mono",
                                                  std::string(32, 'M'), "Caf\xC3\xA9 Mono",
                                                  "COURIER"}));
  // "courier" in row 1 and "COURIER" in row 5 both match.
  EXPECT_EQ(menu.selected, 5);  // the last of the rows equal to it, letter case aside
  EXPECT_EQ(settings::fontmenu("Helvetica").selected, -1);
  EXPECT_EQ(settings::fontmenu("caf\xC3\x89 mono").selected, 4);  // accented capitals fold too
}

TEST_F(FontSettings, OpeningShowsTheStoredValuesWholeAndSaveRefusesWhatTwoDigitsCannotHold) {
  platform.fonts.names = {"Liberation Mono", "Courier"};
  // Both values lie outside 5 to 24, one too long for two digits and one negative. They sit in
  // fields 1 and 8, so the refusal below also shows which is checked first.
  CXM::ps.setmonthlylistprintsize(120);
  CXM::ps.setinvoicedataprintsize(-3);
  const settings::FontDialogValues v = settings::getfontsettings();
  EXPECT_EQ(v.menu.selected, 1);
  EXPECT_EQ(v.sizes, (settings::FontSizeTexts{"15", "120", "15", "9", "15", "12", "15", "8", "-3"}));

  const std::string before = CXM::ps.StringValue();
  // Row 0 is a different font from the stored one, so a save that stored the font before checking
  // the sizes would change the record.
  const auto r = settings::savefontsettings(v.menu, 0, v.sizes);
  EXPECT_EQ(r.refusedfield, 1);  // the first of the two, "120" and not a cut "12"
  EXPECT_TRUE(CXM::ps.StringValue() == before);  // not even the font
  EXPECT_EQ(platform.preferences.writes, 0);
}

TEST_F(FontSettings, SaveChecksTheFieldsTopToBottom) {
  struct Case {
    const char* text;
    bool accepted;
    int32_t stored;
    const char* sign = "";  // a size that reads but lies outside 5..24 names the range
  };
  const char* range = settings::kFontSizeSign;
  // A leading zero is accepted, so "05" stores 5, and 4 and 25 are the nearest values outside the
  // range. An empty field gets the range message, while text that is not a whole number is quoted
  // back with the reason.
  const Case cases[] = {{"5", true, 5},
                        {"24", true, 24},
                        {"05", true, 5},
                        {"4", false, 0, range},
                        {"25", false, 0, range},
                        {"", false, 0, range},
                        {"x", false, 0, "\"x\" is not taken: digits only"},
                        {"9.9", false, 0, "\"9.9\" is not taken: it holds a point; digits only"},
                        {"1 2", false, 0, "\"1 2\" is not taken: digits only"}};
  const auto menu = settings::fontmenu("Courier");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CXM::inittheprefs();
    settings::FontSizeTexts texts = settings::getfontsettings().sizes;
    // Field 6 is the reports list's display size, 15 on a first run, which is the value a refused
    // save must leave there.
    texts[6] = c.text;
    // Row -1 means that no font is chosen, which keeps these cases about the sizes alone.
    const auto r = settings::savefontsettings(menu, -1, texts);
    EXPECT_EQ(r.refusedfield, c.accepted ? -1 : 6);
    EXPECT_EQ(r.sign, c.sign);
    EXPECT_EQ(CXM::ps.reportslistdisplaysize(), c.accepted ? c.stored : 15);
  }
  // With several refused, only the topmost counts.
  settings::FontSizeTexts texts = settings::getfontsettings().sizes;
  // The lower field is spoiled first, so the result depends on the order of the fields and not on
  // the order of the edits: field 2 is reported, not 7.
  texts[7] = "3";
  texts[2] = "99";
  EXPECT_EQ(settings::savefontsettings(menu, -1, texts).refusedfield, 2);
}

TEST_F(FontSettings, RestoreThenSaveStoresCourierAndTheRestoreSizes) {
  platform.fonts.names = {"Liberation Mono", "Courier", "DejaVu Sans"};
  // The font and one size are moved away from the restore values first, so the save below has
  // something to put back.
  CXM::ps.setFixedWidthFontName("DejaVu Sans");
  CXM::ps.setmonthlylistdisplaysize(11);
  const settings::FontDialogValues v = settings::restorefontsettings();
  EXPECT_EQ(v.menu.selected, 1);
  EXPECT_EQ(v.sizes, (settings::FontSizeTexts{"15", "8", "15", "9", "15", "12", "15", "10", "15"}));
  // The selected row goes back in unchanged, and row 1 of this menu is "Courier".
  const auto r = settings::savefontsettings(v.menu, v.menu.selected, v.sizes);
  EXPECT_EQ(r.refusedfield, -1);
  EXPECT_EQ(r.written, CXM::Result::Done);
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(storedsizes(), settings::kRestoreFontSizes);
  // This size tells a restore from a first run, so inittheprefs cannot stand in for the restore
  // values.
  EXPECT_EQ(CXM::ps.reportslistprintsize(), 10);  // where a first run has 8
}

TEST_F(FontSettings, SaveWithNoRowSelectedStoresTheNameTheMenuWasFilledFor) {
  platform.fonts.names = {"Liberation Mono", "DejaVu Sans Mono"};  // no "Courier" on this system
  CXM::ps.setFixedWidthFontName("Monaco");
  const settings::FontDialogValues opened = settings::getfontsettings();
  // The stored font is not installed, so no row matches. The menu still remembers the name it was
  // filled for, and save falls back on that.
  EXPECT_EQ(opened.menu.selected, -1);
  settings::savefontsettings(opened.menu, -1, opened.sizes);
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "Monaco");  // kept, not row -1 or an empty name

  const settings::FontDialogValues restored = settings::restorefontsettings();
  // Restore fills the menu for "Courier", which is missing here too, so the remembered name is now
  // that one and no longer "Monaco".
  EXPECT_EQ(restored.menu.selected, -1);
  settings::savefontsettings(restored.menu, -1, restored.sizes);
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "Courier");

  // A chosen row wins.
  settings::savefontsettings(restored.menu, 1, restored.sizes);
  // Row 1 of the menu replaces the remembered "Courier".
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "DejaVu Sans Mono");
}

TEST_F(FontSettings, AFailedWriteKeepsTheValuesInMemoryAndSaysSo) {
  platform.preferences.works = false;
  const auto v = settings::restorefontsettings();
  const auto r = settings::savefontsettings(v.menu, -1, v.sizes);
  // A failed write is not a refusal: no field is to blame, so this stays -1 and the failure is
  // reported in written.
  EXPECT_EQ(r.refusedfield, -1);
  EXPECT_EQ(r.written, CXM::Result::Failed);
  // 10 is the restored size and a first run has 8, so the new values were not rolled back when the
  // write failed.
  EXPECT_EQ(CXM::ps.reportslistprintsize(), 10);
}

}  // namespace
