// A file's identity as a save's mark records the file it is to replace:
// its disk, inode, write time and birth.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_io.h"
#include "platform/stopped_writes.h"

namespace fixtures {

// The file at `path`, its write time first set to `written` where one is given.
inline platform::FileIdentity identityRecorded(const std::string& path, const timespec* written = nullptr) {
  if (written) {
    const timespec both[2] = {*written, *written};
    (void)::utimensat(AT_FDCWD, path.c_str(), both, 0);
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  platform::FileIdentity id = platform::identityOf(st);
  id.bornNs = platform::bornAt(AT_FDCWD, path);
  return id;
}

// How a file a save was to replace, at `old`, comes to lie at another
// version's name `aside`: moved there itself; moved there, but recorded
// with another write time (as a file later given its inode number would
// be); gone, and another file with its bytes put at that name; or copied
// there with its write time (a restore), and gone.  The identity the
// save's mark records for it.
enum class SetAside { Itself, ItsNumberOnly, PutThereSince, CopiedSince };
inline platform::FileIdentity setAside(SetAside how, const std::string& old, const std::string& aside) {
  namespace fs = std::filesystem;
  const timespec then{1600000000, 123456789};
  platform::FileIdentity id = identityRecorded(old, &then);
  switch (how) {
    case SetAside::Itself: fs::rename(old, aside); break;
    case SetAside::ItsNumberOnly:
      fs::rename(old, aside);
      id.modifiedNs -= 1000000000;
      break;
    case SetAside::PutThereSince: {
      const std::string bytes{std::istreambuf_iterator<char>(std::ifstream(old, std::ios::binary).rdbuf()), {}};
      fs::remove(old);
      std::ofstream(aside, std::ios::binary) << bytes;
      break;
    }
    case SetAside::CopiedSince:
      fs::copy_file(old, aside);
      (void)identityRecorded(aside, &then);
      fs::remove(old);
      break;
  }
  return id;
}

}  // namespace fixtures
