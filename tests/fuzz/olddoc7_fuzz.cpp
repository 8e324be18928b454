// The version-7 reader and the field-by-field copy into a current record
// must take any bytes without crashing or reaching outside an array.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "document/defaults.h"
#include "document/docfile.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "convert/convert.h"
#include "support/module_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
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
  CXM::initadf(*df);
  CXM::copydf7(*old, *df);
  // What the converter goes on to write holds what every document holds.
  if (CXM::refusedamaged(*df, "old.cx7")) return 0;
  CXM::repairdocument(*df);
  fuzzcheck::documentholds(*df);
  return 0;
}
