// A safety copy's record both ways.  Read: any bytes are either refused or
// name an absolute path with every field, and what is taken is written back
// to a record that reads as the same.  Written: a record built from the
// bytes, with any value in every field, reads back as it was written.
#include <cstdint>
#include <cstring>
#include <string>

#include "invariants.h"
#include "platform/safety_copy.h"

namespace {

// Takes the next eight bytes (fewer at the end) as a number.
uint64_t take(const uint8_t*& data, size_t& size) {
  uint64_t v = 0;
  const size_t n = size < 8 ? size : 8;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzcheck::check;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto copy = platform::parseSafetyCopyRecord(bytes)) {
    check(!copy->document.empty() && copy->document.front() == '/');
    check(copy->document.find('\0') == std::string::npos);
    check(copy->started.size >= 0);
    // A record of an earlier form leaves the copy's size and hashes to the
    // copy itself; none is written so any more.
    if (copy->copySize < 0) {
      check(copy->copySize == -1 && copy->copyBlocks.empty());
      return 0;
    }
    const std::string written = platform::safetyCopyRecordText(*copy);
    const auto again = platform::parseSafetyCopyRecord(written);
    check(again.has_value() && platform::safetyCopyRecordText(*again) == written);
  }

  // A record as the writer could make it, every field from the bytes.
  platform::SafetyCopy made;
  made.made = int64_t(take(data, size));
  made.started.device = take(data, size);
  made.started.inode = take(data, size);
  made.started.size = int64_t(take(data, size) >> 1);
  made.started.modified = int64_t(take(data, size));
  made.copySize = int64_t(take(data, size) >> 1);
  const size_t blocks = size_t(take(data, size) % 8);
  for (size_t i = 0; i < blocks; ++i) made.started.blocks.push_back(take(data, size));
  const size_t copyBlocks = size_t(take(data, size) % 8);
  for (size_t i = 0; i < copyBlocks; ++i) made.copyBlocks.push_back(take(data, size));
  // The rest is the path, as a real one is: absolute, without a NUL.
  std::string path(reinterpret_cast<const char*>(data), size);
  std::erase(path, '\0');
  made.document = "/" + path;
  const std::string written = platform::safetyCopyRecordText(made);
  const auto read = platform::parseSafetyCopyRecord(written);
  check(read.has_value() && platform::safetyCopyRecordText(*read) == written);
  return 0;
}
