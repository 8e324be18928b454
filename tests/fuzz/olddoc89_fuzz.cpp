// The version-8 and version-9 readers and their converters.  Each reader
// takes a file of 1,600,000 bytes or more under its own version and no
// other (a version-8 file is refused by the version-9 reader, and the other
// way round), and then holds its first 1,600,000 bytes.  Then File > Convert runs whole on the
// bytes taken as a whole record (cut or filled to its length) of version
// 800 or 900, from a file in memory to a document in the run's scratch
// folder: the converted record must be refused, with nothing written,
// exactly when the old one holds what no writer produces (recordverdict);
// otherwise the file written is the old record as version 10 sees it (every
// account percentage 100, the lock cleared) with the repair's mends
// (readasgiven) and every text stored again as its field's set stores it
// (cleanalltexts), and nothing else; the record holds what every document
// holds and reads through its accessors as its bytes hold it.
//
// Inputs whose first byte is 0xFF are patches over a blank document, which
// set its version too (patch.h): the cheap form, which reaches every field;
// 0xFE the same, with one byte more after the record, as a file a little
// longer than a record.  Other inputs are whole files; a record of neither
// version goes to the version-8 converter when its first byte is even.
// Every input goes to both readers.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "document/docfile.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "patch.h"
#include "scratch.h"
#include "support/fakes.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;

// Where the converter is told to write.
const std::string& convertedpath() {
  static const std::string path = fuzzscratch::folder() + "/converted.cx10";
  return path;
}

// File > Convert on `record`, a whole record of version 800 or 900.
void convertandcheck(fakes::FakePlatform& platform, std::string_view record) {
  static fuzzscratch::MemoryFile file;
  file.hold(record);
  ::unlink(convertedpath().c_str());
  platform.files.answers = {file.path(), convertedpath()};
  platform.dialogs.messages.clear();
  const int32_t version = fuzzlayout::i32(reinterpret_cast<const uint8_t*>(record.data()), 0);
  (version == 800 ? CXM::convertZOR8DocToZOR10 : CXM::convertZOR9DocToZOR10)();
  check(!platform.dialogs.messages.empty());  // a refusal, or the success, said
  platform.dialogs.messages.clear();
  platform.dialogs.messages.shrink_to_fit();

  // The old record as version 10 takes it.
  static std::string given;
  given.assign(record);
  auto* p = reinterpret_cast<uint8_t*>(given.data());
  fuzzlayout::puti32(p, fuzzlayout::kVersion, 1000);
  for (size_t a = 0; a < 108; ++a) fuzzlayout::putf64(p, fuzzlayout::kPercentages + 8 * a, 100.0);
  p[fuzzlayout::kLock] = 0;
  const fuzzcheck::Verdict verdict = fuzzcheck::recordverdict(p);
  const std::string& written = fuzzscratch::filebytes(convertedpath());
  check(written.empty() == (verdict == fuzzcheck::Verdict::Refused));
  // Asked for the new file's place only when the record was taken.
  check(platform.files.answers.size() == (written.empty() ? 1 : 0));
  platform.files.answers.clear();
  if (written.empty()) return;  // the converters write nothing then
  check(written.size() == fuzzlayout::kRecord);
  uint8_t* want = fuzzcheck::mendedrecord(given);
  fuzzcheck::cleanalltexts(want);
  fuzzcheck::checksame(reinterpret_cast<const uint8_t*>(written.data()), want, written.size(), "the converted file");
  fuzzcheck::documentholds(CXM::mydf);
  fuzzcheck::textsreadasstored(CXM::mydf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  // The converters' dialogs are answered here, their messages counted.
  static fakes::FakePlatform* platform = new fakes::FakePlatform(fakes::FakePlatform::Views::Null);
  const bool patch = size > 0 && (data[0] == fuzzpatch::kPatch || data[0] == fuzzpatch::kPatchLonger);
  static std::string patched;
  if (patch) {
    patched = fuzzpatch::apply(data, size);
    if (data[0] == fuzzpatch::kPatchLonger) patched += char(data[size - 1]);
  }
  const std::string_view bytes = patch ? std::string_view(patched)
                                       : std::string_view(reinterpret_cast<const char*>(data), size);
  const int32_t version = bytes.size() >= 4 ? fuzzlayout::i32(reinterpret_cast<const uint8_t*>(bytes.data()), 0) : 0;
  const bool whole = bytes.size() >= vz::BigDataFork::kSize;

  static fuzzscratch::MemoryFile file;
  file.hold(bytes);
  static auto df = std::make_unique<vz::BigDataFork>();
  for (const auto& [reader, readersversion] : {std::pair{&CXM::readdocfile8, 800}, std::pair{&CXM::readdocfile9, 900}}) {
    const bool read = reader(*df, file.path());
    check(read == (whole && version == readersversion));
    if (read) check(std::memcmp(df->cbytes(), bytes.data(), vz::BigDataFork::kSize) == 0);
  }

  // The bytes as a whole record of either version, through the converter.
  static std::string record;
  record.assign(bytes.substr(0, fuzzlayout::kRecord));
  record.resize(fuzzlayout::kRecord, '\0');
  if (version != 800 && version != 900)
    fuzzlayout::puti32(reinterpret_cast<uint8_t*>(record.data()), 0, size > 0 && data[0] % 2 ? 900 : 800);
  convertandcheck(*platform, record);
  return 0;
}
