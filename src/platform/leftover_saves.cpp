#include "platform/leftover_saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"

namespace platform {
namespace {

// The document at `target` (no link followed): a regular file of the
// user's, open, with when it was made and last written; -1 when there is
// none such.
struct Document {
  int fd = -1;
  struct stat st {};
  int64_t bornNs = 0;
  Document(const std::string& target) {
    fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
    if (fd >= 0) bornNs = bornOf(fd);
  }
  ~Document() {
    if (fd >= 0) ::close(fd);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
};

// A second name a save stopped on its way left to the document itself (the
// new file linked at the name, its temporary's name not yet removed): the
// name goes, while it still leads to the document; the document stays.
void removeNamesOfTheDocument(const std::string& path, const Document& document) {
  if (document.fd < 0) return;
  const FileIdentity id = identityOf(document.st);
  for (const std::string& name : leftoverTemporaryNames(path)) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && identityOf(st).sameFile(id)) (void)removeIn(AT_FDCWD, name);
  }
}

// Whether the document was written after the version `left` (made after it,
// or where the disk tells no birth, last written after it): the version may
// be one the document has since replaced.
bool olderThan(const OwnTemporary& left, const Document& document) {
  if (document.fd < 0) return false;
  if (left.bornNs != 0 && document.bornNs != 0) return left.bornNs < document.bornNs;
  return left.id.modifiedNs < identityOf(document.st).modifiedNs;
}

// Whether a version of `target` kept already holds exactly `version`.
bool keptAlready(const std::string& target, std::string_view version) {
  const std::vector<uint64_t> blocks = blockHashesOf(version);
  for (const SafetyCopy& copy : keptSafetyCopies())
    if (copy.kind == CopyKind::WaitingVersion && copy.document == target && copy.copySize == int64_t(version.size()) &&
        copy.copyBlocks == blocks && readSafetyCopy(copy, version.size() + 1).data == version)
      return true;
  return false;
}

}  // namespace

std::vector<SafetyCopy> keepFinishedLeftovers(const std::string& path, size_t maxBytes) {
  const std::string target = resolvedPath(path);
  // The file at the name is the document, whatever mark a save stopped
  // after its rename (or an earlier version of the program) left on it.
  clearDocumentMark(target);
  std::vector<LeftoverTemporary> finished;
  {
    const Document document(target);
    removeNamesOfTheDocument(path, document);
    for (LeftoverTemporary& left : leftoverTemporaries(path, maxBytes))
      if (left.temp.whole && !left.temp.bytes.empty()) finished.push_back(std::move(left));
  }
  std::vector<SafetyCopy> notKept;
  if (finished.empty()) return notKept;
  // The oldest first: the newest version is kept last.
  std::sort(finished.begin(), finished.end(), [](const LeftoverTemporary& a, const LeftoverTemporary& b) {
    return std::pair(a.temp.id.modifiedNs, a.path) < std::pair(b.temp.id.modifiedNs, b.path);
  });
  for (const LeftoverTemporary& left : finished) {
    const std::string& version = left.temp.bytes;
    const ReadResult bytes = readFileUpTo(target, maxBytes);
    // The document holds it, or it is kept already (its name could not go
    // at an earlier opening): it goes, and is never offered twice.
    if ((bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == version) ||
        keptAlready(target, version)) {
      removeOwnTemporary(left.path, left.temp);
      continue;
    }
    // What the file holds now, so that the version is told from it.
    const Document document(target);
    const FileState now = document.fd >= 0 ? fileStateOf(document.fd) : FileState{};
    // Dated when its save wrote it, and told as what it is.
    const LeftAs how{left.temp.earlierMark, olderThan(left.temp, document)};
    const KeptCopy kept = keepSafetyCopy(target, now, version, CopyKind::WaitingVersion, left.temp.written, false, how);
    if (!kept.copy) {
      SafetyCopy there;
      there.kind = CopyKind::WaitingVersion;
      there.path = there.leftAt = left.path;
      there.leftFile = left.temp.id;
      there.document = target;
      there.started = now;
      there.made = there.saved = left.temp.written;
      there.left = how;
      there.copySize = int64_t(version.size());
      there.copyBlocks = blockHashesOf(version);
      notKept.insert(notKept.begin(), std::move(there));
      continue;
    }
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    removeOwnTemporary(left.path, left.temp);
  }
  return notKept;
}

}  // namespace platform
