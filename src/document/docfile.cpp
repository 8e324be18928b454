#include "document/docfile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "document/calendar.h"
#include "document/defaults.h"
#include "document/file_messages.h"
#include "document/neverwritten.h"

#include "platform/document_lock.h"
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

// The used entries of each month moved up to its first slots, in their order.
void closeupmonths(BigDataFork& df) {
  for (int64_t month = 1; month <= 12; ++month) {
    int64_t to = 0;
    for (int64_t from = 0; from < kMonthCapacity; ++from) {
      auto slot = df.stuff(getstuffindex(month, from));
      if (slot.thetype() == 0) continue;
      if (from != to) {
        df.stuff(getstuffindex(month, to)) = slot;
        // The slot moved away from is left empty through and through.
        clearonestuff(df, month, from);
      }
      ++to;
    }
  }
}

}  // namespace

void repairdocument(BigDataFork& df) {
  auto clampCount = [](int32_t n, int32_t max) { return n < 0 ? 0 : (n > max ? max : n); };
  df.setnumoldentries(clampCount(df.numoldentries(), 100));
  df.setnumoldpaymenttypes(clampCount(df.numoldpaymenttypes(), 50));
  df.setnuminvoices(clampCount(df.numinvoices(), 50));
  df.setnumchecks(clampCount(df.numchecks(), 50));
  if (df.lastsavedmonth() < 0 || df.lastsavedmonth() > 12) df.setlastsavedmonth(0);
  if (df.invoicebackcolorchoice() < 0 || df.invoicebackcolorchoice() > 2)
    df.setinvoicebackcolorchoice(0);
  // A stored document is never locked: a lock byte left set (by a crash of
  // another program, or a damaged file) would refuse every save.
  df.setdoclocked(false);
  closeupmonths(df);
}

namespace {

// The checks that follow every read: the version, then the length.  Gives
// the reason of a refusal, or nothing for an accepted document.
std::optional<std::string> acceptread(BigDataFork& df, size_t length, const std::string& path) {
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
  if (auto refused = refusedamaged(df, path)) return refused;
  repairdocument(df);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> refusedamaged(const BigDataFork& df, const std::string& path) {
  // An undated year's months would show as "December 76785725", and no day
  // of them could be counted.
  std::optional<std::string> refused;
  if (!fiscalyeardated(df)) {
    refused = openrefusedmessage(path, OpenRefusal::UndatedYear);
  } else if (auto what = neverwritten(df)) {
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
  return !acceptread(df, length, "");
}

bool readdocfile(BigDataFork& df, const std::string& path) {
  // The file goes straight into the record; bytes after a short file are fill.
  size_t got = 0;
  bool longer = false;
  const platform::ReadStatus status = platform::readFileInto(path, df.wbytes(), kDocFileSize, got, longer);
  std::memset(df.wbytes() + got, 0, kDocFileSize - got);
  if (status != platform::ReadStatus::Ok) {
    if (status == platform::ReadStatus::Missing) platform::beep();
    platform::dialogs().message(readfailedmessage(path, status));
    return false;
  }
  if (auto refused = acceptread(df, got, path)) {
    platform::dialogs().message(*refused);
    return false;
  }
  return true;
}

}  // namespace CXM
