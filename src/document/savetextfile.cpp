/*
 * Writes a list of text lines to a file the user picks in a save dialog. The chosen path must pass
 * the open-document guard before anything is written. The text is then built whole in memory and
 * handed over in one write, whose status decides the result.
 */
#include "document/savetextfile.h"

#include <sys/stat.h>

#include "document/cxm.h"
#include "platform/platform.h"
#include "platform/safe_file.h"

namespace CXM {
namespace {

char asciilower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool samenamenocase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciilower(a[i]) != asciilower(b[i])) return false;
  return true;
}

// The same file on disk, whatever names or links lead to it.
bool samefile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // stat follows links, so a link to the document gives the document's own device and inode
  // numbers. A path that does not exist yet fails here and counts as a different file.
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool isopendocumentfile(const std::string& path) {
  if (!thedocfolderitem) return false;
  const std::string& doc = *thedocfolderitem;
  return samenamenocase(platform::fileNameOf(path), platform::fileNameOf(doc)) ||
         samefile(path, doc);
}

TextFileResult savetextfile(const platform::FileDialogs::Request& request,
                            const std::vector<std::string>& lines) {
  const auto path = platform::fileDialogs().saveFile(request);
  if (!path) return TextFileResult::Cancelled;
  if (isopendocumentfile(*path)) {
    platform::beep();
    platform::dialogs().message(kTextFileRefusedMessage);
    return TextFileResult::Refused;
  }
  // The + 1 is each line's line feed: "ab" and "c" reserve 5 bytes. An empty list gives an empty
  // file.
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 1;
  std::string text;
  text.reserve(size);
  for (const auto& l : lines) {
    text += l;
    text += '\n';
  }
  if (platform::writeFileSafely(*path, text) != platform::WriteStatus::Ok) {
    platform::beep();
    platform::dialogs().message(kTextFileFailedMessage);
    return TextFileResult::Failed;
  }
  return TextFileResult::Saved;
}

}  // namespace CXM
