#include "platform/printing.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/file_steps.h"
#include "platform/filedialogs.h"
#include "platform/safe_file.h"

namespace platform {
namespace {

// Without a desktop there is no printer: the page setup is cancelled.
class NullPrintJob final : public PrintJob {
 public:
  bool pageSetup() override { return false; }
  std::string setupText() const override { return {}; }
  void setOrientation(Orientation o) override { orientation_ = o; }
  Orientation orientation() const override { return orientation_; }
  Paper paper() const override { return {}; }
  bool printDialog() override { return false; }
  Graphics& measuring() override { throw PrintFailure(destination()); }
  Graphics& begin() override { throw PrintFailure(destination()); }
  Graphics& page() override { throw PrintFailure(destination()); }
  void newPage() override { throw PrintFailure(destination()); }
  void end() override {}
  std::string destination() const override { return "no printer"; }

 private:
  Orientation orientation_ = Orientation::Portrait;
};

class NullPrinting final : public Printing {
 public:
  std::unique_ptr<PrintJob> newJob() override { return std::make_unique<NullPrintJob>(); }
};

NullPrinting gNullPrinting;
Printing* gPrinting = &gNullPrinting;

std::string gPrintFolder;
int gUnnamedFails = 0;
bool gUnmapped = false;
int gDiskAnswer = 0;

std::string printFolder() {
  if (!gPrintFolder.empty()) return gPrintFolder;
  std::error_code error;
  const std::filesystem::path temporaries = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : temporaries.string();
}

// A new file of the user's alone in `folder` with no name: one made without
// a name where the disk can, else (a disk without such files answers in
// several ways) one made under a new name of its own, `name`, which stays
// until the print engine has opened the file (some disks, user-space ones
// among them, open a file whose name is gone no more).  -1 with errno the
// reason the second way failed.
int unnamedFile(const std::string& folder, std::string& name) {
  int fd = -1;
  if (gUnnamedFails != 0) {
    errno = gUnnamedFails;
  } else {
    fd = createIn(AT_FDCWD, folder, O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd >= 0) return fd;
  const int written = createNumbered(AT_FDCWD, folder, ".vazoduzaz-ave-print." + std::to_string(::getpid()) + ".",
                                     name, 0600);
  if (written < 0) {
    name.clear();
    return -1;
  }
  name = folder + "/" + name;
  // Opened again, through itself, for reading too: the first is for writing only.
  fd = ::open(("/proc/self/fd/" + std::to_string(written)).c_str(), O_RDWR | O_CLOEXEC);
  const int error = errno;
  ::close(written);
  if (fd < 0) {
    (void)removeIn(AT_FDCWD, name);  // made a moment ago, and never handed on
    name.clear();
  }
  errno = error;
  return fd;
}

// Whether the disk of the file `fd` takes no more of the user's: a block
// written past the file's end is refused for want of room (and taken back
// otherwise).  Asked after the engine's output came out short, which is
// what a full disk does to it.
bool noRoomLeft(int fd) {
  int error = gDiskAnswer;
  if (error == 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const std::string block(4096, '\0');
    if (writeAt(fd, block, st.st_size) >= 0) {
      // Taken back; the file goes with the job in any case.
      const bool takenBack = cutTo(fd, st.st_size) == 0;
      (void)takenBack;
      return false;
    }
    error = errno;
  }
  return error == ENOSPC || error == EDQUOT;
}

// The bytes of the open file `fd` as the engine left them, seen where they
// lie (mapped, read-only) rather than read into memory and written from
// there; read where the disk cannot map its files.  ok() false, with errno
// the reason, where neither can be done.
class EngineOutput {
 public:
  explicit EngineOutput(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if (st.st_size == 0) return;
      void* at = gUnmapped ? MAP_FAILED : ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
      if (at != MAP_FAILED) {
        bytes_ = {static_cast<const char*>(at), size_t(st.st_size)};
        mapped_ = true;
        return;
      }
    }
    bool more = false;  // no bound but the file's size
    ok_ = readWhole(fd, std::numeric_limits<size_t>::max(), read_, more);
    bytes_ = read_;
  }
  ~EngineOutput() {
    if (mapped_) ::munmap(const_cast<char*>(bytes_.data()), bytes_.size());
  }
  EngineOutput(const EngineOutput&) = delete;
  EngineOutput& operator=(const EngineOutput&) = delete;
  bool ok() const { return ok_; }
  std::string_view bytes() const { return bytes_; }

 private:
  bool ok_ = true, mapped_ = false;
  std::string read_;
  std::string_view bytes_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One entry of a cross-reference table, its 20 bytes `entry`: ten digits of
// offset, a blank, five of generation, a blank, "n" (in use) or "f" (free),
// and a line end of two bytes.
bool readEntry(std::string_view entry, unsigned long long& offset, unsigned long long& generation, char& kind) {
  auto digits = [&entry](size_t from, size_t count, unsigned long long& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (!isDigit(entry[i])) return false;
      value = value * 10 + unsigned(entry[i] - '0');
    }
    return true;
  };
  if (entry.size() != 20) return false;
  kind = entry[17];
  const std::string_view end = entry.substr(18);
  return digits(0, 10, offset) && entry[10] == ' ' && digits(11, 5, generation) && entry[16] == ' ' &&
         (kind == 'n' || kind == 'f') && (end == " \n" || end == " \r" || end == "\r\n");
}

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// Reads the number at `at` in `text`, past blanks; false where none stands.
bool readNumber(std::string_view text, size_t& at, unsigned long long& number) {
  while (at < text.size() && isBlank(text[at])) ++at;
  const size_t from = at;
  number = 0;
  while (at < text.size() && isDigit(text[at]) && at - from < 19)
    number = number * 10 + unsigned(text[at++] - '0');
  return at > from;
}

// Reads the word `word` at `at` in `text`, past blanks.
bool readWord(std::string_view text, size_t& at, std::string_view word) {
  while (at < text.size() && isBlank(text[at])) ++at;
  if (text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

}  // namespace

bool isWholePdf(std::string_view pdf) {
  if (pdf.substr(0, 5) != "%PDF-") return false;
  size_t end = pdf.size();
  while (end > 0 && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r' || pdf[end - 1] == ' ')) --end;
  constexpr std::string_view kEnd = "%%EOF", kStart = "startxref";
  if (end < kEnd.size() || pdf.substr(end - kEnd.size(), kEnd.size()) != kEnd) return false;
  const size_t start = pdf.rfind(kStart, end - kEnd.size());
  if (start == std::string_view::npos) return false;
  size_t at = start + kStart.size();
  unsigned long long table = 0;
  if (!readNumber(pdf, at, table) || !readWord(pdf, at, kEnd) || at != end || table >= start) return false;
  // The table and each object start exactly where the engine counted.
  at = size_t(table);
  if (pdf.substr(at, 4) != "xref") return false;
  at += 4;
  // Sections of the table, each its first object's number and its count on
  // a line, then one entry of 20 bytes per object.
  unsigned long long objects = 0;
  bool listed = false;
  for (unsigned long long first = 0, count = 0; readNumber(pdf, at, first) && readNumber(pdf, at, count);) {
    if (count > (start - at) / 20) return false;
    while (at < start && (pdf[at] == ' ' || pdf[at] == '\r' || pdf[at] == '\n')) ++at;
    for (unsigned long long i = 0; i < count; ++i, at += 20) {
      unsigned long long offset = 0, generation = 0;
      char kind = 0;
      if (!readEntry(pdf.substr(at, 20), offset, generation, kind)) return false;
      if (kind == 'f') continue;
      if (offset >= table) return false;
      // "<number> <generation> obj" at the offset given.
      size_t object = size_t(offset);
      unsigned long long number = 0, itsGeneration = 0;
      if (!isDigit(pdf[object]) || (object > 0 && !isBlank(pdf[object - 1]))) return false;
      if (!readNumber(pdf, object, number) || number != first + i || !readNumber(pdf, object, itsGeneration) ||
          itsGeneration != generation || !readWord(pdf, object, "obj"))
        return false;
      listed = true;
    }
    objects = std::max(objects, first + count);
  }
  // The trailer counts the objects as the table lists them.
  unsigned long long size = 0;
  if (!listed || !readWord(pdf, at, "trailer") || !readWord(pdf, at, "<<")) return false;
  at = pdf.find("/Size", at);
  if (at >= start) return false;
  at += 5;
  return readNumber(pdf, at, size) && size == objects;
}

std::string printFileFailure(const std::string& file, const std::string& because, const std::string& advice) {
  return "Error: Nothing was printed to the file \"" + file + "\" because " + because + ". " + advice;
}

std::optional<std::string> printFileRefusal(const std::string& file) {
  return refusedName(file, [&file](WriteFailure reason, const LinkRefusal& link) {
    return printFileFailure(file, describeWriteFailure(reason, link));
  });
}

PrintFile::PrintFile(std::string chosen)
    : chosen_(std::move(chosen)),
      chosenFolder_(folderIdentityOf(folderOf(resolvedPath(chosen_)))),
      folder_(printFolder()) {
  fd_.reset(unnamedFile(folder_, name_));
  if (fd_.ok()) {
    if (!name_.empty() && !identityOf(fd_.get(), made_)) {
      // Nothing known of it to tell its name by later: it goes at once.
      (void)removeIn(AT_FDCWD, name_);
      name_.clear();
    }
    return;
  }
  const WriteFailure reason = failureOfError(errno);
  const std::string folder = "the temporary folder \"" + folder_ + "\"";
  throw PrintFileNotWritten(
      chosen_, printFileFailure(chosen_,
                                reason == WriteFailure::NoFolder
                                    ? folder + ", where the printout is made first, does not exist"
                                    : "the printout could not be made first in " + folder + ": " +
                                          describeWriteFailure(reason),
                                reason == WriteFailure::DiskFull ? "Please make room on that disk and print again."
                                                                 : "Please print again."));
}

PrintFile::~PrintFile() {
  engineOpened();
}

void PrintFile::engineOpened() {
  if (name_.empty()) return;
  // Only while the name still leads to this very file.
  struct stat st {};
  if (::lstat(name_.c_str(), &st) == 0 && identityOf(st).sameFile(made_)) (void)removeIn(AT_FDCWD, name_);
  name_.clear();
}

void PrintFile::engineCouldNotOpen() {
  engineOpened();
  throw PrintFileNotWritten(
      chosen_, printFileFailure(chosen_,
                                "the print engine could not open the file it makes the printout in, in the "
                                "temporary folder \"" + folder_ + "\"",
                                "Please print again."));
}

std::string PrintFile::enginePath() const { return "/proc/self/fd/" + std::to_string(fd_.get()); }

void PrintFile::finish(bool engineOk, std::optional<WriteResult>* result) {
  auto refuse = [this](const std::string& because, const char* advice = "Please print again.") {
    throw PrintFileNotWritten(chosen_, printFileFailure(chosen_, because, advice));
  };
  std::optional<EngineOutput> output;
  if (engineOk) output.emplace(fd_.get());
  if (output && !output->ok()) refuse(describeWriteFailure(failureOfError(errno)), kPrintToAnotherFile);
  if (!output || !isWholePdf(output->bytes())) {
    if (noRoomLeft(fd_.get()))
      refuse("the temporary folder's disk is full: the printout, made first in \"" + folder_ +
                 "\", did not fit there",
             "Please make room on that disk and print again.");
    refuse(engineOk ? "the printout came out incomplete: the print engine could not write all of it in \"" +
                          folder_ + "\""
                    : std::string("the print engine reported an error while it made the printout"));
  }
  const WriteResult written = writeFile(chosen_, output->bytes(), chosenFolder_);
  if (result) *result = written;
  if (!written.ok()) refuse(describeWriteFailure(written), kPrintToAnotherFile);
}

namespace testing {
void printFilesIn(const std::string& folder) { gPrintFolder = folder; }
void failUnnamedPrintFiles(int error) { gUnnamedFails = error; }
void printFilesUnmapped(bool unmapped) { gUnmapped = unmapped; }
void printFilesDiskAnswers(int error) { gDiskAnswer = error; }
}  // namespace testing

Printing& printing() { return *gPrinting; }
void install(Printing* p) { gPrinting = p ? p : &gNullPrinting; }

}  // namespace platform
