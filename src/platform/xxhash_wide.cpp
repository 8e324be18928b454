// XXH3 with AVX2, for the processors that have it.  This file alone is
// compiled for AVX2 (CMakeLists.txt): it holds nothing but the hash, whose
// functions are all its own (static), so that no code for AVX2 is shared
// with the rest of the program, which runs on any x86-64; and it is entered
// only once the processor is known to have AVX2 (fingerprintOf).
#include "platform/xxhash_inline.h"

namespace platform::detail {

uint64_t xxh3wide(const void* data, size_t size) { return XXH3_64bits(data, size); }

}  // namespace platform::detail
