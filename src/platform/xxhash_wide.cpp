// XXH3 with AVX2, for the processors that have it.  This file alone is
// compiled for AVX2 (CMakeLists.txt): it holds nothing but the hash, whose
// functions are all its own (static), so that no code for AVX2 is shared
// with the rest of the program, which runs on any x86-64.
#include "platform/xxhash_inline.h"

namespace platform::detail {

bool xxh3wide(const void* data, size_t size, uint64_t& hash) {
#if defined(__AVX2__)
  static const bool has = __builtin_cpu_supports("avx2");
  if (!has) return false;
  hash = XXH3_64bits(data, size);
  return true;
#else
  (void)data;
  (void)size;
  (void)hash;
  return false;
#endif
}

}  // namespace platform::detail
