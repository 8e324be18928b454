// The user's folders are found from the home folder, which comes from the
// user's account when $HOME is unset or empty, never the root of the disk.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace {

// Runs the home-folder lookups under altered environment variables. The environment belongs to the
// whole process, so the fixture saves HOME and XDG_CONFIG_HOME before each test and restores them
// after it.
class HomeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied, since a later setenv or unsetenv may invalidate getenv's pointer; an empty optional
    // means unset, not empty.
    if (const char* home = std::getenv("HOME")) saved_ = home;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = xdg;
    ::unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    if (saved_) ::setenv("HOME", saved_->c_str(), 1);
    else ::unsetenv("HOME");
    // Needs no else: SetUp unset the variable and no test here sets it.
    if (savedConfig_) ::setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
  }
  static std::string accounts() { return ::getpwuid(::getuid())->pw_dir; }

 private:
  std::optional<std::string> saved_, savedConfig_;
};

TEST_F(HomeFolder, ComesFromTheAccountWhenHomeIsUnsetOrEmpty) {
  // The cast lets the list deduce one element type; a bare nullptr beside "" would not compile.
  for (const char* home : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(home ? "empty" : "unset");
    if (home) ::setenv("HOME", home, 1);
    else ::unsetenv("HOME");
    EXPECT_EQ(platform::homeFolder(), accounts());
    EXPECT_EQ(platform::folders().preferencesFolder(), accounts() + "/.config");
    // Comes after the lookups because it fills in HOME, ending the case they check.
    platform::settleHomeFolder();
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(std::string(std::getenv("HOME")), accounts());
  }
}

TEST_F(HomeFolder, AHomeThatIsSetIsKept) {
  ::setenv("HOME", "/somewhere/else", 1);
  platform::settleHomeFolder();
  EXPECT_EQ(std::string(std::getenv("HOME")), "/somewhere/else");
  EXPECT_EQ(platform::homeFolder(), "/somewhere/else");
}

}  // namespace
