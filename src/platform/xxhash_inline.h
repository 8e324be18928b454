// XXH3, compiled into each file that hashes from xxHash's header: no
// library of it for the program to load at start.  Include this, never
// <xxhash.h> itself.
#pragma once

#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace platform::detail {

// XXH3_64bits of `size` bytes with the wider vectors of AVX2
// (xxhash_wide.cpp): the same hash, a whole document in a tenth of the
// instructions.  Called only where the processor has AVX2 (fingerprintOf
// asks it first, in code for any processor).
uint64_t xxh3wide(const void* data, size_t size);

}  // namespace platform::detail
