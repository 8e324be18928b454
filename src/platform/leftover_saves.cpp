#include "platform/leftover_saves.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"

namespace platform {
namespace {

// The document at `target` (no link followed): a regular file, open; -1
// when there is none such.
struct Document {
  int fd = -1;
  struct stat st {};
  Document(const std::string& target) {
    fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
  }
  ~Document() {
    if (fd >= 0) ::close(fd);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
};

// The file at `path`, as lstat finds it; none where there is none.
std::optional<struct stat> statOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

// The process a temporary's name gives ("." + stem + "." + pid + ".vzt" +
// counter); 0 where it gives none.
long long processInName(const std::string& path) {
  const std::string name = fileNameOf(path);
  const size_t mark = name.rfind(".vzt");
  if (mark == std::string::npos || mark == 0) return 0;
  const size_t dot = name.rfind('.', mark - 1);
  if (dot == std::string::npos) return 0;
  return numberInName(std::string_view(name).substr(dot + 1, mark - dot - 1)).value_or(0);
}

// A second name a save stopped on its way left to the document itself (the
// new file linked at the name, its temporary's name not yet removed): the
// name goes, while it still leads to the document; the document stays.
void removeNamesOfTheDocument(const std::vector<std::string>& names, const Document& document) {
  if (document.fd < 0) return;
  const FileIdentity id = identityOf(document.st);
  for (const std::string& name : names)
    if (const auto st = statOf(name); st && identityOf(*st).sameFile(id)) (void)removeIn(AT_FDCWD, name);
}

// A save on a disk without the swap first gives its new file the other
// version's name as a second name; stopped there, that name holds the new
// version beside the document, under a name that calls it another version.
// That second name goes, while it leads to the temporary: the temporary is
// then as the save left it before that step.
void removeSecondNamesAside(const std::vector<std::string>& names, const std::string& target) {
  const std::string folder = folderOf(target);
  const NameParts document = partsOf(fileNameOf(target));
  std::vector<std::pair<std::string, FileIdentity>> linked;
  for (const std::string& name : names)
    if (const auto st = statOf(name); st && S_ISREG(st->st_mode) && st->st_nlink == 2 && st->st_uid == ::geteuid())
      linked.emplace_back(name, identityOf(*st));
  if (linked.empty()) return;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const size_t at = name.find(" (other version ");
    if (at == std::string::npos || document.stem.compare(0, at, name, 0, at) != 0) continue;
    const std::string aside = folder + "/" + name;
    const auto st = statOf(aside);
    if (!st) continue;
    for (const auto& [temp, id] : linked)
      if (identityOf(*st).sameFile(id) && statOf(temp)) (void)removeIn(AT_FDCWD, aside);
  }
  ::closedir(dir);
}

// Moves the file at `from` (the user's, found as `id`) into sight beside
// the document `target`, under another version's name, only while `from`
// still leads to it and that name is free: where it now lies.
std::string intoSight(const std::string& from, const FileIdentity& id, const std::string& target) {
  const auto st = statOf(from);
  if (!st || !identityOf(*st).sameFile(id)) return from;
  const std::string to = otherVersionName(target);
  if (renameIn(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return to;
  // A disk that refuses the flag: a second name, then the first goes.
  if ((errno == EINVAL || errno == ENOSYS) && linkIn(AT_FDCWD, from, AT_FDCWD, to) == 0) {
    (void)removeIn(AT_FDCWD, from);
    return to;
  }
  return from;
}

// What the file at `path` (the user's, found as `st`) holds, compared with
// the document's bytes: the same bytes, or nothing at all.
bool holdsNothingNew(const std::string& path, const struct stat& st, const ReadResult& document) {
  if (st.st_size == 0) return true;
  if (document.status != ReadStatus::Ok || document.truncated || int64_t(document.data.size()) != st.st_size)
    return false;
  const ReadResult bytes = readFileUpTo(path, document.data.size() + 1);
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

}  // namespace

Leftovers keepFinishedLeftovers(const std::string& path, size_t maxBytes, const SameDocument& sameDocument) {
  Leftovers out;
  const std::string target = resolvedPath(path);
  // The file at the name is the document, whatever mark a save stopped
  // after its rename (or an earlier version of the program) left on it.
  const std::optional<DocumentMark> stopped = clearDocumentMark(target);
  std::optional<ReadResult> documentBytes;
  auto document = [&]() -> const ReadResult& {
    if (!documentBytes) documentBytes = readFileUpTo(target, maxBytes);
    return *documentBytes;
  };
  // A save in place stopped part-way: the document knows it by its mark.
  if ((out.tornInPlace = writingOverLeft(target, [&] { return blockHashesOf(document().data); }))) {
    clearWritingOver(target);
    if (!out.tornInPlace->torn) out.tornInPlace.reset();
  }
  auto found = [&](LeftoverFound::What what, const std::string& at, const struct stat& st) {
    out.found.push_back({what, at, int64_t(st.st_mtim.tv_sec)});
  };
  // A file with no mark at a temporary's name, the user's own with one
  // name: put in sight and told, or removed where it holds nothing the
  // document does not, where it is the file a save stopped just after its
  // new file took the name moved off it (a temporary's name of that save's
  // process), or `mayBeSaves` (a save's where no marks are kept, or one
  // stopped before it marked it, empty).  Any other on a disk that keeps
  // marks is no save's: left alone.
  auto unmarked = [&](const std::string& name, const struct stat& st, bool mayBeSaves) {
    const bool previous = stopped && stopped->pid != 0 && processInName(name) == stopped->pid;
    if (!previous && !mayBeSaves) return;
    if (holdsNothingNew(name, st, document())) {
      OwnTemporary seen;
      seen.id = identityOf(st);
      removeOwnTemporary(name, seen);
      return;
    }
    found(previous ? LeftoverFound::What::Previous : LeftoverFound::What::OpenToOthers,
          intoSight(name, identityOf(st), target), st);
  };
  std::vector<LeftoverTemporary> finished;
  std::vector<std::string> names = leftoverTemporaryNames(path);
  {
    const Document open(target);
    removeNamesOfTheDocument(names, open);
    removeSecondNamesAside(names, target);
  }
  const bool nameWhole = fileNameOf(target).size() <= 40;  // the temporaries' names hold all of it
  for (const std::string& name : names) {
    const auto st = statOf(name);
    if (!st) continue;
    if (auto own = ownTemporary(name, target, maxBytes)) {
      if (own->whole && !own->bytes.empty()) {
        // An earlier version's mark names no document: the version is looked
        // at beside the document first, and taken only as one of its own.
        if (own->documentUnnamed && (document().status != ReadStatus::Ok || !sameDocument ||
                                 !sameDocument(own->bytes, document().data)))
          continue;
        finished.push_back({name, std::move(*own)});
      } else if (!own->documentUnnamed) {
        // Cut off while it was written: it holds no version.
        removeOwnTemporary(name, *own);
      }
      continue;
    }
    const bool usersOwn = S_ISREG(st->st_mode) && st->st_uid == ::geteuid();
    const TemporaryKind kind = kindOfTemporary(name, target);
    switch (kind) {
      case TemporaryKind::NotProven:
        if (usersOwn) {
          found(LeftoverFound::What::OpenToOthers, intoSight(name, identityOf(*st), target), *st);
        } else if (!leftoverTold(name, identityOf(*st))) {
          found(LeftoverFound::What::OthersFile, name, *st);
          rememberLeftoverTold(name, identityOf(*st));
        }
        break;
      case TemporaryKind::Unmarked:
      case TemporaryKind::MarksNotKept:
        // No mark: the document as it was, swapped out by a save stopped
        // just after its new file took the name (the document then still
        // carries that save's mark, and the name gives its process); a
        // file of a save on a disk that keeps no marks; or one a save made
        // and was stopped before it marked it, empty.
        if (usersOwn && st->st_nlink == 1) {
          const bool nomarks = kind == TemporaryKind::MarksNotKept;
          unmarked(name, *st, nameWhole && (nomarks || st->st_size == 0));
        }
        break;
      default: break;  // another document's, or a later version's: left to it
    }
  }
  // The document renamed since a save of it was stopped: that save's
  // temporary, named for the name it had then, is known by its mark (the
  // very file it was to replace is the document now) and kept as its
  // version; the file a save stopped after its swap moved off the name
  // lies under a temporary's name of that save's process.  Any other is
  // another document's, left to it.
  if (const Document open(target); open.fd >= 0) {
    const std::vector<std::string> others = otherNamesTemporaryNames(path);
    // A name of the document itself, given by a save stopped after its link.
    removeNamesOfTheDocument(others, open);
    for (const std::string& name : others) {
      if (auto own = renamedDocumentsTemporary(name, target, identityOf(open.st), maxBytes)) {
        if (own->whole && !own->bytes.empty()) finished.push_back({name, std::move(*own)});
        continue;
      }
      const auto st = statOf(name);
      const TemporaryKind kind = kindOfTemporary(name, target);
      if (st && S_ISREG(st->st_mode) && st->st_uid == ::geteuid() && st->st_nlink == 1 &&
          (kind == TemporaryKind::Unmarked || kind == TemporaryKind::MarksNotKept))
        unmarked(name, *st, false);
    }
  }
  // A save stopped after its new file took the name, on a disk without the
  // swap, moved the document's file aside under another version's name.
  if (stopped && stopped->pid != 0)
    if (const std::string aside = otherVersionSetAside(target, stopped->written); !aside.empty())
      if (const auto st = statOf(aside);
          st && std::none_of(out.found.begin(), out.found.end(), [&](const LeftoverFound& f) { return f.path == aside; })) {
        if (holdsNothingNew(aside, *st, document())) {
          OwnTemporary seen;
          seen.id = identityOf(*st);
          removeOwnTemporary(aside, seen);
        } else {
          found(LeftoverFound::What::Previous, aside, *st);
        }
      }
  if (finished.empty()) return out;
  // The oldest first: the newest version is kept last.
  std::sort(finished.begin(), finished.end(), [](const LeftoverTemporary& a, const LeftoverTemporary& b) {
    return std::pair(a.temp.id.modifiedNs, a.path) < std::pair(b.temp.id.modifiedNs, b.path);
  });
  for (const LeftoverTemporary& left : finished) {
    // Kept and offered at an opening that could not remove its name (a
    // folder that became read-only): never kept again.
    if (leftoverTold(left.path, left.temp.id)) continue;
    const std::string& version = left.temp.bytes;
    const ReadResult& bytes = document();
    // The document holds it, or it is kept already (its name could not go
    // at an earlier opening): it goes, and is never kept twice.
    if ((bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == version) ||
        keptAlready(target, version)) {
      removeOwnTemporary(left.path, left.temp);
      continue;
    }
    // What the file holds now, so that the version is told from it.
    const Document open(target);
    const FileState now = open.fd >= 0 ? fileStateOf(open.fd) : FileState{};
    // Dated when its save wrote it, and told as what it is.
    LeftAs how;
    how.earlierMark = left.temp.earlierMark;
    how.copied = left.temp.copied;
    how.moved = left.temp.folderMoved;
    how.renamed = left.temp.documentRenamed;
    const KeptCopy kept = keepSafetyCopy(target, now, version, CopyKind::WaitingVersion, left.temp.written, false, how);
    if (!kept.copy) {
      SafetyCopy there;
      there.kind = CopyKind::WaitingVersion;
      there.path = there.leftAt = left.path;
      there.leftFile = left.temp.id;
      there.document = target;
      there.started = now;
      there.made = there.saved = left.temp.written;
      there.left = how;
      there.copySize = int64_t(version.size());
      there.copyBlocks = blockHashesOf(version);
      out.notKept.insert(out.notKept.begin(), std::move(there));
      continue;
    }
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    removeOwnTemporary(left.path, left.temp);
    if (const auto st = statOf(left.path); st && identityOf(*st).sameFile(left.temp.id))
      rememberLeftoverTold(left.path, left.temp.id);
  }
  return out;
}

}  // namespace platform
