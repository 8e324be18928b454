// Whole-file reads and crash-safe writes.  Every document, backup,
// preferences file and text file the program writes goes through
// writeFileSafely: the bytes go to a temporary file in the target's folder,
// are flushed and synced, and only then renamed over the target.  A crash, a
// full disk or a failing write never leaves a half-written file, and the old
// file survives any failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class WriteStatus {
  Ok,
  // Nothing could be created beside the target (missing folder, no
  // permission, not a folder).  Nothing was touched.
  CannotCreate,
  // The write, sync or rename failed, or the target is read-only or not a
  // regular file.  The target keeps its old contents; no temporary is left.
  Failed,
};

// Replaces the contents of `path` with `data`, or leaves the file exactly as
// it was.  A symbolic link is followed, and the permissions of an existing
// file are kept.  A file whose permissions allow no writing is refused.
WriteStatus writeFileSafely(const std::string& path, std::string_view data);

enum class ReadStatus {
  Ok,
  Missing,  // no file of that name
  Failed,   // it exists but could not be opened or read (a folder, no permission, I/O error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::string data;        // the bytes read: at most maxBytes
  bool truncated = false;  // the file holds more than maxBytes
};

// Reads a file from its start, at most `maxBytes` bytes.
ReadResult readFileUpTo(const std::string& path, size_t maxBytes);

// The same into a buffer of `capacity` bytes: `got` tells how many were read
// (the rest of the buffer is left alone), `truncated` whether the file holds
// more.  For whole records, which are read with no copy in between.
ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated);

// The last part of a path ("Books-2021.cx10" of "/home/a/Books-2021.cx10").
std::string fileNameOf(const std::string& path);

namespace testing {
// Test seam: makes the next safe writes fail at one step, so the tests can
// show that the old file survives.  Reset with FailAt::None.
enum class FailAt { None, Write, Sync, Rename };
void failSafeWritesAt(FailAt step);
}  // namespace testing

}  // namespace platform
