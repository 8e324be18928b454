#include "search/perusal.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "document/cxm.h"
#include "document/docfile.h"
#include "ledger/macroman_case.h"
#include "platform/platform.h"

namespace CXM {
namespace {

std::string joinpath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// A regular file itself, not through a link.
bool isregularfile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool isperusablename(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.size() < 5) return false;
  return macromanequalnocase(name.substr(name.size() - 5), ".cx10");
}

std::vector<std::string> listperusabledocuments(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (isperusablename(name) && isregularfile(joinpath(folder, name))) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool readinaperusaldoc(BigDataFork& mydf3, const std::string& folder, const std::string& name) {
  // The document reader refuses, with its messages, what is no document:
  // a folder, a pipe or a device is never opened.
  return readdocfile(mydf3, joinpath(folder, name));
}

}  // namespace CXM
