// The parts of a path as the program names them: its folder, its file name,
// a name's stem and extension, and where a link points.  Paths are bytes:
// a name that is no UTF-8 comes back byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace {

const std::string kLatin1 = "Livres \xe9t\xe9 \xff";  // no UTF-8

TEST(PathNames, FolderAndFileName) {
  const struct {
    std::string path, folder, name;
  } cases[] = {
      {"/home/a/Books-2021.cx10", "/home/a", "Books-2021.cx10"},
      {"/Books.cx10", "/", "Books.cx10"},
      {"Books.cx10", ".", "Books.cx10"},
      {"a/Books.cx10", "a", "Books.cx10"},
      {"./Books.cx10", ".", "Books.cx10"},
      {"../Books.cx10", "..", "Books.cx10"},
      {"/home/a/", "/home/a", ""},  // a trailing slash names no file
      {"/", "/", ""},
      {"//", "/", ""},              // the top, however many slashes name it
      {"///Books.cx10", "/", "Books.cx10"},
      {"", ".", ""},
      {"/home/a/.", "/home/a", "."},
      {"/home/a/..", "/home/a", ".."},
      {"/home/" + kLatin1 + "/" + kLatin1 + ".cx10", "/home/" + kLatin1, kLatin1 + ".cx10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::fileNameOf(c.path), c.name) << c.path;
  }
  // Climbing folder by folder ends at the top or at ".", never in a loop.
  for (std::string start : {"/a//b///c/", "a/b", "///", "//a"}) {
    std::string folder = start;
    int steps = 0;
    while (folder != "/" && folder != "." && steps < 10) folder = platform::folderOf(folder), ++steps;
    EXPECT_LT(steps, 10) << start;
  }
}

TEST(PathNames, StemAndExtension) {
  const struct {
    std::string name, stem, extension;
  } cases[] = {
      {"Books 2021.cx10", "Books 2021", ".cx10"},
      {"Books.2021.cx10", "Books.2021", ".cx10"},
      {"Books", "Books", ""},
      {".cx10", ".cx10", ""},  // starts with its only dot: all stem
      {"Books.", "Books", "."},
      {"..cx10", ".", ".cx10"},
      {"", "", ""},
      {kLatin1 + ".cx\xe9", kLatin1, ".cx\xe9"},
  };
  for (const auto& c : cases) {
    const platform::NameParts parts = platform::partsOf(c.name);
    EXPECT_EQ(parts.stem, c.stem) << c.name;
    EXPECT_EQ(parts.extension, c.extension) << c.name;
  }
}

TEST(PathNames, WhereALinkPoints) {
  fakes::TempDir dir;
  const std::string folder = dir.path().string();
  const std::string file = dir.write(kLatin1 + ".cx10", "the document");
  const std::string longTarget = "/" + std::string(4000, 'x');
  const struct {
    std::string link, target, points;  // `target` empty: no link made
  } cases[] = {
      {"absolute", file, file},
      {"relative", kLatin1 + ".cx10", folder + "/" + kLatin1 + ".cx10"},
      {"up and over", "../elsewhere/Books.cx10", folder + "/../elsewhere/Books.cx10"},
      {"to nothing", "missing.cx10", folder + "/missing.cx10"},
      {"long", longTarget, longTarget},
      {kLatin1, "Books.cx10", folder + "/Books.cx10"},
  };
  for (const auto& c : cases) {
    std::filesystem::create_symlink(c.target, dir.file(c.link));
    EXPECT_EQ(platform::linkTarget(dir.file(c.link)), c.points) << c.link;
  }
  EXPECT_EQ(platform::linkTarget(file), "") << "a file is no link";
  EXPECT_EQ(platform::linkTarget(dir.file("none")), "") << "nothing there";
  EXPECT_EQ(platform::linkTarget(folder), "") << "a folder is no link";
  // A link named without its folder points from the working folder.
  const std::string was = std::filesystem::current_path().string();
  std::filesystem::current_path(folder);
  EXPECT_EQ(platform::linkTarget("relative"), "./" + kLatin1 + ".cx10");
  std::filesystem::current_path(was);
}

}  // namespace
