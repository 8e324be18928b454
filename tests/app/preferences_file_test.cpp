/*
 * Checks how the preferences record travels between the global CXM::ps and its file in the config
 * folder: at the start of the program, on an explicit read or save, and at the quit. Tests put
 * chosen bytes in the file or values in the global, run the application's event or method, and
 * compare both sides. Because the global outlives each step, it is reset before a read whose
 * result must come from the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "document/prefs.h"

namespace {

// Writes the lowest byte first whatever the machine's own order: 101 becomes 65 00 00 00 in hex.
// The cast to unsigned keeps the shift well defined for negative values.
std::string le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

// A preferences record of version 101 whose sound-effects byte is off (the
// default is on), as bytes.
std::string validPrefs() {
  // Builds the record in the shared global and puts the defaults back before returning, so a test
  // sees sound effects off only if they were read from the file.
  CXM::inittheprefs();
  CXM::ps.setsoundeffects(false);
  CXM::ps.setmonthlylistdisplaysize(21);
  std::string bytes = CXM::ps.StringValue();
  CXM::inittheprefs();
  return bytes;
}

class PreferencesFile : public fixtures::AppTest {
 protected:
  std::string path() const { return app->preferencesfilepath(); }
  std::string file() const { return fakes::TempDir::read(path()); }
  void put(const std::string& bytes) {
    std::filesystem::create_directories(platform.folders.preferences);
    dir.write("config/RurozozizIvu10Dirud", bytes);
  }
  // Resets the global as a side effect. Tests that look at CXM::ps must do so before they call
  // this.
  static std::string defaults() {
    CXM::inittheprefs();
    return CXM::ps.StringValue();
  }
};

TEST_F(PreferencesFile, LivesInTheConfigFolderUnderItsName) {
  EXPECT_EQ(path(), dir.file("config") + "/RurozozizIvu10Dirud");
}

TEST_F(PreferencesFile, FirstStartWritesTheDefaultsWithoutABeep) {
  // Starts from a bare record, so the defaults compared below must have been set by the start
  // itself.
  CXM::ps = vz::ThePrefsStruct();
  app->Event_Open();
  EXPECT_EQ(platform.dialogs.beeps, 0);
  const std::string bytes = file();
  // 498 bytes is the full length of a record, and its first four bytes hold the version.
  ASSERT_EQ(bytes.size(), 498u);
  EXPECT_EQ(bytes.substr(0, 4), le32(101));
  EXPECT_EQ(bytes, defaults());
}

struct BadFile {
  const char* what;
  std::string bytes;
  int beeps;  // at start-up
};

TEST_F(PreferencesFile, ABadFileGivesTheDefaultsAndIsRewritten) {
  std::string bigEndian = validPrefs();
  // The explicit length is needed because the literal begins with zero bytes and would otherwise
  // give an empty string. Read lowest byte first, these bytes are 0x65000000, not 101.
  bigEndian.replace(0, 4, std::string("\0\0\0\x65", 4));
  // A full-length record with a wrong version beeps, while one cut to 497 bytes or empty is
  // replaced silently.
  const BadFile cases[] = {
      {"another version", le32(100) + validPrefs().substr(4), 1},
      {"101 written big-endian", bigEndian, 1},
      {"too short", validPrefs().substr(0, 497), 0},
      {"empty", "", 0},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    put(c.bytes);
    platform.dialogs.beeps = 0;
    app->Event_Open();
    EXPECT_EQ(platform.dialogs.beeps, c.beeps);
    EXPECT_TRUE(CXM::ps.soundeffects());  // the default, not the file's
    EXPECT_EQ(file(), defaults());
  }
}

TEST_F(PreferencesFile, AGoodFileIsTakenAsItIsAndNotWrittenAtStart) {
  put(validPrefs());
  // An unchanged time stamp shows that the start did not rewrite the file, even with equal bytes.
  const auto stamp = std::filesystem::last_write_time(path());
  app->Event_Open();
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_FALSE(CXM::ps.soundeffects());
  EXPECT_EQ(CXM::ps.monthlylistdisplaysize(), 21);
  EXPECT_EQ(std::filesystem::last_write_time(path()), stamp);

  // A longer file: its first 498 bytes count; the next write makes it 498.
  put(validPrefs() + std::string(100, 'x'));
  EXPECT_TRUE(app->gettheprefs());
  EXPECT_FALSE(CXM::ps.soundeffects());
  EXPECT_EQ(app->savetheprefs(), CXM::Result::Done);
  EXPECT_EQ(file().size(), 498u);
}

TEST_F(PreferencesFile, DamagedFontSettingsFallBackToTheDefaultsOnRead) {
  CXM::inittheprefs();
  // Two sizes out of range and an empty font name are replaced one by one, while the valid size 24
  // next to them survives. One damaged value does not discard the whole record.
  CXM::ps.setmonthlylistdisplaysize(30000);
  CXM::ps.setcheckprintsize(-5);
  CXM::ps.setFixedWidthFontName("");
  CXM::ps.setreportslistprintsize(24);
  CXM::ps.setmonthlywindowwidth(INT_MAX);  // frames are checked against the screens when used
  put(CXM::ps.StringValue());
  CXM::inittheprefs();
  ASSERT_TRUE(app->gettheprefs());
  EXPECT_EQ(CXM::ps.monthlylistdisplaysize(), 15);
  EXPECT_EQ(CXM::ps.checkprintsize(), 12);
  EXPECT_EQ(CXM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(CXM::ps.reportslistprintsize(), 24);
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), INT_MAX);
}

TEST_F(PreferencesFile, RoundTripsEveryByte) {
  CXM::inittheprefs();
  CXM::ps.setshrinkmonthlycomments(true);
  CXM::ps.setperusedialogheight(777);
  CXM::ps.setCheckPrintFontName("Helvetica");
  const std::string written = CXM::ps.StringValue();
  ASSERT_EQ(app->savetheprefs(), CXM::Result::Done);
  CXM::inittheprefs();
  ASSERT_TRUE(app->gettheprefs());
  // Comparing the whole record also covers the values that this test does not set.
  EXPECT_EQ(CXM::ps.StringValue(), written);
}

TEST_F(PreferencesFile, AFolderThatCannotBeWrittenIsToldOnceAndTheProgramGoesOn) {
  // The config "folder" is a file: nothing can be made in it.
  dir.write("config", "not a folder");
  app->Event_Open();
  EXPECT_EQ(platform.dialogs.beeps, 0);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("preferences file"), std::string::npos);
  EXPECT_NE(platform.dialogs.messages[0].find(path()), std::string::npos);
  EXPECT_TRUE(CXM::ps.soundeffects());
  // Unlike the start, which carries on, a direct save reports the failure to its caller as well as
  // in a message.
  EXPECT_EQ(app->savetheprefs(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_NE(platform.dialogs.messages[1].find("it tries again to write them when you quit"), std::string::npos);
  // At the quit nothing is kept any longer, and the message says so.
  app->Event_Close();
  ASSERT_EQ(platform.dialogs.messages.size(), 3u);
  EXPECT_NE(platform.dialogs.messages[2].find("are not kept"), std::string::npos) << platform.dialogs.messages[2];
}

TEST_F(PreferencesFile, QuittingWritesThePreferencesWithFramesZeroedAfterARestore) {
  CXM::inittheprefs();
  CXM::ps.setmonthlywindowwidth(900);
  // The close event is what writes the file, and the read that follows brings the stored width
  // back into the global.
  app->Event_Close();
  ASSERT_TRUE(app->gettheprefs());
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), 900);

  // Restore default window positions: the windows stored their frames again
  // while closing; the file still gets none.
  CXM::zerotheprefsflag = true;
  CXM::ps.setmonthlywindowwidth(900);
  CXM::ps.sethelpwindowleft(40);
  CXM::ps.setsoundeffects(false);
  app->Event_Close();
  ASSERT_TRUE(app->gettheprefs());
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), 0);
  EXPECT_EQ(CXM::ps.helpwindowleft(), 0);
  // The flag clears the window frames only; other settings changed in the same run are still
  // written.
  EXPECT_FALSE(CXM::ps.soundeffects());
}

}  // namespace
