// XXH3, compiled into each file that hashes from xxHash's header, with the
// vector instructions every x86-64 has: the system's library is built for
// any processor and hashes a document three to four times slower.  Include
// this, never <xxhash.h> itself.
#pragma once

#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace platform::detail {

// XXH3_64bits of `size` bytes with the wider vectors of AVX2, where the
// processor has them (xxhash_wide.cpp): the same hash, in half the time.
// False, and nothing hashed, where it has not.
bool xxh3wide(const void* data, size_t size, uint64_t& hash);

}  // namespace platform::detail
