#include "document/docfile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/calendar.h"
#include "document/file_messages.h"
#include "document/neverwritten.h"

#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/known_file.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace CXM {

bool checkthedf(BigDataFork& df) {
  if (df.dfversion() == BigDataFork::kVersion) return true;
  platform::beep();
  return false;
}

namespace {

// The checks that follow every read: the version, then the length, then the
// damage; an accepted document is repaired, and `mended` says how.  Gives
// the reason of a refusal, or nothing for an accepted document.
std::optional<std::string> acceptread(BigDataFork& df, size_t length, const std::string& path,
                                      std::vector<std::string>& mended) {
  const bool wholeRecord = length >= kDocFileSize;
  int oldversion = 0;
  if (!checkthedf(df)) {
    platform::beep();
    const OpenRefusal why = classifyrefuseddocument(df.dfversion(), length, oldversion);
    return openrefusedmessage(path, why, oldversion);
  }
  if (!wholeRecord) {
    // A truncated document: opening it and saving over it would lose what
    // is left of the file.  Refused like a wrong version.
    platform::beep();
    platform::beep();
    return openrefusedmessage(path, OpenRefusal::TooShort);
  }
  // The entries are summed once, for the check and the repair.
  YearTotals figures;
  if (auto refused = refusedamaged(df, path, &figures)) return refused;
  mended = repairdocument(df, &figures);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> refusedamaged(const BigDataFork& df, const std::string& path, YearTotals* figures) {
  // An undated year's months would show as "December 76785725", and no day
  // of them could be counted.
  std::optional<std::string> refused;
  if (!fiscalyeardated(df)) {
    refused = openrefusedmessage(path, OpenRefusal::UndatedYear);
  } else if (auto what = neverwritten(df, figures)) {
    refused = damagedmessage(path, *what);
  }
  if (refused) {
    platform::beep();
    platform::beep();
  }
  return refused;
}

bool takedocbytes(BigDataFork& df, std::string_view bytes, bool wholeRecord) {
  df.setStringValue(bytes);
  const size_t length = wholeRecord ? kDocFileSize : std::min(bytes.size(), kDocFileSize - 1);
  std::vector<std::string> mended;
  return !acceptread(df, length, "", mended);
}

namespace {
// The file readtornbystoppedsave named, and when that save began.
std::optional<std::pair<std::string, int64_t>> gtornbysave;
}  // namespace

void readtornbystoppedsave(const std::string& path, int64_t started) { gtornbysave.emplace(path, started); }

bool readdocfile(BigDataFork& df, const std::string& path, platform::KnownFile* read) {
  // Read away from the window into a record of its own, which then takes
  // the document's place: nothing is copied, and a short file's missing
  // bytes are the fresh record's zeros.  The fingerprint is of the bytes as
  // read, before any repair.
  size_t got = 0;
  bool longer = false;
  BigDataFork fresh;
  platform::KnownFile known;
  platform::ReadStatus status = platform::ReadStatus::Ok;
  platform::doLongWork(readingcaption(path), -1, [&] {
    if (platform::countingBytes()) platform::expectBytes(platform::sizeOfFile(path));
    status = read ? platform::readFileInto(path, fresh.wbytes(), kDocFileSize, got, longer, known)
                  : platform::readFileInto(path, fresh.wbytes(), kDocFileSize, got, longer);
  });
  if (read) *read = known;
  df = std::move(fresh);
  if (status != platform::ReadStatus::Ok) {
    gtornbysave.reset();
    if (status == platform::ReadStatus::Missing) platform::beep();
    platform::dialogs().message(readfailedmessage(path, status));
    return false;
  }
  std::vector<std::string> mended;
  if (auto refused = acceptread(df, got, path, mended)) {
    gtornbysave.reset();
    platform::dialogs().message(*refused);
    return false;
  }
  // Torn by a stopped save: said so, whatever was set right.
  if (gtornbysave && gtornbysave->first == path)
    platform::dialogs().message(tornbysavemessage(path, gtornbysave->second, mended));
  else if (!mended.empty())
    platform::dialogs().message(mendedmessage(path, mended));
  gtornbysave.reset();
  return true;
}

}  // namespace CXM
