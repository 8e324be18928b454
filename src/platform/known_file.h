// The file the program last read or wrote as the open document, as it knows
// it: its identity (device and inode), its size and times, and a fingerprint
// of its bytes.  Before each save the file at the document's path is held
// against it, so that nothing another program put there (a sync tool's new
// file, a copy over it, a disk put back with other contents) is written over
// unseen, and nothing is written anew where the file has gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct KnownFile {
  // Where it lies, every link followed (resolvedPath): a path whose links
  // now lead elsewhere no longer holds this file.
  std::string path;
  uint64_t device = 0, inode = 0;
  int64_t size = -1;  // -1: no file there
  int64_t modifiedNs = 0, changedNs = 0;  // nanoseconds since 1970
  uint64_t fingerprint = 0;  // of every byte of the file
  uint32_t owner = 0;        // the user it belongs to
  uint64_t links = 0;        // the names it has (hard links); 0: not told
  // When it was looked at (its identity and times taken), nanoseconds since
  // 1970: a write within one tick of the disk's clock after its last change
  // may leave its times as they were (see provenUnchanged).
  int64_t lookedNs = 0;
  bool exists() const { return size >= 0; }
  // The same file in the same state, whenever it was looked at.
  bool operator==(const KnownFile& o) const {
    return path == o.path && device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
           changedNs == o.changedNs && fingerprint == o.fingerprint && owner == o.owner && links == o.links;
  }
};

// The fingerprint of `bytes`: their 64-bit XXH3 hash, fast enough to take
// at every save (it tells a file changed, it is no safeguard against a
// forger).  The one hash of the program's files: the safety copies hash
// their blocks with it too (safety_copy.h).
uint64_t fingerprintOf(std::string_view bytes);

// The same over bytes that come in parts (a file read piece by piece): add()
// them in their order, of any lengths.
class Fingerprinter {
 public:
  Fingerprinter();
  void add(std::string_view bytes);
  uint64_t value() const;

 private:
  struct State;
  struct Free {
    void operator()(State* state) const;
  };
  std::unique_ptr<State, Free> state_;
};

// The size of the file at `path` (links followed); -1 when there is none.
int64_t sizeOfFile(const std::string& path);

// The file open as `fd`, known as holding `bytes` (those just written to it,
// or read from it), at the path `path` (resolved here).
KnownFile knownFileOf(int fd, std::string_view bytes, const std::string& path);

// Whether the file `seen` (its identity and times, as a stat tells them) is
// proven to be the file `known` without reading it: the same file, size,
// owner, names and times, both change times finer than a second, and
// `known` looked at more than a tick of the clock after its last change.
// A write always moves a file's change time, but to the clock's last tick:
// on a disk that keeps whole seconds two writes within one second leave the
// same time, and on any disk two writes within one tick (a few
// milliseconds) do; there the bytes must be read.
bool provenUnchanged(const KnownFile& known, const KnownFile& seen);

// Whether the time `ns` of a file looked at at `lookedNs` is settled: more
// than a tick of the clock (or two whole seconds, where the disk keeps no
// finer time: vfat keeps every other second) had passed since, so that any
// later write moves it.
bool settledTime(int64_t ns, int64_t lookedNs);

// How the file at a path stands to the one the program knows.
enum class FileChange {
  None,        // the same bytes (the same file, or one put there holding the same bytes)
  Rewritten,   // the same file, rewritten with other bytes
  Replaced,    // another file stands at the path (or, where none was known, one has appeared)
  Gone,        // no file at the path
  Unreadable,  // it could not be read to tell (an input/output error, no permission)
};

struct FileCheck {
  FileChange change = FileChange::None;
  KnownFile now;   // the file now at the path, as far as it was read
  int error = 0;   // for Unreadable: the errno
};

// Holds the file at `path` against `known`.  The path's links are part of
// it: where they now lead to another place than the file known's (a link
// pointed elsewhere, replaced by a file, or removed), whatever stands there
// is another file (Replaced), or none (Gone).  So is the file known itself
// once it belongs to another user or has been given another name (Replaced):
// it is no longer the user's document alone.  The file is read whole only
// when provenUnchanged does not tell that it is still the file known.
// Never waits on a pipe.
FileCheck checkAgainst(const KnownFile& known, const std::string& path);

// The file at `path` as it is now, read whole (Unreadable or Gone as for
// checkAgainst).
FileCheck fileNow(const std::string& path);

namespace testing {
// Test seam: makes every read of a file to check it (fileNow, and so
// checkAgainst where it reads) fail with `error`, as a failing disk does; 0
// stops it.
void failFileChecks(int error);
}  // namespace testing

}  // namespace platform
