// A safety copy's record as the offer reads it: any bytes are either refused
// or name an absolute path with every field, and what is taken is written
// back to the same record.
#include <cstdint>
#include <string>

#include "invariants.h"
#include "platform/safety_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzcheck::check;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto copy = platform::parseSafetyCopyRecord(bytes);
  if (!copy) return 0;
  check(!copy->document.empty() && copy->document.front() == '/');
  check(copy->document.find('\0') == std::string::npos);
  check(platform::safetyCopyRecordText(*copy) == bytes);
  return 0;
}
