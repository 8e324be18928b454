#include "platform/writing_over.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/record_lines.h"
#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"

namespace platform {
using namespace stopped;
using recordlines::hexDigits;
using recordlines::line;
using recordlines::number;
using recordlines::numbers;
namespace {
// The mark a save in place leaves on the document while it writes over it:
//   vazoduzaz-ave writing over 3
//   started 1765000000
//   file 2049 5678 1765000000012345678
//   was <32 hexadecimal digits>
//   becomes <32 hexadecimal digits>
//   document /home/ann/Books 2021.cx10
// each hash the XXH3-128 of the blocks' hashes, as FileState keeps them;
// "file", the document's device, inode and birth (nanoseconds; 0 where its
// disk does not tell) as the save found it: the birth tells that very file
// from a later one given the same inode number.  Kept on the document (an
// extended attribute) where its disk keeps one; else, the same text, in a
// record of its own beside it (kWritingOverRecord), which every disk keeps,
// and in a copy of that record in the program's own folder
// (kWritingOverFolder), named by the file's identity.
constexpr const char* kWritingOverAttribute = "user.vazoduzaz-ave.writing-over";
constexpr std::string_view kWritingOverHead = "vazoduzaz-ave writing over 3\n";
// The record's name beside the document: "." + the start of its name + "."
// + the process + this + a counter.
constexpr std::string_view kWritingOverRecord = ".vzw";
// The program's own folder of the records' copies, in its data folder.
constexpr const char* kWritingOverFolder = "writing-over";
// The most a record holds: far above any mark of a path the system lets a
// file have.
constexpr size_t kWritingOverMax = 8192;

std::string blocksHash(const std::vector<uint64_t>& blocks) {
  return hashText(std::string_view(reinterpret_cast<const char*>(blocks.data()), blocks.size() * sizeof(uint64_t)));
}

// The name of the copy of the record of the file `id` in the program's own
// folder: its device, inode and birth.
std::string keptRecordName(const FileIdentity& id) {
  return std::to_string(id.device) + "." + std::to_string(id.inode) + "." + std::to_string(uint64_t(id.bornNs));
}

// The file open as `fd`: its device, inode and birth.
std::optional<FileIdentity> fileOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  FileIdentity id = identityOf(st);
  id.bornNs = bornOf(fd);
  return id;
}

// Whether `mark` names the very file `id`: its device, its inode and its
// birth (0 on both sides where the disk does not tell it).
bool namesTheFile(const WritingOverMark& mark, const FileIdentity& id) {
  return mark.file.sameFile(id) && mark.file.bornNs == id.bornNs;
}
}  // namespace

std::string writingOverMarkText(const WritingOverMark& mark) {
  std::string text(kWritingOverHead);
  text += "started " + std::to_string(mark.started) + "\n";
  text += "file " + std::to_string(mark.file.device) + " " + std::to_string(mark.file.inode) + " " +
          std::to_string(uint64_t(mark.file.bornNs)) + "\n";
  text += "was " + mark.was + "\nbecomes " + mark.becomes + "\n";
  return text + "document " + mark.document;
}

std::optional<WritingOverMark> writingOverMarkOf(std::string_view text) {
  WritingOverMark mark;
  if (!text.starts_with(kWritingOverHead)) return std::nullopt;
  text.remove_prefix(kWritingOverHead.size());
  std::string_view started, file, was, becomes;
  const auto when = line(text, "started", started) ? number<int64_t>(started) : std::nullopt;
  if (!when || *when < 0) return std::nullopt;
  mark.started = *when;
  // Three numbers exactly: the device, the inode and the birth.
  const auto n = line(text, "file", file) ? numbers(file, 3) : std::nullopt;
  if (!n || (*n)[2] > uint64_t(INT64_MAX)) return std::nullopt;
  mark.file = FileIdentity{(*n)[0], (*n)[1]};
  mark.file.bornNs = int64_t((*n)[2]);
  if (!line(text, "was", was) || !hexDigits(was, 32) || !line(text, "becomes", becomes) || !hexDigits(becomes, 32))
    return std::nullopt;
  mark.was = std::string(was);
  mark.becomes = std::string(becomes);
  constexpr std::string_view documentWord = "document ";
  if (!text.starts_with(documentWord) || text.size() == documentWord.size()) return std::nullopt;
  mark.document = std::string(text.substr(documentWord.size()));
  return mark;
}

WritingOverMarked markWritingOver(int fd, int dir, const std::string& target, const std::vector<uint64_t>& was,
                                  const std::vector<uint64_t>& becomes) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  WritingOverMark mark;
  mark.started = int64_t(now.tv_sec);
  if (const auto id = fileOf(fd)) mark.file = *id;
  mark.was = blocksHash(was);
  mark.becomes = blocksHash(becomes);
  mark.document = target;
  const std::string text = writingOverMarkText(mark);
  WritingOverMarked marked;
  if (setAttribute(fd, kWritingOverAttribute, text) == 0) {
    marked.where = WritingOverMarked::Where::OnFile;
    return marked;
  }
  // A disk that keeps no such mark (ramfs, many network and user-space
  // disks): a copy of the record in the program's own folder, found by the
  // file's identity wherever the document is moved; then the record beside
  // the document, whole and synced, with its name, before any byte is
  // written over.  Where no file can be made there, only the copy is kept,
  // and the save says so.
  if (const Descriptor own = openOwnDataFolder(kWritingOverFolder, true); own.ok()) {
    const std::string name = keptRecordName(mark.file);
    struct stat made {};
    if (writeFileIn(own.get(), ownDataFolderPath(kWritingOverFolder), name, text) &&
        ::fstatat(own.get(), name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0) {
      marked.kept = name;
      marked.keptId = identityOf(made);
    }
  }
  if (testing::writeSeams().fails(testing::FailAt::Temporary)) return marked;
  const std::string folder = folderOf(target);
  std::string name;
  const Descriptor record(createNumbered(dir, folder,
                                         numberedNameStart(fileNameOf(target), kWritingOverRecord), name, 0600));
  if (!record.ok()) return marked;
  struct stat made {};
  const bool kept = ::fstat(record.get(), &made) == 0 && writeAll(record.get(), text) && syncNow(record.get()) == 0 &&
                    syncNow(dir) == 0;
  if (!kept) {
    (void)removeOwnFile(dir, name, identityOf(made));
    return marked;
  }
  marked.where = WritingOverMarked::Where::Beside;
  marked.record = name;
  marked.recordId = identityOf(made);
  return marked;
}

void unmarkWritingOver(int fd, int dir, const WritingOverMarked& marked) {
  if (marked.where == WritingOverMarked::Where::OnFile) (void)removeAttribute(fd, kWritingOverAttribute);
  if (marked.where == WritingOverMarked::Where::Beside) (void)removeOwnFile(dir, marked.record, marked.recordId);
  if (!marked.kept.empty())
    if (const Descriptor own = openOwnDataFolder(kWritingOverFolder, false); own.ok())
      (void)removeOwnFile(own.get(), marked.kept, marked.keptId);
}

namespace {
// The record `name` in the folder open as `dir`, a regular file of the
// user's own (no link followed), read whole, `st` its status; none for any
// other, or one longer than any record.
std::optional<std::string> recordIn(int dir, const std::string& name, struct stat& st) {
  const Descriptor record = opened(dir, name);
  std::string text;
  bool more = false;
  if (!record.ok() || ::fstat(record.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      !readWhole(record.get(), kWritingOverMax, text, more) || more)
    return std::nullopt;
  return text;
}

// The record at `name` in the folder open as `dir`, where it is one of the
// program's (the user's own regular file, no link followed, that neither
// group nor others may write: others may have given it another name, a
// snapshot made with hard links, but none could have written it) and names
// the file `id`: its text is handed to `take`, then it is cleared: emptied
// where it has other names, so that it tells nothing through them again,
// and its name here removed.  A record emptied so through another of its
// names is removed without a word; any other (another file's, or of a form
// this version does not know) is left as it is.
void takeRecordIn(int dir, const std::string& name, const FileIdentity& id,
                  const std::function<void(std::string_view)>& take) {
  // Read where the disk takes no change too (a torn document on a stick
  // mounted read-only is still told torn); opened for writing only to empty
  // it.
  struct stat now {};
  const std::optional<std::string> text = recordIn(dir, name, now);
  if (!text || (now.st_mode & 022) != 0) return;
  if (text->empty()) {
    // Emptied through another name, or made by a save stopped before it
    // wrote it: never one a save that still runs is about to write.
    const auto parts = numberedNameOf(name, kWritingOverRecord);
    if (!parts || !temporaryWriterGoneIn(dir, name, parts->pid)) return;
  } else {
    const std::optional<WritingOverMark> mark = writingOverMarkOf(*text);
    if (!mark || !namesTheFile(*mark, id)) return;
    take(*text);
    if (now.st_nlink > 1) {
      const Descriptor writable(::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      struct stat again {};
      if (!writable.ok() || ::fstat(writable.get(), &again) != 0 || !identityOf(again).sameFile(identityOf(now)) ||
          cutTo(writable.get(), 0) != 0)
        return;
    }
  }
  (void)removeOwnFile(dir, name, identityOf(now));
}

// Every record in the folder open as `dir` that names the file `id`, taken
// (takeRecordIn).
void takeRecordsIn(int dir, const FileIdentity& id, const std::function<void(std::string_view)>& take) {
  for (const std::string& name : namesIn(dir))
    if (numberedNameOf(name, kWritingOverRecord)) takeRecordIn(dir, name, id, take);
}

// The copy of the record of the file `id` kept in the program's own
// folder, where there is one that names it: its text is handed to `take`,
// the records beside the document where that save found it (in the folder
// its path named then, wherever the document is now) are taken too, and
// the copy goes.
void takeKeptRecord(const FileIdentity& id, const std::function<void(std::string_view)>& take) {
  const Descriptor own = openOwnDataFolder(kWritingOverFolder, false);
  if (!own.ok()) return;
  const std::string name = keptRecordName(id);
  struct stat st {};
  const std::optional<std::string> text = recordIn(own.get(), name, st);
  const std::optional<WritingOverMark> mark = text ? writingOverMarkOf(*text) : std::nullopt;
  if (!mark || !namesTheFile(*mark, id)) return;
  take(*text);
  if (const FolderHold then = holdFolder(folderOf(mark->document)); then.folder.held())
    takeRecordsIn(then.folder.fd(), id, take);
  (void)removeOwnFile(own.get(), name, identityOf(st));
}

}  // namespace

std::optional<WritingOverLeft> stopped::writingOverLeftIn(int dir, const std::string& document,
                                                          const std::function<std::vector<uint64_t>()>& now) {
  const Descriptor file = opened(dir, document);
  struct stat st {};
  if (!file.ok() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const std::optional<FileIdentity> id = fileOf(file.get());
  if (!id) return std::nullopt;
  std::optional<WritingOverLeft> left;
  std::optional<std::string> hash;
  auto judge = [&](std::string_view text) {
    const std::optional<WritingOverMark> mark = writingOverMarkOf(text);
    WritingOverLeft found;
    if (!mark) {
      found.torn = true;  // a mark of a form this version does not know: torn, for all it tells
    } else {
      if (!hash) hash = blocksHash(now());
      found.started = mark->started;
      found.torn = *hash != mark->was && *hash != mark->becomes;
    }
    if (!left || (found.torn && !left->torn)) left = found;
  };
  std::string value(4096, '\0');
  const ssize_t got = ::fgetxattr(file.get(), kWritingOverAttribute, value.data(), value.size());
  if (got > 0) {
    value.resize(size_t(got));
    judge(value);
    (void)removeAttribute(file.get(), kWritingOverAttribute);
  }
  takeKeptRecord(*id, judge);
  takeRecordsIn(dir, *id, judge);
  return left;
}
}  // namespace platform
