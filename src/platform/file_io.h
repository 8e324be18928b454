// The small pieces every reader and writer of files shares: reading an open
// file in pieces, writing all of a buffer, a file's identity as its stat
// tells it, where a path leads, and the parts of a file's name.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Reads the open file `fd` from byte `offset` into `buffer` until `capacity`
// bytes or its end (never moving the file's own position); `got` tells how
// many.  False, with errno set, on an error.
bool readAt(int fd, int64_t offset, char* buffer, size_t capacity, size_t& got);

// Reads the open file from its start into `out`, at most `max` bytes;
// `more` tells whether it holds more.  False on an error.
bool readWhole(int fd, size_t max, std::string& out, bool& more);

// Hands the open file's bytes from `offset` to its end to `take`, a piece
// at a time, so that a file of any size needs no more memory than a piece;
// `total` is the count of bytes handed.  False on an error.
bool readEach(int fd, int64_t offset, const std::function<void(std::string_view)>& take, int64_t& total);

// Writes all of `data` to `fd` at its position.  False, with errno set, on an
// error (ENOSPC when the disk takes no more).
bool writeAll(int fd, std::string_view data);

// The bytes a piece of work has moved and is to move (-1: not known), as a
// progress bar on another thread reads them.
struct ByteCount {
  std::atomic<int64_t> done{0};
  std::atomic<int64_t> total{-1};
};
// From now on the bytes readEach and writeAll move on the calling thread are
// added to `count`; null stops it.
void countBytesIn(ByteCount* count);
// Whether the calling thread's bytes are counted.
bool countingBytes();
// The bytes the calling thread's work is to move, where it learns them only
// once it runs (the size of the file it reads).
void expectBytes(int64_t total);

namespace testing {
// Test seam: every writeAll from now on, together, takes `bytes` bytes more,
// the last of them in a short write, then fails with `error`, as a disk that
// fills up or fails part-way; a negative number stops it.
void failWritesAfter(int64_t bytes, int error = 5 /* EIO */);
}  // namespace testing

// A file's identity and the times every write moves, as its stat tells them.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0, changedNs = 0;  // nanoseconds since 1970
  uint64_t links = 0;                     // the names the file has (hard links)
  bool sameFile(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};
FileIdentity identityOf(const struct stat& st);
// The open file's; false when it cannot be told.
bool identityOf(int fd, FileIdentity& id);

// Where `path` leads: every symbolic link on the way followed, to an
// absolute path.  A link that points nowhere yet is followed by hand, so that
// the path is the one a new file would be made at; a missing file is named in
// its folder as that folder resolves.
std::string resolvedPath(const std::string& path);

// Where the symbolic link `link` points, a relative target taken from the
// link's folder; empty when it is no link or cannot be read.
std::string linkTarget(const std::string& link);

// The last part of a path ("Books-2021.cx10" of "/home/a/Books-2021.cx10").
std::string fileNameOf(const std::string& path);
// The folder a path lies in ("/home/a"; "." for a bare name, "/" at the top).
std::string folderOf(const std::string& path);

// A file name's stem and extension ("Books 2021" and ".cx10"); a name that
// starts with its only dot, or has none, is all stem.
struct NameParts {
  std::string stem, extension;
};
NameParts partsOf(const std::string& name);

// `text` cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string cutToBytes(const std::string& text, size_t bytes);

// The longest name a file may have in the folder `folder` (255 where the
// disk does not say).
size_t longestNameIn(const std::string& folder);

}  // namespace platform
