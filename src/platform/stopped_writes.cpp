#include "platform/stopped_writes.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/known_file.h"
#include "platform/platform.h"
#include "platform/temporary_mark.h"

namespace platform {
using namespace stopped;

namespace {
// The file at `path` as fstatat finds it; none where there is none.
std::optional<struct stat> statOf(int dir, const std::string& path) {
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

// Whether `now` is the very file a mark recorded as `replaced`: the same
// inode, the write time and the birth it had (where the disk tells one),
// which a rename keeps and a new file given that inode number since, even
// within the same tick, does not.
bool isReplacedFile(const FileIdentity& replaced, const FileIdentity& now) {
  return replaced.sameFile(now) && replaced.modifiedNs == now.modifiedNs && replaced.bornNs == now.bornNs;
}

// The names (as paths in `folder`) in the folder open as `dir` of
// temporaries of writes whose process no longer runs (temporaryWriterGoneIn:
// never told by the number alone): those of the file `fileName`; or, with
// `otherNames`, those of files of other names (the document renamed since,
// for all their names tell).
std::vector<std::string> namesBesideIn(int dir, const std::string& folder, const std::string& fileName,
                                       bool otherNames = false) {
  std::vector<std::string> found;
  for (const std::string& name : namesIn(dir)) {
    const auto parts = temporaryNameOf(name);
    if (parts && parts->isFor(fileName) != otherNames &&
        temporaryWriterGoneIn(dir, joinedPath(folder, name), parts->pid))
      found.push_back(joinedPath(folder, name));
  }
  return found;
}

// The files at the other versions' names (otherVersionName, no `kind`) of
// the file `fileName` in the folder open as `dir`, as found, no link
// followed: each name, status and identity (its birth too).
struct OtherVersion {
  std::string name;
  struct stat st {};
  FileIdentity id;
};
std::vector<OtherVersion> otherVersionsIn(int dir, const std::string& fileName) {
  std::vector<OtherVersion> found;
  for (const std::string& name : namesIn(dir)) {
    struct stat st {};
    if (!isOtherVersionName(name, fileName) || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    OtherVersion other{name, st, identityOf(st)};
    other.id.bornNs = bornAt(dir, name);
    found.push_back(std::move(other));
  }
  return found;
}

// The empty files a write on a disk without the swap makes at the other
// version's name of `target` before the file there goes aside to it, where
// a stop left them: the user's own, with one name and nothing in them, go.
void removePlaceholdersIn(int dir, const std::string& target) {
  for (const OtherVersion& other : otherVersionsIn(dir, fileNameOf(target)))
    if (soleOwnFile(other.st) && other.st.st_size == 0) (void)removeOwnFile(dir, other.name, other.id);
}

// Moves the file at `from` (the user's, found as `id`) into sight beside
// the file `target`, under another version's name, only while `from` still
// leads to it and that name is free: where it now lies.
std::string intoSight(int dir, const std::string& from, const FileIdentity& id, const std::string& target) {
  const auto st = statOf(dir, from);
  if (!st || !identityOf(*st).sameFile(id)) return from;
  const std::string to = otherVersionName(target);
  return renameToFreeName(dir, from, to) == 0 ? to : from;
}

// A file a stopped save moved aside under another version's name, as found.
struct SetAside {
  std::string path;  // where it lies
  FileIdentity id;   // as found
  // The very file the save was to replace, by the identity its mark
  // records: it alone may be removed.  Any other is only told of.
  bool proven = false;
};
// otherVersionSetAside, among the names in the folder open as `dir`, the
// file `path` its document: the very file `replaced` (proven); where none
// is, a copy of it a restore or a move made (new on the disk, with the
// write time that file had, to the nanosecond or, where the copy kept
// whole seconds alone, to the second); where the mark records no file at
// all, the one whose change time fits the save's write `written`.
std::optional<SetAside> otherVersionSetAsideIn(int dir, const std::string& path,
                                                        const std::optional<FileIdentity>& replaced, int64_t written) {
  constexpr int64_t kSyncTakes = 600, kSecond = 1000000000;
  const std::string folder = folderOf(path);
  std::vector<SetAside> others;
  for (const OtherVersion& other : otherVersionsIn(dir, fileNameOf(path))) {
    if (!S_ISREG(other.st.st_mode)) continue;
    SetAside aside{joinedPath(folder, other.name), other.id};
    if (replaced && isReplacedFile(*replaced, aside.id)) {
      aside.proven = true;
      return aside;
    }
    others.push_back(std::move(aside));
  }
  std::sort(others.begin(), others.end(), [](const SetAside& a, const SetAside& b) { return a.path < b.path; });
  auto fits = [&](const SetAside& aside) {
    if (replaced) {
      const int64_t at = aside.id.modifiedNs;
      return at == replaced->modifiedNs || (at % kSecond == 0 && at / kSecond == replaced->modifiedNs / kSecond);
    }
    // Renamed: its change time is the rename's.
    const int64_t renamed = aside.id.changedNs / kSecond;
    return renamed >= written - 1 && renamed <= written + kSyncTakes;
  };
  // Of those whose change time fits, the one renamed there first.
  std::optional<SetAside> found;
  for (SetAside& aside : others)
    if (fits(aside) && (!found || (!replaced && aside.id.changedNs / kSecond < found->id.changedNs / kSecond)))
      found = std::move(aside);
  return found;
}

// Whether the stopped write that left `a` came before the one that left
// `b`, as their marks record it: an earlier boot of the computer before
// this one, an earlier process of this boot before a later one, and the
// same process's temporaries in the order of their counters.  Nothing is
// told from the files' times.  None: not to be told (two earlier boots).
std::optional<bool> cameBefore(const LeftoverTemporary& a, const LeftoverTemporary& b) {
  if (a.temp.thisBoot != b.temp.thisBoot) return !a.temp.thisBoot;
  if (!a.temp.thisBoot || a.temp.startTicks == 0 || b.temp.startTicks == 0) return std::nullopt;
  if (a.temp.startTicks != b.temp.startTicks) return a.temp.startTicks < b.temp.startTicks;
  const auto x = temporaryNameOf(fileNameOf(a.path)), y = temporaryNameOf(fileNameOf(b.path));
  if (!x || !y || x->pid != y->pid) return std::nullopt;
  return x->counter < y->counter;
}

// Once the whole new file of a stopped write, `standing`, has the name of
// `target` (in the folder open as `dir`), the file that write moved off the
// name to its other version's name goes: the user's own, with one name,
// that either holds just what now stands at the name or is, by the mark of
// that write, the very file it was to replace (`replaced`).
void removeVersionsTakenOver(int dir, const std::string& target, const std::optional<FileIdentity>& replaced,
                             const std::string& standing) {
  for (const OtherVersion& other : otherVersionsIn(dir, fileNameOf(target))) {
    if (!soleOwnFile(other.st)) continue;
    const bool wasReplaced = replaced && isReplacedFile(*replaced, other.id);
    if (!wasReplaced && other.st.st_size != int64_t(standing.size())) continue;
    if (!wasReplaced) {
      const ReadResult bytes = readIn(dir, other.name, standing.size());
      if (bytes.status != ReadStatus::Ok || bytes.truncated || bytes.data != standing) continue;
    }
    (void)removeOwnFile(dir, other.name, other.id);
  }
}
}  // namespace

std::vector<std::string> leftoverTemporaryNames(const std::string& path) {
  const std::string target = resolvedPath(path);
  const FolderHold hold = holdFolder(folderOf(target));
  if (!hold.folder.held()) return {};
  return namesBesideIn(hold.folder.fd(), hold.folder.path(), fileNameOf(target));
}

void removeLeftoverTemporaries(const HeldFolder& folder, const std::string& fileName) {
  const int dir = folder.fd();
  const std::string document = joinedPath(folder.path(), fileName);
  // Only one the program made for this very document, the user's alone
  // (ownTemporary), that holds no whole version.
  for (const std::string& left : namesBesideIn(dir, folder.path(), fileName))
    if (const auto own = ownTemporaryIn(dir, left, document, kLeftoverReadMax); own && !own->whole)
      (void)removeOwnName(dir, left, own->id);
}

void removeLeftoverTemporaries(const std::string& path) {
  const std::string target = resolvedPath(path);
  if (const FolderHold hold = holdFolder(folderOf(target)); hold.folder.held())
    removeLeftoverTemporaries(hold.folder, fileNameOf(target));
}

StoppedWritesTidied tidyStoppedWrites(const HeldFolder& folder, const std::string& path, size_t maxBytes,
                                      StoppedWrites how) {
  StoppedWritesTidied out;
  const int dir = folder.fd();
  const std::string name = fileNameOf(path);
  const std::string target = joinedPath(folder.path(), name);
  // The file at the name, left marked by a write stopped after it took the
  // name: its mark goes, the mode it keeps given first.
  const std::optional<DocumentMark> stopped = clearDocumentMarkIn(dir, target);
  removePlaceholdersIn(dir, target);
  struct stat at {};
  const bool there = ::fstatat(dir, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0;
  std::optional<std::string> atName;
  auto bytesAtName = [&]() -> const std::string& {
    if (!atName) {
      ReadResult read = readIn(dir, target, maxBytes);
      atName = read.status == ReadStatus::Ok && !read.truncated ? std::move(read.data) : std::string();
    }
    return *atName;
  };
  auto holds = [&](const std::string& bytes) {
    return there && S_ISREG(at.st_mode) && at.st_size == int64_t(bytes.size()) && bytesAtName() == bytes;
  };
  // Puts a whole one in sight beside the name, under the other version's
  // name, and tells where.
  auto putInSight = [&](const LeftoverTemporary& left) {
    const std::string to = intoSight(dir, left.path, left.temp.id, target);
    if (to != left.path) out.putInSight.push_back(to);
  };
  std::vector<LeftoverTemporary> whole;
  for (const std::string& left : namesBesideIn(dir, folder.path(), name)) {
    const auto found = statOf(dir, left);
    if (!found) continue;
    const struct stat& st = *found;
    // A second name of the file at the name (a write stopped just after it
    // linked its new file there): the file keeps its own.
    if (there && identityOf(st).sameFile(identityOf(at))) {
      (void)removeOwnFile(dir, fileNameOf(left), identityOf(st));
      continue;
    }
    auto own = ownTemporaryIn(dir, left, target, maxBytes);
    if (!own) {
      // The file that write swapped off the name (no mark, at a temporary's
      // name of the process whose mark the file at the name carried): the
      // write meant it to go, and it goes; as does an empty one, made by a
      // write stopped before it marked it.
      const auto parts = temporaryNameOf(fileNameOf(left));
      const bool swappedOff = stopped && stopped->pid != 0 && parts && parts->pid == stopped->pid;
      if ((swappedOff || st.st_size == 0) && soleOwnFile(st) && kindOfTemporaryIn(dir, left, target) == TemporaryKind::Unmarked)
        (void)removeOwnFile(dir, fileNameOf(left), identityOf(st));
      continue;
    }
    // Cut off while written, or the name's very bytes: it holds nothing more.
    if (!own->whole || holds(own->bytes)) (void)removeOwnName(dir, left, own->id);
    else whole.push_back({left, std::move(*own)});
  }
  // A plain write's next write: a whole one not at the name is put in sight
  // beside it, under the other version's name.
  if (how == StoppedWrites::Before) {
    for (const LeftoverTemporary& other : whole) putInSight(other);
    return out;
  }
  if (whole.empty()) {
    // Stopped once its new file had the name: the file it moved off the
    // name goes as well.
    if (stopped && stopped->replaces && there && S_ISREG(at.st_mode))
      removeVersionsTakenOver(dir, target, stopped->replaces, bytesAtName());
    return out;
  }
  // The latest takes the name; one it came after goes; one whose order
  // cannot be told is put in sight beside it.
  size_t latest = 0;
  for (size_t i = 1; i < whole.size(); ++i)
    if (cameBefore(whole[latest], whole[i]).value_or(false)) latest = i;
  const LeftoverTemporary taken = std::move(whole[latest]);
  whole.erase(whole.begin() + std::ptrdiff_t(latest));
  for (const LeftoverTemporary& other : whole) {
    if (cameBefore(other, taken).value_or(false)) (void)removeOwnName(dir, other.path, other.temp.id);
    else putInSight(other);
  }
  const std::string from = fileNameOf(taken.path);
  const bool moved = there ? renameIn(dir, from, dir, name) == 0 : renameToFreeName(dir, from, name) == 0;
  if (!moved) return out;
  (void)clearDocumentMarkIn(dir, target);
  removeVersionsTakenOver(dir, target, taken.temp.replaces, taken.temp.bytes);
  (void)syncNow(dir);
  out.takenBack = true;
  return out;
}

StoppedWritesTidied takeStoppedWriteBack(const std::string& path, size_t maxBytes) {
  const std::string target = resolvedPath(path);
  const FolderHold hold = holdFolder(folderOf(target));
  if (!hold.folder.held()) return {};
  return tidyStoppedWrites(hold.folder, target, maxBytes, StoppedWrites::TakeBack);
}

std::string otherVersionName(const std::string& path, const std::string& kind) {
  const std::string folder = folderOf(path);
  NameParts name = partsOf(fileNameOf(path));
  if (!kind.empty()) name.extension.clear();
  const DateTime now = clock().now();
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d.%02d.%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string mark = (kind.empty() ? std::string(" (other version ") : " (" + kind + " put here ") + when;
  // Room for the mark, a number of up to three digits and the extension.
  const size_t longest = longestNameIn(folder);
  const size_t room = mark.size() + 5 + name.extension.size();
  const std::string stem = cutToBytes(name.stem, longest > room ? longest - room : 0);
  const std::string base = (path.find('/') == std::string::npos ? "" : folder + "/") + stem + mark;
  std::string aside = base + ")" + name.extension;
  struct stat st {};
  for (int n = 2; ::lstat(aside.c_str(), &st) == 0 && n < 1000; ++n)
    aside = base + " " + std::to_string(n) + ")" + name.extension;
  return aside;
}

bool isOtherVersionName(const std::string& name, const std::string& fileName) {
  // The file's stem, cut as otherVersionName cuts it, then the mark.
  const NameParts document = partsOf(fileName);
  const size_t at = name.find(" (other version ");
  return at != std::string::npos && at > 0 && document.stem.compare(0, at, name, 0, at) == 0 &&
         name.ends_with(")" + document.extension);
}

std::string otherVersionSetAside(const std::string& path, const std::optional<FileIdentity>& replaced,
                                 int64_t written) {
  const FolderHold hold = holdFolder(folderOf(path));
  if (!hold.folder.held()) return {};
  const auto aside =
      otherVersionSetAsideIn(hold.folder.fd(), joinedPath(hold.folder.path(), fileNameOf(path)), replaced, written);
  return aside ? aside->path : std::string();
}

// ---- The document's opening: a save's leftovers kept, offered or told

namespace {

// The document at `target` in the folder open as `dir` (no link followed):
// a regular file, open (not ok where there is none such), and its stat.
struct Document {
  Descriptor file;
  struct stat st {};
  Document(int dir, const std::string& target) : file(opened(dir, target)) {
    if (file.ok() && (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))) file.reset();
  }
};

// The process a temporary's name gives; 0 where it gives none.
long long processInName(const std::string& path) {
  const auto parts = temporaryNameOf(fileNameOf(path));
  return parts ? parts->pid : 0;
}

// A second name a save stopped on its way left to the document itself (the
// new file linked at the name, its temporary's name not yet removed): the
// name goes, while it still leads to the document; the document stays.
void removeNamesOfTheDocument(int dir, const std::vector<std::string>& names, const Document& document) {
  if (!document.file.ok()) return;
  const FileIdentity id = identityOf(document.st);
  for (const std::string& name : names)
    if (const auto st = statOf(dir, name); st && identityOf(*st).sameFile(id))
      (void)removeOwnFile(dir, fileNameOf(name), id);
}

// A save on a disk without the swap first gives its new file the other
// version's name as a second name; stopped there, that second name holds the new
// version beside the document, under a name that calls it another version.
// That second name goes, while it leads to the temporary: the temporary is
// then as the save left it before that step.
void removeSecondNamesAside(int dir, const std::vector<std::string>& names, const std::string& target) {
  std::vector<std::pair<std::string, FileIdentity>> linked;
  for (const std::string& name : names)
    if (const auto st = statOf(dir, name);
        st && S_ISREG(st->st_mode) && st->st_nlink == 2 && st->st_uid == ::geteuid())
      linked.emplace_back(name, identityOf(*st));
  if (linked.empty()) return;
  for (const OtherVersion& other : otherVersionsIn(dir, fileNameOf(target)))
    for (const auto& [temp, id] : linked)
      if (other.id.sameFile(id) && statOf(dir, temp)) (void)removeOwnFile(dir, other.name, id);
}

// What the file at `path` (the user's, found as `st`) holds, compared with
// the document's bytes: the same bytes, or nothing at all.
bool holdsNothingNew(int dir, const std::string& path, const struct stat& st, const ReadResult& document) {
  if (st.st_size == 0) return true;
  if (document.status != ReadStatus::Ok || document.truncated || int64_t(document.data.size()) != st.st_size)
    return false;
  const ReadResult bytes = readIn(dir, path, document.data.size() + 1);
  return bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == document.data;
}

// Whether a version of `target` kept already holds exactly `version`.
bool keptAlready(const std::string& target, std::string_view version) {
  const std::vector<uint64_t> blocks = blockHashesOf(version);
  for (const SafetyCopy& copy : keptSafetyCopies())
    if (copy.kind == CopyKind::WaitingVersion && copy.document == target && copy.copySize == int64_t(version.size()) &&
        copy.copyBlocks == blocks && readSafetyCopy(copy, version.size() + 1).data == version)
      return true;
  return false;
}

// Whether the version `own` (found at `at`) is this document's (`target`,
// in the folder open as `dir`; `document`, its bytes as read): only where
// the file at the name holds what its save was to replace (the fingerprint
// its mark recorded before the save wrote a byte) or the version itself;
// where no document stands at the name (a save stopped between its two
// renames), it is offered in the document's stead, which takes the name
// only while it is free.  Neither the path its mark names nor the file's
// identity decides it: another book copied to the very name is not the
// document the save was writing.  One whose mark names the document in
// another folder is a copy of that folder's files where that place still
// holds that document (but for one holding this very version: it reached
// it) or this very temporary's name.
enum class BookOf { This, ThatDocument, NotThis };
BookOf bookOf(const OwnTemporary& own, const std::string& at, int dir, const std::string& target,
              const ReadResult& document) {
  struct stat there {};
  if (own.folderMoved && !own.markedFor.empty()) {
    if (::lstat(own.markedFor.c_str(), &there) == 0) {
      const ReadResult held = readIn(AT_FDCWD, own.markedFor, own.bytes.size() + 1);
      if (held.status != ReadStatus::Ok || held.truncated || held.data != own.bytes) return BookOf::ThatDocument;
    }
    if (::lstat(joinedPath(folderOf(own.markedFor), fileNameOf(at)).c_str(), &there) == 0)
      return BookOf::ThatDocument;
  }
  if (::fstatat(dir, fileNameOf(target).c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
    return BookOf::This;
  if (document.status != ReadStatus::Ok || document.truncated) return BookOf::NotThis;
  if (document.data == own.bytes) return BookOf::This;
  return own.documentWas && fingerprintOf(document.data) == *own.documentWas ? BookOf::This : BookOf::NotThis;
}

// How the opening sorts a file it meets beside the document: each kind
// has one step of its own (LeftoverSorting::take).
enum class Sorted {
  Version,               // a whole version of this document's: kept, and offered
  CutOff,                // a temporary cut off while written: holds no version, goes
  NotThisBook,           // a whole version not shown to be this book's: told once
  ThatDocumentsVersion,  // a whole version of a document still at its place: told once
  OpenToOthers,          // marked for this document, not provably the user's alone
  OthersFile,            // marked for this document, another user's
  Unmarked,              // no mark, the user's own, one name
  LeftAlone,             // another document's, a later version's, or nothing
};

// A file beside the document, as sorted: its temporary's reading where it
// is one of the program's, and the document its mark names.
struct SortedFile {
  Sorted kind = Sorted::LeftAlone;
  std::optional<OwnTemporary> own;
  std::string markedFor;
  SortedFile(Sorted sorted = Sorted::LeftAlone, std::optional<OwnTemporary> temp = std::nullopt,
             std::string document = {})
      : kind(sorted), own(std::move(temp)), markedFor(std::move(document)) {}
};

// The document's opening's walk through what stopped saves left beside it
// (keepFinishedLeftovers): the document's own marks first, then each file at
// a temporary's name of it (and of the name it had before a rename), sorted
// and taken as its kind says, then the file a save set aside, then the
// versions found kept, the oldest first.  Every step is made in the
// document's folder, held (`folder`), never through a link.
class LeftoverSorting {
 public:
  LeftoverSorting(const HeldFolder& folder, const std::string& name, size_t maxBytes,
                  const SameDocument& sameDocument)
      : folder_(folder),
        dir_(folder.fd()),
        name_(name),
        target_(joinedPath(folder.path(), name)),
        maxBytes_(maxBytes),
        sameDocument_(sameDocument) {}

  Leftovers run() {
    readTheDocumentsMarks();
    const std::vector<std::string> names = namesBesideIn(dir_, folder_.path(), name_);
    removeSecondNames(names);
    for (const std::string& left : names)
      if (const auto st = statOf(dir_, left)) take(left, *st, sort(left, *st));
    sortRenamedDocumentsNames();
    findTheFileSetAside();
    keepVersions();
    return std::move(out_);
  }

 private:
  // The file at the name is the document, whatever mark a save stopped
  // after its rename (or an earlier version of the program) left on it; a
  // save in place stopped part-way left the document torn, as its mark says.
  void readTheDocumentsMarks() {
    stopped_ = clearDocumentMarkIn(dir_, target_);
    removePlaceholdersIn(dir_, target_);
    out_.tornInPlace = writingOverLeftIn(dir_, target_, [&] { return blockHashesOf(document().data); });
    if (out_.tornInPlace && !out_.tornInPlace->torn) out_.tornInPlace.reset();
  }

  // Names a save stopped on its way left to the document itself, or to its
  // temporary under the other version's name, go.
  void removeSecondNames(const std::vector<std::string>& names) {
    const Document open(dir_, target_);
    removeNamesOfTheDocument(dir_, names, open);
    removeSecondNamesAside(dir_, names, target_);
  }

  // What the file at a temporary's name of this document (`left`, found as
  // `st`) is.
  SortedFile sort(const std::string& left, const struct stat& st) {
    if (auto own = ownTemporaryIn(dir_, left, target_, maxBytes_)) return sortOwn(left, std::move(*own));
    const bool usersOwn = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    switch (kindOfTemporaryIn(dir_, left, target_)) {
      case TemporaryKind::NotProven: return {usersOwn ? Sorted::OpenToOthers : Sorted::OthersFile};
      // No mark: the document as it was, swapped out by a save stopped just
      // after its new file took the name (the document then still carries
      // that save's mark, and the name gives its process); a save's whose
      // mark a copy (cp -r, rsync -a, a plain tar, a sync tool) or the disk
      // dropped; or one a save made and was stopped before it marked it.
      // Whatever names it has: a snapshot of the folder made with hard
      // links (`cp -al`) gives it one in each, and it is told through each.
      case TemporaryKind::Unmarked:
      case TemporaryKind::MarksNotKept:
        return {usersOwn ? Sorted::Unmarked : Sorted::LeftAlone};
      default: return {};  // another document's, or a later version's: left to it
    }
  }

  // A temporary of the program's own for this document: a version of it
  // only where it is whole, and this book's.
  SortedFile sortOwn(const std::string& left, OwnTemporary own) {
    if (!own.whole || own.bytes.empty())
      // Cut off while it was written: it holds no version.  One an earlier
      // version marked may be a document a finished save swapped out.
      return {own.documentUnnamed ? Sorted::LeftAlone : Sorted::CutOff, std::move(own)};
    // An earlier version's mark names no document: the version is looked
    // at beside the document first, and taken only as one of its own.
    if (own.documentUnnamed &&
        (document().status != ReadStatus::Ok || !sameDocument_ || !sameDocument_(own.bytes, document().data)))
      return {Sorted::NotThisBook};
    if (!own.earlierMark) switch (bookOf(own, left, dir_, target_, document())) {
        case BookOf::This: break;
        case BookOf::ThatDocument: return {Sorted::ThatDocumentsVersion, std::nullopt, own.markedFor};
        case BookOf::NotThis: return {Sorted::NotThisBook, std::nullopt, own.markedFor};
      }
    return {Sorted::Version, std::move(own)};
  }

  void take(const std::string& left, const struct stat& st, SortedFile sorted) {
    using What = LeftoverFound::What;
    switch (sorted.kind) {
      case Sorted::Version: finished_.push_back({left, std::move(*sorted.own)}); break;
      case Sorted::CutOff: (void)removeOwnName(dir_, left, sorted.own->id); break;
      case Sorted::NotThisBook: foundOnce(What::NotThisBook, left, st, std::move(sorted.markedFor)); break;
      case Sorted::ThatDocumentsVersion:
        foundOnce(What::ThatDocumentsVersion, left, st, std::move(sorted.markedFor));
        break;
      case Sorted::OpenToOthers: {
        // Put in sight, where the user may see what it holds (its mark read
        // first, while it is at the name it was found at).
        auto replaced = replacedMarkedOn(dir_, left);
        found(What::OpenToOthers, intoSight(dir_, left, identityOf(st), target_), st, std::move(replaced));
        break;
      }
      case Sorted::OthersFile: foundOnce(What::OthersFile, left, st, {}, replacedMarkedOn(dir_, left)); break;
      case Sorted::Unmarked: takeUnmarked(left, st, true, target_); break;
      case Sorted::LeftAlone: break;
    }
  }

  // A file with no mark at a temporary's name, the user's own with one
  // name: removed where it holds nothing the document does not; else, where
  // it is the file a save stopped just after its new file took the name
  // moved off it (a temporary's name of that save's process), put in sight
  // and told as the document as it was; any other at a name of this
  // document's whose writer has ended (`ours`: a save's whose marks a copy
  // or the disk dropped, or one stopped before it marked it) is put in
  // sight and told, never left hidden (where the temporaries' names cannot
  // hold the document's whole name, told once where it lies).
  // `namedFor`: the file whose other version's name it is put in sight
  // under (this document; or, for one named for a document of another name
  // gone from this folder, that one: this document renamed, or another).
  void takeUnmarked(const std::string& at, const struct stat& st, bool ours, const std::string& namedFor) {
    using What = LeftoverFound::What;
    const bool previous = stopped_ && stopped_->pid != 0 && processInName(at) == stopped_->pid;
    if (!previous && !ours) return;
    if (holdsNothingNew(dir_, at, st, document())) return remove(at, st);
    if (previous) return found(What::Previous, intoSight(dir_, at, identityOf(st), target_), st);
    const bool nameWhole = name_.size() <= 40;  // the temporaries' names hold all of it
    if (!nameWhole) return foundOnce(What::Unmarked, at, st);
    const std::string inSight = intoSight(dir_, at, identityOf(st), namedFor);
    if (inSight != at) shareLikeTheDocument(inSight, st);
    found(What::Unmarked, inSight, st);
  }

  // In sight, a file is as open to those the document is shared with as the
  // document (a save's temporary is the user's alone until it takes the
  // name): an office's colleague sees it too.  `st`: the file as found.
  void shareLikeTheDocument(const std::string& inSight, const struct stat& st) {
    const Document open(dir_, target_);
    if (!open.file.ok()) return;
    const Descriptor file = opened(dir_, inSight);
    struct stat now {};
    if (!file.ok() || ::fstat(file.get(), &now) != 0 || !identityOf(now).sameFile(identityOf(st))) return;
    if (now.st_gid != open.st.st_gid) (void)ownerTo(file.get(), unsigned(-1), unsigned(open.st.st_gid));
    (void)modeTo(file.get(), unsigned((now.st_mode | (open.st.st_mode & 0066)) & 0666));
  }

  // The document renamed since a save of it was stopped: that save's
  // temporary, named for the name it had then, is known by its mark (the
  // document holds what the file it was to replace held) and kept as its
  // version; the file a save stopped after its swap moved off the name
  // lies under a temporary's name of that save's process.  Any other is
  // another document's, left to it.
  void sortRenamedDocumentsNames() {
    const Document open(dir_, target_);
    if (!open.file.ok()) return;
    const std::vector<std::string> others = namesBesideIn(dir_, folder_.path(), name_, true);
    // A name of the document itself, given by a save stopped after its link.
    removeNamesOfTheDocument(dir_, others, open);
    const ReadResult& bytes = document();
    const std::optional<uint64_t> holds = bytes.status == ReadStatus::Ok && !bytes.truncated
                                              ? std::optional(fingerprintOf(bytes.data))
                                              : std::nullopt;
    for (const std::string& other : others) {
      if (auto own = holds ? renamedDocumentsTemporaryIn(dir_, other, target_, *holds, maxBytes_) : std::nullopt) {
        if (own->whole && !own->bytes.empty()) finished_.push_back({other, std::move(*own)});
        continue;
      }
      const auto st = statOf(dir_, other);
      const TemporaryKind kind = kindOfTemporaryIn(dir_, other, target_);
      if (!st || !soleOwnFile(*st) ||
          (kind != TemporaryKind::Unmarked && kind != TemporaryKind::MarksNotKept))
        continue;
      // One with no mark, named whole for a document gone from this folder
      // (this one renamed since, for all a copy that dropped its mark
      // tells), is put in sight under that name's other version's.
      const auto parts = temporaryNameOf(fileNameOf(other));
      const bool nameGone = parts && parts->stem.size() < 40 && !statOf(dir_, parts->stem);
      takeUnmarked(other, *st, nameGone, nameGone ? joinedPath(folder_.path(), parts->stem) : target_);
    }
  }

  // A save stopped after its new file took the name, on a disk without the
  // swap, moved the document's file aside under another version's name:
  // the very file its mark records as the one it was to replace, removed
  // where it holds nothing the document does not; a copy of it (the folder
  // restored since) is told, never removed.
  void findTheFileSetAside() {
    if (!stopped_ || stopped_->pid == 0 || !stopped_->replaces) return;
    const auto aside = otherVersionSetAsideIn(dir_, target_, stopped_->replaces, stopped_->written);
    if (!aside) return;
    const auto st = statOf(dir_, aside->path);
    if (!st || !identityOf(*st).sameFile(aside->id) || toldAlready(aside->path)) return;
    if (aside->proven && holdsNothingNew(dir_, aside->path, *st, document())) remove(aside->path, *st);
    else found(LeftoverFound::What::Previous, aside->path, *st);
  }

  // Every whole version found becomes a version of the document, kept for
  // its offer: the oldest first, so that the newest is kept last.
  void keepVersions() {
    std::sort(finished_.begin(), finished_.end(), [](const LeftoverTemporary& a, const LeftoverTemporary& b) {
      return std::pair(a.temp.id.modifiedNs, a.path) < std::pair(b.temp.id.modifiedNs, b.path);
    });
    for (const LeftoverTemporary& left : finished_) keepVersion(left);
  }

  void keepVersion(const LeftoverTemporary& left) {
    // Kept and offered at an opening that could not remove its name (a
    // folder that became read-only): never kept again.
    if (leftoverTold(left.path, left.temp.id)) return;
    const std::string& version = left.temp.bytes;
    const ReadResult& bytes = document();
    // The document holds it, or it is kept already (its name could not go
    // at an earlier opening): it goes, and is never kept twice.
    if ((bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == version) ||
        keptAlready(target_, version))
      return (void)removeOwnName(dir_, left.path, left.temp.id);
    // What the file holds now, so that the version is told from it.
    const Document open(dir_, target_);
    const FileState now = open.file.ok() ? fileStateOf(open.file.get()) : FileState{};
    // Dated when its save wrote it, and told as what it is.
    const LeftAs how = leftAs(left.temp);
    const KeptCopy kept = keepSafetyCopy(target_, now, version, CopyKind::WaitingVersion, left.temp.written, false,
                                         how, folder_.identity());
    if (!kept.copy) {
      out_.notKept.insert(out_.notKept.begin(), offeredWhereItLies(left, now, how));
      return;
    }
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    (void)removeOwnName(dir_, left.path, left.temp.id);
    if (const auto st = statOf(dir_, left.path); st && identityOf(*st).sameFile(left.temp.id))
      rememberLeftoverTold(left.path, left.temp.id);
  }

  static LeftAs leftAs(const OwnTemporary& temp) {
    LeftAs how;
    how.earlierMark = temp.earlierMark;
    how.copied = temp.copied;
    how.moved = temp.folderMoved;
    how.renamed = temp.documentRenamed;
    how.replaced = temp.replaces;
    return how;
  }

  // A version that could not be kept (a full disk) is offered from where its
  // save left it.
  SafetyCopy offeredWhereItLies(const LeftoverTemporary& left, const FileState& now, const LeftAs& how) const {
    SafetyCopy there;
    there.kind = CopyKind::WaitingVersion;
    there.path = there.leftAt = left.path;
    there.leftFile = left.temp.id;
    there.document = target_;
    there.started = now;
    there.made = there.saved = left.temp.written;
    there.left = how;
    there.copySize = int64_t(left.temp.bytes.size());
    there.copyBlocks = blockHashesOf(left.temp.bytes);
    return there;
  }

  // The document's bytes, read once, when a step first asks.
  const ReadResult& document() {
    if (!documentBytes_) documentBytes_ = readIn(dir_, target_, maxBytes_);
    return *documentBytes_;
  }

  void found(LeftoverFound::What what, const std::string& at, const struct stat& st,
             std::optional<FileIdentity> replaced = std::nullopt, std::string markedFor = {}) {
    out_.found.push_back({what, at, int64_t(st.st_mtim.tv_sec), std::move(replaced), std::move(markedFor)});
  }
  // Found and left where it lies, told once.
  void foundOnce(LeftoverFound::What what, const std::string& at, const struct stat& st, std::string markedFor = {},
                 std::optional<FileIdentity> replaced = std::nullopt) {
    if (leftoverTold(at, identityOf(st))) return;
    found(what, at, st, std::move(replaced), std::move(markedFor));
    rememberLeftoverTold(at, identityOf(st));
  }
  bool toldAlready(const std::string& at) const {
    return std::any_of(out_.found.begin(), out_.found.end(), [&](const LeftoverFound& f) { return f.path == at; });
  }
  void remove(const std::string& at, const struct stat& st) { (void)removeOwnName(dir_, at, identityOf(st)); }

  const HeldFolder& folder_;
  const int dir_;
  const std::string name_, target_;
  const size_t maxBytes_;
  const SameDocument& sameDocument_;
  std::optional<DocumentMark> stopped_;
  std::optional<ReadResult> documentBytes_;
  std::vector<LeftoverTemporary> finished_;
  Leftovers out_;
};

}  // namespace

Leftovers keepFinishedLeftovers(const std::string& path, size_t maxBytes, const SameDocument& sameDocument) {
  // The document's folder, held: every look, read, removal and rename is
  // made in it, never through a link, so that a folder renamed or given to
  // a link meanwhile sends none of them elsewhere.
  const std::string resolved = resolvedPath(path);
  const FolderHold hold = holdFolder(folderOf(resolved));
  if (!hold.folder.held()) return {};
  return LeftoverSorting(hold.folder, fileNameOf(resolved), maxBytes, sameDocument).run();
}

}  // namespace platform
