// The version-7 reader and the field-by-field copy into a current record
// must take any bytes without crashing or reaching outside an array.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "document/olddocfile.h"
#include "convert/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/vazo-fuzz-olddoc7-" + std::to_string(::getpid()) + ".cx7";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  static auto old = std::make_unique<vz::BigDataFork7>();
  static auto df = std::make_unique<vz::BigDataFork>();
  CXM::readdocfile7(*old, path);
  std::remove(path.c_str());

  // The copy sees the fuzzed bytes as a whole record of the right version.
  old->setStringValue(bytes);
  old->setdfversion(700);
  *df = vz::BigDataFork();
  CXM::copydf7(*old, *df);
  return 0;
}
