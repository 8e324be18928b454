// The version-8 and version-9 readers and what the converters do with an
// accepted file.  Each reader takes a file of exactly 1,600,000 bytes under
// its own version and no other, and then holds its bytes; the converted
// record must be refused exactly when the old one holds what no writer
// produces (recordverdict), and otherwise be the old one as version 10 sees
// it (every account percentage 100, the lock cleared) with the repair's
// mends and nothing else (readasgiven), holding what every document holds.
//
// Inputs whose first byte is 0xFF are patches over a blank document, which
// set its version too (patch.h): the cheap form, which reaches every field.
// Other inputs are whole files, also taken as a whole record of version 800
// or 900 (first byte even: 800), as the converters' later steps see them.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "document/docfile.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "patch.h"
#include "scratch.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;

void convertandcheck(vz::BigDataFork& df) {
  // The old record as version 10 takes it.
  static std::string given;
  given.assign(reinterpret_cast<const char*>(df.cbytes()), vz::BigDataFork::kSize);
  auto* p = reinterpret_cast<uint8_t*>(given.data());
  fuzzlayout::puti32(p, fuzzlayout::kVersion, 1000);
  for (size_t a = 0; a < 108; ++a) fuzzlayout::putf64(p, fuzzlayout::kPercentages + 8 * a, 100.0);
  p[fuzzlayout::kLock] = 0;
  const fuzzcheck::Verdict verdict = fuzzcheck::recordverdict(p);

  CXM::makeversion10(df);
  const bool refused = CXM::refusedamaged(df, "old.cx9").has_value();
  fuzzcheck::takenasdue(!refused, verdict);
  if (refused) return;  // the converters write nothing then
  df.setdoclocked(false);
  CXM::repairdocument(df);
  fuzzcheck::readasgiven(df, given);
  fuzzcheck::documentholds(df);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  const bool patch = size > 0 && data[0] == fuzzpatch::kPatch;
  const std::string_view bytes = patch ? std::string_view(fuzzpatch::apply(data, size))
                                       : std::string_view(reinterpret_cast<const char*>(data), size);
  const int32_t version = bytes.size() >= 4 ? fuzzlayout::i32(reinterpret_cast<const uint8_t*>(bytes.data()), 0) : 0;
  const bool whole = bytes.size() == vz::BigDataFork::kSize;

  static fuzzscratch::MemoryFile file;
  file.hold(bytes);
  static auto df = std::make_unique<vz::BigDataFork>();
  for (const auto& [reader, readersversion] : {std::pair{&CXM::readdocfile8, 800}, std::pair{&CXM::readdocfile9, 900}}) {
    // A reader reads a whole file before it looks at the version: a patched
    // record, always whole, goes to the reader of its version, or to one
    // of the two by turns, so that a run reads the file once.
    if (patch && (version == 800 || version == 900 ? version != readersversion : (size % 2 == 0) != (readersversion == 800)))
      continue;
    const bool read = reader(*df, file.path());
    check(read == (whole && version == readersversion));
    if (!read) continue;
    check(std::memcmp(df->cbytes(), bytes.data(), bytes.size()) == 0);
    convertandcheck(*df);
  }
  if (patch) return 0;  // a patched record is whole: read above

  df->setStringValue(bytes);
  df->setdfversion(size > 0 && data[0] % 2 ? 900 : 800);
  convertandcheck(*df);
  return 0;
}
