#include "ledger/savetextfile.h"

#include <cstdint>

#include "document/cxm.h"
#include "document/file_messages.h"
#include "document/plain_write.h"
#include "ledger/book_state.h"
#include "platform/platform.h"
#include "platform/same_file.h"

namespace CXM {
namespace {

// The next code point of UTF-8 text at `i` (advanced past it); a byte that
// does not start a valid sequence stands for itself.
char32_t nextcodepoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length <= 1 || i + length > s.size()) {
    ++i;
    return b;
  }
  char32_t c = b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

// The lower-case form of the letters file names are written with: Latin
// (with its accented letters), Greek and Cyrillic capitals.
char32_t lowercase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return 'i';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool samenamenocase(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (lowercase(nextcodepoint(a, i)) != lowercase(nextcodepoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

// The lines as the file's text: each ended by a line feed, a carriage return
// or line feed inside a line replaced by a blank.
std::string filetext(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 1;
  std::string text;
  text.reserve(size);
  for (const auto& l : lines) {
    for (char c : l) text += (c == '\n' || c == '\r') ? ' ' : c;
    text += '\n';
  }
  return text;
}

}  // namespace

bool isopendocumentfile(const std::string& path) {
  if (!thedocfolderitem) return false;
  const std::string& doc = *thedocfolderitem;
  return samenamenocase(platform::fileNameOf(path), platform::fileNameOf(doc)) ||
         platform::sameFile(path, doc);
}

std::string textfilerefusedmessage(const std::string& path) {
  return "Error: The report cannot be saved as " + quotedfilename(path) +
         " because that is the open Vazoduzaz Ave document, or its name. Please choose another "
         "name.";
}

std::string textfilefailedmessage(const std::string& path, platform::WriteFailure reason,
                                  const platform::LinkRefusal& link) {
  return "Error trying to save the report " + quotedfilename(path) + " because " +
         platform::describeWriteFailure(reason, link) +
         ". Nothing was written; an earlier file of that name is unchanged.";
}

TextFileResult savetextfile(const platform::FileDialogs::Request& request,
                            const std::vector<std::string>& lines) {
  // The dialog asks about the name chosen before it asks whether to replace
  // a file there.
  platform::FileDialogs::Request asked = request;
  asked.refuses = [](const std::string& path) -> std::optional<std::string> {
    if (isopendocumentfile(path)) return textfilerefusedmessage(path);
    return platform::refusedName(path, [&path](platform::WriteFailure reason, const platform::LinkRefusal& link) {
      return textfilefailedmessage(path, reason, link);
    });
  };
  const auto path = platform::fileDialogs().saveFile(asked);
  if (!path) return TextFileResult::Cancelled;
  if (isopendocumentfile(*path)) {
    platform::beep();
    platform::dialogs().message(textfilerefusedmessage(*path));
    return TextFileResult::Refused;
  }
  const platform::WriteResult written = writeplainfile(*path, filetext(lines));
  if (!written.ok()) {
    platform::beep();
    platform::dialogs().message(textfilefailedmessage(*path, written.reason, written.link));
    return TextFileResult::Failed;
  }
  return TextFileResult::Saved;
}

}  // namespace CXM
