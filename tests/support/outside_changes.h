// Every way another program changes the open document's file under it, for
// the tests that hold each touch of the file (a save, the moment before its
// new file takes the file's place, leaving, coming to the front) against
// each.  A scene is a folder with the document at "Books.cx10", opened there
// or through a link of that name to "real/Books.cx10"; the change is made by
// plain system calls, as another program (a sync tool, `cp`, `ln -sfn`)
// makes it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace fakes {

// What the program must find of the file after the change.
enum class Found {
  Same,     // the file it knows, or one of the same bytes at the same place: nothing to ask
  Changed,  // another file, or other bytes: asked about before anything is written
  Gone,     // no file where the path leads: asked about before anything is written anew
};

struct OutsideScene {
  TempDir& dir;
  std::string opened;  // the path the user opened
  std::string file;    // where the document's file lies: `opened`, or the link's target
  std::string theirs;  // what another program writes: a document other than the one opened

  // Writes `bytes` over `path` in place, its inode kept (`cp` over it).
  static void rewrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
  }
  // Puts a new file holding `bytes` at `path` by a rename, as a sync tool does.
  void replace(const std::string& path, const std::string& bytes) {
    const std::string made = dir.write("incoming", bytes);
    ASSERT_EQ(std::rename(made.c_str(), path.c_str()), 0);
  }
  // Puts a link to `target` at `opened` (`ln -sfn`), in place of the link
  // or the file there.
  void repoint(const std::string& target) {
    const std::string made = dir.file("incoming-link");
    ASSERT_EQ(::symlink(target.c_str(), made.c_str()), 0);
    ASSERT_EQ(std::rename(made.c_str(), opened.c_str()), 0);
  }
  // Another version of the document in another folder.
  std::string elsewhere(const std::string& bytes) {
    std::filesystem::create_directories(dir.file("other"));
    return dir.write("other/Books.cx10", bytes);
  }

  // Every file in the folder (a program's temporaries, named with a leading
  // dot, left out) with its bytes: what nothing may change unasked.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name.front() == '.' || !e.is_regular_file() || e.is_symlink()) continue;
      found[e.path().string()] = TempDir::read(e.path().string());
    }
    return found;
  }
};

struct OutsideChange {
  const char* what;
  bool throughLink;  // the document opened through a link
  std::function<void(OutsideScene&)> happen;
  Found found;
  bool newFile = false;  // another file (inode) stands where the path leads, even when Same
};

// The scene's folder made: the document's bytes `ours` at its file, and the
// link to it when `throughLink`.
inline OutsideScene makeScene(TempDir& dir, bool throughLink, const std::string& ours, const std::string& theirs) {
  OutsideScene scene{dir, dir.file("Books.cx10"), dir.file("Books.cx10"), theirs};
  if (throughLink) {
    std::filesystem::create_directories(dir.file("real"));
    scene.file = dir.write("real/Books.cx10", ours);
    (void)::symlink("real/Books.cx10", scene.opened.c_str());
  } else {
    dir.write("Books.cx10", ours);
  }
  return scene;
}

inline std::vector<OutsideChange> outsideChanges() {
  using S = OutsideScene;
  std::vector<OutsideChange> changes;
  for (bool link : {false, true}) {
    changes.push_back({"nothing", link, [](S&) {}, Found::Same});
    changes.push_back({"rewritten in place", link, [](S& s) { S::rewrite(s.file, s.theirs); }, Found::Changed});
    changes.push_back({"replaced", link, [](S& s) { s.replace(s.file, s.theirs); }, Found::Changed, true});
    changes.push_back({"the same bytes put back", link,
                       [](S& s) { s.replace(s.file, TempDir::read(s.file)); }, Found::Same, true});
    changes.push_back({"gone", link, [](S& s) { ASSERT_EQ(::unlink(s.file.c_str()), 0); }, Found::Gone});
  }
  // In a shared folder, another user's link put in place of the file.
  changes.push_back({"replaced by a link to another file", false,
                     [](S& s) { s.repoint(s.elsewhere(TempDir::read(s.file))); }, Found::Changed, true});
  changes.push_back({"the link pointed elsewhere", true, [](S& s) { s.repoint(s.elsewhere(s.theirs)); },
                     Found::Changed, true});
  changes.push_back({"the link pointed elsewhere, at the same bytes", true,
                     [](S& s) { s.repoint(s.elsewhere(TempDir::read(s.file))); }, Found::Changed, true});
  changes.push_back({"the link replaced by a file of the same bytes", true,
                     [](S& s) { s.replace(s.opened, TempDir::read(s.file)); }, Found::Changed, true});
  changes.push_back({"the link removed", true, [](S& s) { ASSERT_EQ(::unlink(s.opened.c_str()), 0); },
                     Found::Gone});
  changes.push_back({"the link pointed away and back", true,
                     [](S& s) {
                       s.repoint(s.elsewhere(s.theirs));
                       s.repoint("real/Books.cx10");
                     },
                     Found::Same});
  return changes;
}

inline const char* nameOf(Found found) {
  switch (found) {
    case Found::Same: return "nothing asked";
    case Found::Changed: return "asked: changed";
    case Found::Gone: return "asked: gone";
  }
  return "?";
}

}  // namespace fakes
