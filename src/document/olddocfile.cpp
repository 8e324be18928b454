#include "document/olddocfile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace CXM {
namespace {

enum class ReadResult { Read, NoStream, WrongSize, Failed };

// Reads the first `size` bytes of the file at `path`: a shorter file is
// refused, the tail of a longer one is ignored.
ReadResult readrecord(const std::string& path, size_t size, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return ReadResult::Failed;
  if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::NoStream;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::NoStream;
  auto length = std::filesystem::file_size(path, ec);
  if (ec) return ReadResult::Failed;
  if (length < size) return ReadResult::WrongSize;
  out.assign(size, '\0');
  if (!in.read(out.data(), std::streamsize(size)) || in.gcount() != std::streamsize(size)) {
    return ReadResult::Failed;
  }
  return ReadResult::Read;
}

bool checkversion(int32_t version, int32_t wanted) {
  if (version == wanted) return true;
  platform::beep();
  return false;
}

// The shared shape of the three readers.  A file too short is refused like
// one of the wrong version: converting the missing bytes as zeros would
// write a damaged document under a new name.  Every version reads its
// record from a longer file and lets its version decide, as the current
// reader does.
template <class Record, class Check>
bool readold(Record& df, const FileRef& f, Check check) {
  if (!f) {
    platform::beep();
    return false;
  }
  std::string bytes;
  switch (readrecord(*f, Record::kSize, bytes)) {
    case ReadResult::NoStream:
      platform::beep();
      return false;
    case ReadResult::WrongSize:
      platform::beep();
      platform::beep();
      return false;
    case ReadResult::Failed:
      return false;
    case ReadResult::Read:
      break;
  }
  df.setStringValue(bytes);
  if (!check(df)) {
    platform::beep();
    return false;
  }
  return true;
}

}  // namespace

bool checkthedf7(const BigDataFork7& df) { return checkversion(df.dfversion(), 700); }
bool checkthedf8(const BigDataFork& df) { return checkversion(df.dfversion(), 800); }
bool checkthedf9(const BigDataFork& df) { return checkversion(df.dfversion(), 900); }

bool readdocfile7(BigDataFork7& df, const FileRef& f) {
  return readold(df, f, [](const BigDataFork7& d) { return checkthedf7(d); });
}
bool readdocfile8(BigDataFork& df, const FileRef& f) {
  return readold(df, f, [](const BigDataFork& d) { return checkthedf8(d); });
}
bool readdocfile9(BigDataFork& df, const FileRef& f) {
  return readold(df, f, [](const BigDataFork& d) { return checkthedf9(d); });
}

}  // namespace CXM
