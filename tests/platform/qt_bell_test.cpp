// The refusal's sound: the desktop's "bell" event sound where a player is
// found and plays, the X bell otherwise; the player is looked for on the
// first beep only.
#include "platform/qt/qt_bell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_platform.h"
#include "support/fresh_process.h"
#include "support/process_maps.h"

namespace {

TEST(Bell, EventSoundWhereItPlaysElseTheXBell) {
  enum class Player { Missing, Plays, Fails };
  const struct {
    Player player;
    int xbells;
  } cases[] = {
      {Player::Missing, 2},  // no library: the X bell, and no second search
      {Player::Plays, 0},
      {Player::Fails, 2},  // no sound server or no "bell" in the theme
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.player));
    int loads = 0, xbells = 0;
    std::vector<std::string> played;
    platform::qt::Bell bell(
        [&]() -> platform::qt::EventSound {
          ++loads;
          if (c.player == Player::Missing) return {};
          return [&, plays = c.player == Player::Plays](const char* id) {
            played.emplace_back(id);
            return plays;
          };
        },
        [&] { ++xbells; });
    EXPECT_EQ(loads, 0);  // nothing is looked for before the first beep
    bell.ring();
    bell.ring();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(xbells, c.xbells);
    const std::vector<std::string> bells =
        c.player == Player::Missing ? std::vector<std::string>{} : std::vector<std::string>{"bell", "bell"};
    EXPECT_EQ(played, bells);
  }
}

TEST(Bell, TheDesktopLoadsNoSoundLibraryBeforeTheFirstBeep) {
  if (!fakes::inaprocessofitsown()) return;
  platform::qt::QtDialogs dialogs;
  EXPECT_FALSE(fakes::mapped("libcanberra"));
  // Loaded on demand: a player exactly when the library is installed.
  const platform::qt::EventSound sound = platform::qt::loadcanberra();
  EXPECT_EQ(bool(sound), fakes::mapped("libcanberra.so"));
}

}  // namespace
