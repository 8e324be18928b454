/*
 * Measures the open document in memory against the file at its path. documentfilestanding finds
 * whether that file is still the known one; twoversions takes such a check, has versionfacts read
 * and classify the file, and adds what memory holds. Entries are compared by content through
 * entriesapart, while differsfrom compares whole records by fingerprint. Nothing here writes to
 * the file or changes the open document.
 */
#include "ledger/filestanding.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "document/calendar.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/neverwritten.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/long_work.h"
#include "platform/safe_file.h"

namespace CXM {

platform::FileCheck documentfilestanding() {
  if (docflag != 1 || !thedocfolderitem) return {};
  const platform::DocumentFile& file = platform::documentFile();
  platform::FileCheck check;
  // Checking may mean reading the whole file, so it runs as long work; the result comes back
  // through the captured check, which is returned once the call ends.
  platform::doLongWork(checkingcaption(file.path()), -1, [&] {
    if (platform::countingBytes()) platform::expectBytes(platform::sizeOfFile(file.path()));
    check = file.standing();
  });
  return check;
}

std::optional<platform::KnownFile> documentfileknown() { return platform::documentFile().known(); }

int64_t entriesin(const BigDataFork& df) {
  int64_t n = 0;
  for (int64_t month = 1; month <= 12; ++month)
    for (int64_t i = 0; i < kMonthCapacity; ++i)
      if (df.stuff(getstuffindex(month, i)).thetype() != 0) ++n;
  return n;
}

EntriesApart entriesapart(const BigDataFork& first, const BigDataFork& second) {
  // Each month's entries as their bytes, counted: the same entry may stand twice.
  std::map<std::string, int64_t, std::less<>> count;
  // One side adds and the other subtracts, so shared entries cancel to 0. An entry standing twice
  // in first and once in second ends at 1, counted in onlyfirst; an edited one leaves 1 and -1,
  // one for each side.
  const auto tally = [&](const BigDataFork& df, int64_t step) {
    for (int64_t month = 1; month <= 12; ++month)
      for (int64_t i = 0; i < kMonthCapacity; ++i) {
        const auto entry = df.stuff(getstuffindex(month, i));
        if (entry.thetype() == 0) continue;
        // The month leads the key, so an entry moved to another month counts as different; its
        // slot is not in the key, so reordering within a month does not.
        std::string key(1, char(month));
        key.append(reinterpret_cast<const char*>(entry.cbytes()), ONEENTRY::kSize);
        count[key] += step;
      }
  };
  tally(first, 1);
  tally(second, -1);
  EntriesApart apart;
  for (const auto& [entry, n] : count) (n > 0 ? apart.onlyfirst : apart.onlysecond) += n > 0 ? n : -n;
  return apart;
}

VersionFacts versionfacts(const std::string& path, int64_t modifiedNs, const BigDataFork* comparedwith) {
  using Kind = VersionFacts::Kind;
  VersionFacts facts;
  facts.modifiedNs = modifiedNs;
  const platform::ReadResult read = platform::readFileUpTo(path, kDocFileSize);
  if (read.status != platform::ReadStatus::Ok) {
    facts.kind = read.status == platform::ReadStatus::Missing ? Kind::Missing : Kind::Unreadable;
    return facts;
  }
  auto df = std::make_unique<BigDataFork>();
  df->setStringValue(read.data);
  if (read.data.size() < sizeof(int32_t) || df->dfversion() != BigDataFork::kVersion) {
    const OpenRefusal why = classifyrefuseddocument(read.data.size() < sizeof(int32_t) ? 0 : df->dfversion(),
                                                    read.data.size(), facts.oldversion);
    facts.kind = why == OpenRefusal::OldVersion ? Kind::OldVersion : Kind::NotDocument;
    return facts;
  }
  // Tested after the version, so a cut-off file of the current version is told apart from one that
  // is no document.
  if (read.data.size() < kDocFileSize) {
    facts.kind = Kind::TooShort;
    return facts;
  }
  if (!fiscalyeardated(*df) || neverwritten(*df)) {
    facts.kind = Kind::Damaged;
    return facts;
  }
  facts.entries = entriesin(*df);
  facts.longer = read.truncated;
  if (comparedwith) {
    // The file goes first, so onlyfirst counts what it has and the other version lacks.
    const EntriesApart apart = entriesapart(*df, *comparedwith);
    facts.notinother = apart.onlyfirst;
    facts.notinthis = apart.onlysecond;
  }
  return facts;
}

// Whether the record in memory holds what the file `known` does not: its
// bytes (as a save writes them, never locked) are not the file's.
bool differsfrom(const platform::KnownFile& known) {
  const auto bytesof = [](const BigDataFork& df) {
    return std::string_view(reinterpret_cast<const char*>(df.cbytes()), kDocFileSize);
  };
  // The lock flag is among the compared bytes, so a locked record is fingerprinted from a copy
  // with the flag cleared; mydf stays locked.
  if (!mydf.doclocked()) return platform::fingerprintOf(bytesof(mydf)) != known.fingerprint;
  auto unlocked = std::make_unique<BigDataFork>(mydf);
  unlocked->setdoclocked(false);
  return platform::fingerprintOf(bytesof(*unlocked)) != known.fingerprint;
}

TwoVersions twoversions(const std::string& path, const platform::FileCheck& now) {
  TwoVersions v;
  v.mine = entriesin(mydf);
  const auto known = documentfileknown();
  if (known) v.minefileNs = known->modifiedNs;
  // Said only of a file this run saved: one it only read was saved by whoever wrote it.
  v.minesaved = platform::documentFile().savedHere();
  // What the flags say (a save failing for this very question sets them)
  // is not asked: the bytes say it.
  v.minechangedsince = known && (known->size != int64_t(kDocFileSize) || differsfrom(*known));
  // A file already found gone is not read again.
  v.theirs = now.change == platform::FileChange::Gone ? VersionFacts{VersionFacts::Kind::Missing}
                                                       : versionfacts(path, now.now.modifiedNs, &mydf);
  return v;
}

}  // namespace CXM
