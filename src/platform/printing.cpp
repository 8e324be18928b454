#include "platform/printing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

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

std::string printFolder() {
  if (!gPrintFolder.empty()) return gPrintFolder;
  std::error_code error;
  const std::filesystem::path temporaries = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : temporaries.string();
}

// A new file of the user's alone in `folder` with no name: one made without
// a name where the disk can, else one made under a new name that is
// removed at once.
int unnamedFile(const std::string& folder) {
  int fd = -1;
  if (gUnnamedFails != 0) {
    errno = gUnnamedFails;
  } else {
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name;
  const int written = createNumbered(AT_FDCWD, folder, ".vazoduzaz-ave-print." + std::to_string(::getpid()) + ".",
                                     name, 0600);
  if (written < 0) return -1;
  // Opened again, through itself, for reading too: the first is for writing only.
  fd = ::open(("/proc/self/fd/" + std::to_string(written)).c_str(), O_RDWR | O_CLOEXEC);
  const int error = errno;
  ::unlink((folder + "/" + name).c_str());
  ::close(written);
  errno = error;
  return fd;
}

}  // namespace

std::string printFileFailure(const std::string& file, const std::string& because) {
  return "Error: Nothing was printed to the file \"" + file + "\" because " + because +
         ". Please print again and choose another file.";
}

std::optional<std::string> printFileRefusal(const std::string& file) {
  LinkRefusal link;
  const auto refusal = linkRefusal(file, &link);
  if (!refusal) return std::nullopt;
  return printFileFailure(file, describeWriteFailure(*refusal, link));
}

PrintFile::PrintFile(std::string chosen) : chosen_(std::move(chosen)) {
  fd_ = unnamedFile(printFolder());
  if (fd_ < 0) throw PrintFailure(chosen_);
}

PrintFile::~PrintFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string PrintFile::enginePath() const { return "/proc/self/fd/" + std::to_string(fd_); }

void PrintFile::finish() {
  std::string bytes;
  struct stat st {};
  bool read = ::fstat(fd_, &st) == 0;
  if (read) {
    bytes.resize(size_t(st.st_size));
    size_t got = 0;
    while (read && got < bytes.size()) {
      const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, off_t(got));
      if (n > 0) {
        got += size_t(n);
      } else if (n == 0) {
        read = false;
        errno = EIO;
      } else if (errno != EINTR) {
        read = false;
      }
    }
  }
  if (!read) throw PrintFileNotWritten(chosen_, printFileFailure(chosen_, describeWriteFailure(failureOfError(errno))));
  const WriteResult written = writeFile(chosen_, bytes);
  if (!written.ok()) throw PrintFileNotWritten(chosen_, printFileFailure(chosen_, describeWriteFailure(written)));
}

namespace testing {
void printFilesIn(const std::string& folder) { gPrintFolder = folder; }
void failUnnamedPrintFiles(int error) { gUnnamedFails = error; }
}  // namespace testing

Printing& printing() { return *gPrinting; }
void install(Printing* p) { gPrinting = p ? p : &gNullPrinting; }

}  // namespace platform
