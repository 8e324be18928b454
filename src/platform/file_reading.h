// Whole-file reads: the document's record, with the file as it was read
// (known_file.h), and any small file whole.  A pipe, a device or a folder is
// never opened for reading, so never waited on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_io.h"
#include "platform/known_file.h"

namespace platform {

// Reads a file from its start, at most `maxBytes` bytes.
ReadResult readFileUpTo(const std::string& path, size_t maxBytes);

// The same into a buffer of `capacity` bytes: `got` tells how many were read
// (the rest of the buffer is left alone), `truncated` whether the file holds
// more.  For whole records, which are read with no copy in between.
ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated);
// The same, and `known` is the file as it was read: its identity and times,
// and the fingerprint of all its bytes (those past `capacity` are read for
// it too), as a save of the open document holds the file against it.
ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated, KnownFile& known);

}  // namespace platform
