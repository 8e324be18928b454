// The notes dialog and the month colours dialog.
#include <gtest/gtest.h>

#include "settings/colors.h"
#include "settings/notes.h"
#include "support/settings_fixture.h"

namespace {

using Answer = platform::Dialogs::Answer;

// Notes and month colours are checked between the document and their dialogs. The settings
// functions number months from 1 while the document's note slots start at 0, so month 4 is slot 3.
// Notes are shown as UTF-8 with newline breaks and stored in Mac Roman with carriage returns.
// Fakes stand in for the platform: a test queues answers for questions, colour choices or random
// draws beforehand, then reads what was asked, drawn, played or repainted. Those counters keep
// growing through a test, so some checks use differences or totals.
class Notes : public fixtures::SettingsTest {
 protected:
  int repaints() const { return platform.monthly.bannerRepaints; }
};

TEST(NoteText, LineBreaksOfEveryKindShowAsOne) {
  // A carriage return followed by a newline is one break, but the reverse order is two, so
  // "d\n\re" gains an empty line.
  EXPECT_EQ(settings::showlinebreaks("a\rb\nc\r\nd\n\re"), "a\nb\nc\nd\n\ne");
  // The first return stands alone and the second pairs with the newline: two breaks, not three.
  EXPECT_EQ(settings::showlinebreaks("\r\r\n"), "\n\n");
}

TEST(NoteText, TypingAndPastingStopAtTheLimit) {
  struct Case {
    const char* what;
    std::string insert;
    int64_t length, selected;
    std::string kept;
  };
  const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9";  // three characters, six bytes
  // The room is 2,000 less the length, plus the selected characters that the insert replaces. With
  // 2,500 and 501 selected, 1,999 remain, so "xy" is cut to "x"; with 2,500 and nothing selected
  // the room is negative and counts as none. Lengths are in characters, so at 1,998 two accented
  // letters fit although they take four bytes.
  const Case cases[] = {
      {"room for all", "abc", 100, 0, "abc"},
      {"the 2,000th character", "x", 1999, 0, "x"},
      {"the 2,001st", "x", 2000, 0, ""},
      {"a paste is cut", "abcdef", 1997, 0, "abc"},
      {"cut between characters, not bytes", accents, 1998, 0, "\xC3\xA9\xC3\xA9"},
      {"a selection makes room", "abcdef", 2000, 4, "abcd"},
      {"a loaded note past the limit takes nothing", "x", 2500, 0, ""},
      {"unless enough of it is replaced", "xy", 2500, 501, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settings::fitnote(c.insert, c.length, c.selected), c.kept);
  }
}

TEST_F(Notes, SaveStoresLineBreaksAsTheDocumentKeepsThemAndRepaintsTheMainWindow) {
  CXM::mydf.setnotes(3, "old\rnote");
  EXPECT_EQ(settings::getnote(4), "old\nnote");
  EXPECT_EQ(settings::getnote(1), "");
  EXPECT_EQ(settings::notebanner(1), "January 2021 Notes");

  // Month 5 and month 4 saves in this test each convert on the way in: here the newline becomes a
  // return and the two-byte accented letter becomes 8E.
  ASSERT_EQ(settings::savenote(4, "new\nnote \xC3\xA9"), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.notes(3), "new\rnote \x8E");
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);
  EXPECT_EQ(platform.monthly.indicatorRepaints, 2);  // the save's flash, then the dialog's ask
  EXPECT_TRUE(filematchesmemory());
  // Every other kind of line break a paste may bring is a line break too; a
  // tab is a blank and no other control character is kept.
  ASSERT_EQ(settings::savenote(5, "a\r\nb\u2028c\u2029d\ve\tf\x01\u0080g"), CXM::Result::Done);
  // The pair after "a", the two Unicode separators and the vertical tab each became one return,
  // the tab became a blank, and the two control characters before "g" are gone.
  EXPECT_EQ(CXM::mydf.notes(4), "a\rb\rc\rd\re fg");
  EXPECT_EQ(settings::getnote(5), "a\nb\nc\nd\ne fg");
}

TEST_F(Notes, LeavingAChangedNoteAsksAndTheAnswerDecides) {
  struct Case {
    Answer answer;
    bool goes;
    const char* stored;
  };
  // Yes saves and leaves, No leaves without saving, Cancel stays and saves nothing. No and Cancel
  // store the same text, so the return value is what tells them apart.
  const Case cases[] = {{Answer::Yes, true, "typed"},
                        {Answer::No, true, "stored"},
                        {Answer::Cancel, false, "stored"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The Yes round overwrites the note, so it is put back for each case.
    CXM::mydf.setnotes(1, "stored");
    platform.dialogs.questions.clear();
    platform.dialogs.answers = {c.answer};
    // The repaint counter carries over from earlier rounds, so each round measures its own
    // increase.
    const int before = repaints();
    EXPECT_EQ(settings::leavechangednote(2, "typed", true), c.goes);
    EXPECT_EQ(platform.dialogs.questions,
              std::vector<std::string>{settings::kNoteChangedWarning});
    EXPECT_EQ(CXM::mydf.notes(1), c.stored);
    EXPECT_EQ(repaints() - before, c.answer == Answer::Yes ? 1 : 0);
  }
  platform.dialogs.questions.clear();
  // The flag decides, not a comparison of texts: "typed" differs from the stored note, yet with
  // false there is no question and the caller may go on.
  EXPECT_TRUE(settings::leavechangednote(2, "typed", false));  // nothing to ask
  EXPECT_TRUE(platform.dialogs.questions.empty());
}

TEST_F(Notes, DeleteEmptiesOneOrAllTwelveAfterAYes) {
  // Each note carries its month number, so deleting month 3 must empty slot 2 and leave "note 4"
  // in slot 3.
  for (int i = 0; i < 12; ++i) CXM::mydf.setnotes(i, "note " + std::to_string(i + 1));
  CXM::ps.setsoundeffects(true);

  platform.dialogs.answers = {Answer::No};
  // A No returns false, keeps the note and plays no sound.
  EXPECT_FALSE(settings::deletenotes(3, false));
  EXPECT_EQ(CXM::mydf.notes(2), "note 3");
  EXPECT_TRUE(platform.sounds.played.empty());

  platform.dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(settings::deletenotes(3, false));
  EXPECT_EQ(CXM::mydf.notes(2), "");
  EXPECT_EQ(CXM::mydf.notes(3), "note 4");
  EXPECT_EQ(platform.dialogs.questions.back(), settings::kDeleteNoteQuestion);
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);
  EXPECT_TRUE(filematchesmemory());

  platform.dialogs.answers = {Answer::Yes};
  // With the second argument true the month no longer matters: all twelve notes go, not just month
  // 3.
  EXPECT_TRUE(settings::deletenotes(3, true));
  EXPECT_EQ(platform.dialogs.questions.back(), settings::kDeleteAllNotesQuestion);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CXM::mydf.notes(i), "");
  // Two confirmed deletes give two indicator repaints each. Deleting all twelve is therefore one
  // save, not one per month.
  EXPECT_EQ(platform.monthly.indicatorRepaints, 2 * 2);  // the save's flash and the dialog's ask
  EXPECT_EQ(platform.sounds.played,
            (std::vector<fakes::FakeSounds::Played>{{"deletesound", 50}, {"deletesound", 50}}));
  EXPECT_TRUE(filematchesmemory());
}

// --- Month colours ---------------------------------------------------------

class Colors : public fixtures::SettingsTest {};

TEST(RandomColor, EachChannelIsTheWholePartOf255Times) {
  EXPECT_EQ(settings::randomcolor(0.0, 0.0, 0.0), 0x000000u);
  // The fraction is cut, not rounded: 254.99 gives FE, 127.5 gives 7F and 0.9945 gives 00. A draw
  // below 1 can therefore not reach FF.
  EXPECT_EQ(settings::randomcolor(0.99999999, 0.5, 0.0039), 0xFE7F00u);
  EXPECT_EQ(settings::randomcolor(0.4, 0.8, 0.2), 0x66CC33u);
}

TEST_F(Colors, RandomDrawsRedGreenBlueMonthByMonth) {
  // Twelve months of three channels take 36 draws. The queued numbers all differ, so a draw used
  // out of order would change a colour.
  for (int i = 0; i < 36; ++i) platform.random.numbers.push_back(i / 36.0);
  const settings::MonthColors c = settings::randommonthcolors();
  EXPECT_EQ(platform.random.draws, 36);
  EXPECT_EQ(c[0], settings::randomcolor(0 / 36.0, 1 / 36.0, 2 / 36.0));
  // The last month uses draws 33 to 35, which shows that the order runs month by month and not
  // channel by channel.
  EXPECT_EQ(c[11], settings::randomcolor(33 / 36.0, 34 / 36.0, 35 / 36.0));
}

TEST_F(Colors, SaveStoresRgbWithAZeroFourthByteAndRepaintsTheMainWindow) {
  settings::MonthColors c = settings::getmonthcolors();
  EXPECT_EQ(c, settings::defaultmonthcolors());
  // The first chooser returns a colour and the second is cancelled; value_or then keeps the
  // month's present colour.
  platform.colors.answers = {0x123456u, std::nullopt};
  c[1] = settings::choosecolor(c[1]).value_or(c[1]);
  c[2] = settings::choosecolor(c[2]).value_or(c[2]);  // cancelled: kept
  // Each chooser opens on the colour the month has now, here the defaults of the second and third
  // months.
  EXPECT_EQ(platform.colors.asked, (std::vector<platform::Color>{0xCC99CCu, 0x99FFFFu}));
  ASSERT_EQ(settings::savemonthcolors(c), CXM::Result::Done);
  const auto* bytes = CXM::mydf.cbytes() + 1453719;
  // Each month takes four bytes, the low byte of the colour first and a zero last: 0x123456 is
  // stored as 56 34 12 00. The first and third months show their unchanged defaults.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 12),
            std::string("\x66\x66\xCC\x00\x56\x34\x12\x00\xFF\xFF\x99\x00", 12));
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);
  EXPECT_TRUE(filematchesmemory());
}

}  // namespace
