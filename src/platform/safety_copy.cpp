#include "platform/safety_copy.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/desktop.h"
#include "platform/safe_file.h"

namespace platform {
namespace {

constexpr const char* kRecordMark = ".path";

// The copy folder each file has in this run, while a copy is kept.
std::map<std::string, std::string> gKept;

// The file's absolute path, links followed: the same file always gets the
// same name, however it was reached.
std::string canonical(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

// A short, stable name for a path (64-bit FNV-1a in hex).  Different paths
// that meet on one name still get folders of their own (see keepSafetyCopy).
std::string nameForPath(const std::string& path) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : path) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and any missing folders above it, for the user alone.
bool makeFolders(const std::string& path) {
  if (path.empty() || isFolder(path)) return true;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isFolder(path));
}

// A fresh folder for a copy: the path's name, or that name with a number.
// An empty folder with no record is what a save killed before its record
// leaves: it is taken again.
std::string newCopyFolder(const std::string& root, const std::string& file) {
  const std::string base = root + "/" + nameForPath(file);
  for (int n = 0; n < 1000; ++n) {
    const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
    if (::mkdir(candidate.c_str(), 0700) == 0) return candidate;
    if (errno != EEXIST) return {};
    struct stat st {};
    if (::lstat((candidate + kRecordMark).c_str(), &st) != 0 && errno == ENOENT &&
        ::rmdir(candidate.c_str()) == 0 && ::mkdir(candidate.c_str(), 0700) == 0)
      return candidate;
  }
  return {};
}

std::string folderOfCopy(const SafetyCopy& copy) {
  const size_t slash = copy.path.rfind('/');
  return slash == std::string::npos ? std::string() : copy.path.substr(0, slash);
}

}  // namespace

std::string safetyCopyFolder() { return folders().dataFolder() + "/unfinished-saves"; }

std::optional<SafetyCopy> keepSafetyCopy(const std::string& target, std::string_view data) {
  const std::string file = canonical(target);
  const std::string root = safetyCopyFolder();
  if (!makeFolders(root)) return std::nullopt;
  std::string folder;
  bool fresh = false;
  if (auto kept = gKept.find(file); kept != gKept.end() && isFolder(kept->second)) {
    folder = kept->second;
  } else {
    folder = newCopyFolder(root, file);
    if (folder.empty()) return std::nullopt;
    fresh = true;
  }
  // The record first: a copy is only ever found through it.
  SafetyCopy copy{folder + "/" + fileNameOf(file)};
  if (writeFile(folder + kRecordMark, file).ok() && writeFile(copy.path, data).ok()) {
    gKept[file] = folder;
    return copy;
  }
  if (fresh) removeSafetyCopy(copy);
  return std::nullopt;
}

void removeSafetyCopy(const SafetyCopy& copy) {
  const std::string folder = folderOfCopy(copy);
  ::unlink(copy.path.c_str());
  removeLeftoverTemporaries(copy.path);
  // A folder still holding something (a save of another process) keeps its
  // record, so the folder stays explained.
  if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) ::unlink((folder + kRecordMark).c_str());
  for (auto i = gKept.begin(); i != gKept.end(); ++i) {
    if (i->second != folder) continue;
    gKept.erase(i);
    break;
  }
}

std::vector<SafetyCopy> safetyCopiesOf(const std::string& path) {
  const std::string file = canonical(path);
  const std::string root = safetyCopyFolder();
  struct Found {
    SafetyCopy copy;
    struct timespec when;
  };
  std::vector<Found> found;
  DIR* dir = ::opendir(root.c_str());
  if (!dir) return {};
  const std::string mark = kRecordMark;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Records only; a dot starts the name of a temporary.
    if (name.front() == '.' || name.size() <= mark.size() ||
        name.compare(name.size() - mark.size(), mark.size(), mark) != 0)
      continue;
    const ReadResult record = readFileUpTo(root + "/" + name, file.size() + 1);
    if (record.status != ReadStatus::Ok || record.data != file) continue;
    const std::string folder = root + "/" + name.substr(0, name.size() - mark.size());
    SafetyCopy copy{folder + "/" + fileNameOf(file)};
    struct stat st {};
    if (::stat(copy.path.c_str(), &st) != 0) {
      // A save killed before its copy was whole: only its temporary is
      // left, and the file itself was never touched.
      if (errno == ENOENT) removeSafetyCopy(copy);
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    found.push_back({copy, st.st_mtim});
    if (auto kept = gKept.find(file); kept != gKept.end() && kept->second == folder) gKept.erase(kept);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.when.tv_sec != b.when.tv_sec ? a.when.tv_sec > b.when.tv_sec : a.when.tv_nsec > b.when.tv_nsec;
  });
  std::vector<SafetyCopy> copies;
  for (const Found& f : found) copies.push_back(f.copy);
  return copies;
}

}  // namespace platform
