// Safety copies' records written by earlier versions of the program, which
// hashed the blocks with a hash of their own before the fingerprint
// (known_file.h) was XXH3: the third form of an unfinished save's record and
// the first of a waiting version's.  A copy such a record describes is still
// offered as it was meant: the listing checks the copy against the record's
// hashes and takes the record over into the fingerprint's hashes, block by
// block, from the bytes at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/safety_copy.h"

namespace platform {

// The hash those records give each block, kept only to read them.
uint64_t earlierHashOf(std::string_view bytes);
std::vector<uint64_t> earlierBlockHashesOf(std::string_view bytes);

// Takes over `copy`, read from a record of an earlier version
// (copy.earlierHashes), into the fingerprint's hashes: `copyBytes` is its
// copy, which must be the one the record names (its size and the hash of
// each of its blocks), else false and `copy` is left as it was.  A block of
// the file as the save found it is known where `fileBytes` (the file at the
// record's path now, when it could be read) still holds it; one it no
// longer holds keeps the record's value, which the fingerprint of no block
// meets but by chance.  Such a block the copy holds too is still met
// through the copy's hash; one it does not is gone from the file the save
// wrote over, so that a file moved away from the record's path is no longer
// told as one the save left (the copy is offered to it as to a file saved
// since, or not at all).
bool takeOverEarlierHashes(SafetyCopy& copy, std::string_view copyBytes, std::optional<std::string_view> fileBytes);

}  // namespace platform
