#include "support/locales.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "test_places.h"

extern char** environ;

namespace fixtures {
namespace {

namespace fs = std::filesystem;

#ifndef VAZO_TEST_LOCALE_DIR
#define VAZO_TEST_LOCALE_DIR "test-locales"
#endif

constexpr char kSources[] = "/usr/share/i18n/locales/";

// Runs localedef for `name` ("de_DE.UTF-8") into `folder`/`name`, quietly.
// True when it exited (0: clean, 1: only warnings, the locale written).
bool runlocaledef(const std::string& name, const fs::path& folder) {
  const size_t dot = name.find('.');
  const std::string input = name.substr(0, dot);
  const std::string charmap = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
  const std::string output = (folder / name).string();
  const char* argv[] = {"localedef", "-c", "-i", input.c_str(), "-f", charmap.c_str(), output.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return false;
  return WEXITSTATUS(status) <= 1 && fs::is_directory(folder / name);
}

// Makes `name` in the shared folder unless it is there; true when it is.
// Tests run side by side, so each makes its own copy in a private folder
// and moves it into place; the first to arrive wins.
bool makelocale(const std::string& name, const fs::path& folder, std::string& why) {
  std::error_code ec;
  if (fs::is_directory(folder / name, ec)) return true;
  const std::string input = name.substr(0, name.find('.'));
  if (!fs::exists(kSources + input, ec)) {
    why = "the machine has no " + name + " locale and no source to make one (" + kSources + input +
          "; Debian's package \"locales\" holds it)";
    return false;
  }
  fs::create_directories(folder, ec);
  std::string work = (folder / "making-XXXXXX").string();
  if (!mkdtemp(work.data())) {
    why = "cannot make a folder in " + folder.string() + " to build the " + name + " locale";
    return false;
  }
  const bool made = runlocaledef(name, work);
  if (made) fs::rename(fs::path(work) / name, folder / name, ec);  // fails when another test won
  fs::remove_all(work, ec);
  if (!made) why = "localedef could not make the " + name + " locale";
  return fs::is_directory(folder / name, ec);
}

}  // namespace

InLocale::InLocale(const std::string& name) {
  previous_ = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, name.c_str())) {
    ok_ = true;
    return;
  }
  const fs::path folder = fs::absolute(VAZO_TEST_LOCALE_DIR);
  if (!makelocale(name, folder, why_)) return;
  if (const char* path = std::getenv("LOCPATH")) previouslocpath_ = path;
  setenv("LOCPATH", folder.c_str(), 1);
  setlocpath_ = true;
  ok_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
  if (!ok_) why_ = "the " + name + " locale made in " + folder.string() + " does not load";
}

InLocale::~InLocale() {
  if (setlocpath_) {
    if (previouslocpath_) setenv("LOCPATH", previouslocpath_->c_str(), 1);
    else unsetenv("LOCPATH");
  }
  std::setlocale(LC_ALL, previous_.c_str());
}

}  // namespace fixtures
