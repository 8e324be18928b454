#include "platform/temporary_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstdio>
#include <cstring>

#include "platform/file_steps.h"

namespace platform {
namespace {
// The mark, in lines: its head, the stage, the file's inode and birth, the
// hash of its bytes (written or synced only), then the document to the end:
//   vazoduzaz-ave temporary 2
//   stage synced
//   inode 1234
//   born 1765000000123456789
//   bytes 0123456789abcdef0123456789abcdef
//   document /home/ann/Books 2021.cx10
// An earlier version marked its temporaries "<stage digit><16 digits of the
// bytes' 64-bit hash>/<a seal of 64 digits>"; such a mark is known by its
// hash alone, the seal's key being no longer kept.
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr std::string_view kHead = "vazoduzaz-ave temporary 2\n";
constexpr const char* kStageWord[] = {"made", "written", "synced"};
// Far above any mark of a path the system lets a file have.
constexpr size_t kMarkMax = 8192;

std::string hashText(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  char digits[33];
  std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(h.high64),
                static_cast<unsigned long long>(h.low64));
  return digits;
}

std::string earlierHashText(std::string_view bytes) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return digits;
}

bool hexDigits(std::string_view text, size_t count) {
  return text.size() == count && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Takes the line "<word> <value>" off the front of `text`.
bool line(std::string_view& text, std::string_view word, std::string_view& value) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, word.size()) != word || text.size() <= word.size() ||
      text[word.size()] != ' ')
    return false;
  value = text.substr(word.size() + 1, end - word.size() - 1);
  text.remove_prefix(end + 1);
  return true;
}

// What a mark says.
struct Mark {
  TemporaryStage stage = TemporaryStage::Made;
  std::string inode, born, hash, document;
  bool earlier = false;
};

std::string markText(const Mark& m) {
  std::string text(kHead);
  text += "stage " + std::string(kStageWord[int(m.stage)]) + "\ninode " + m.inode + "\nborn " + m.born + "\n";
  if (m.stage != TemporaryStage::Made) text += "bytes " + m.hash + "\n";
  return text + "document " + m.document;
}

std::optional<Mark> earlierMark(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos || !hexDigits(text.substr(slash + 1), 64)) return std::nullopt;
  Mark m;
  m.earlier = true;
  if (slash == 1 && text[0] == '1') return m;  // only made
  if (slash != 17 || (text[0] != '2' && text[0] != '3') || !hexDigits(text.substr(1, 16), 16)) return std::nullopt;
  m.stage = text[0] == '2' ? TemporaryStage::Written : TemporaryStage::Synced;
  m.hash = std::string(text.substr(1, 16));
  return m;
}

std::optional<Mark> markOf(std::string_view text) {
  if (text.substr(0, kHead.size()) != kHead) return earlierMark(text);
  text.remove_prefix(kHead.size());
  Mark m;
  std::string_view stage, inode, born, hash;
  if (!line(text, "stage", stage) || !line(text, "inode", inode) || !line(text, "born", born)) return std::nullopt;
  int found = -1;
  for (int i = 0; i < 3; ++i)
    if (stage == kStageWord[i]) found = i;
  if (found < 0) return std::nullopt;
  m.stage = TemporaryStage(found);
  if (m.stage != TemporaryStage::Made && (!line(text, "bytes", hash) || !hexDigits(hash, 32))) return std::nullopt;
  constexpr std::string_view documentWord = "document ";
  if (text.substr(0, documentWord.size()) != documentWord) return std::nullopt;
  m.inode = std::string(inode);
  m.born = std::string(born);
  m.hash = std::string(hash);
  m.document = std::string(text.substr(documentWord.size()));
  return m;
}

// Whether the file `st` describes could have been written by the user alone:
// a regular file of the user's, with one name, no rights for group or
// others (nor for any user or group an access list names: their rights are
// bounded by the group's bits).
bool usersAlone(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 && (st.st_mode & 077) == 0;
}

}  // namespace

int64_t bornOf(int fd) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME)) return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}

void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  Mark m;
  m.stage = stage;
  m.inode = std::to_string(uint64_t(st.st_ino));
  m.born = std::to_string(bornOf(fd));
  if (stage != TemporaryStage::Made) m.hash = hashText(data);
  m.document = document;
  const std::string text = markText(m);
  (void)setAttribute(fd, kTemporaryAttribute, text);
}

void unmarkTemporary(int fd) { (void)removeAttribute(fd, kTemporaryAttribute); }

std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !usersAlone(st)) return std::nullopt;
  std::string value(kMarkMax, '\0');
  const ssize_t got = ::fgetxattr(fd, kTemporaryAttribute, value.data(), value.size());
  if (got <= 0) return std::nullopt;
  value.resize(size_t(got));
  const std::optional<Mark> mark = markOf(value);
  if (!mark) return std::nullopt;
  OwnTemporary temp;
  temp.bornNs = bornOf(fd);
  // This very file, made for this document: not a copy, nor another's.
  if (!mark->earlier && (mark->document != document || mark->inode != std::to_string(uint64_t(st.st_ino)) ||
                         mark->born != std::to_string(temp.bornNs)))
    return std::nullopt;
  temp.stage = mark->stage;
  temp.earlierMark = mark->earlier;
  temp.id = identityOf(st);
  temp.written = int64_t(st.st_mtim.tv_sec);
  bool more = false;
  if (temp.stage != TemporaryStage::Made && readWhole(fd, maxBytes, temp.bytes, more) && !more &&
      (mark->earlier ? earlierHashText(temp.bytes) : hashText(temp.bytes)) == mark->hash)
    temp.whole = true;
  else
    temp.bytes.clear();
  return temp;
}

void removeOwnTemporary(const std::string& path, const OwnTemporary& temp) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && identityOf(st).sameFile(temp.id)) (void)removeIn(AT_FDCWD, path);
}

void clearDocumentMark(const std::string& document) {
  const int fd = ::open(document.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      ::fgetxattr(fd, kTemporaryAttribute, nullptr, 0) >= 0)
    unmarkTemporary(fd);
  ::close(fd);
}

}  // namespace platform
