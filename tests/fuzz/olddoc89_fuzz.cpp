// The version-8 and version-9 readers and what the converters do with an
// accepted file: any bytes either are refused or give a current document
// that holds the invariants of every accepted document.
//
// Old documents are 1,600,000 bytes: run with -max_len=1600000 to reach the
// accepted path with raw inputs; shorter inputs are also taken as a whole
// record of version 800 or 900 (first byte even: 800), as the converters'
// later steps see them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "document/docfile.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "convert/convert.h"
#include "support/module_setup.h"

namespace {

void convertandcheck(vz::BigDataFork& df) {
  CXM::makeversion10(df);
  if (CXM::refusedamaged(df, "old.cx9")) return;  // the converters write nothing then
  df.setdoclocked(false);
  CXM::repairdocument(df);
  fuzzcheck::documentholds(df);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  static const std::string path = "/tmp/vazo-fuzz-olddoc89-" + std::to_string(::getpid()) + ".cx9";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  static auto df = std::make_unique<vz::BigDataFork>();
  if (CXM::readdocfile8(*df, path)) {
    fuzzcheck::check(df->dfversion() == 800 && size == vz::BigDataFork::kSize);
    convertandcheck(*df);
  }
  if (CXM::readdocfile9(*df, path)) {
    fuzzcheck::check(df->dfversion() == 900 && size == vz::BigDataFork::kSize);
    convertandcheck(*df);
  }
  std::remove(path.c_str());

  df->setStringValue(bytes);
  df->setdfversion(size > 0 && data[0] % 2 ? 900 : 800);
  convertandcheck(*df);
  return 0;
}
