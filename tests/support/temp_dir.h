// A private folder under the system's temporary folder (or under another
// folder given), removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace fakes {

class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  explicit TempDir(const std::filesystem::path& parent) {
    std::string tmpl = (parent / "vazo-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Full path of a file in the folder.
  std::string file(std::string_view name) const { return (path_ / name).string(); }

  // Writes a file with exactly these bytes; gives its path.
  std::string write(std::string_view name, std::string_view bytes) const {
    std::string p = file(name);
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return p;
  }
  // The whole contents of a file ("" when there is none).
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// The folder under which a test makes a socket's file: the runtime folder
// (XDG_RUNTIME_DIR), whose path is short as a desktop's is; a socket's
// address holds at most 107 bytes of path, and the temporary folder may be
// far longer.
inline std::filesystem::path socketfolder() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path();
}

}  // namespace fakes
