#include "platform/document_file.h"

#include <utility>

namespace platform {

void DocumentFile::read(const std::string& path, const KnownFile& file) {
  path_ = path;
  known_ = file;
  folder_ = folderIdentityOf(folderOf(file.path));
  savedHere_ = false;
}

void DocumentFile::close() {
  lock_.release();
  path_.clear();
  known_.reset();
  folder_ = {};
  savedHere_ = false;
}

FileCheck DocumentFile::standing() const {
  if (!known_) return {};
  const FileCheck check = checkAgainst(*known_, path_);
  // Read and found as known, later: its times now tell a change on their own.
  if (check.change == FileChange::None && check.now == *known_ && check.now.lookedNs > known_->lookedNs)
    known_->lookedNs = check.now.lookedNs;
  return check;
}

// What the save may write over, and where; the write goes its four steps in
// writeDocumentFile (safe_file.cpp), and what it tells is known here.
WriteResult DocumentFile::save(const std::string& path, std::string_view data, const WriteOver& over) {
  const KnownFile* expected = nullptr;
  if (over.kind == WriteOver::Kind::Agreed) expected = &over.agreed;
  else if (over.kind == WriteOver::Kind::Known && known_ && path == path_) expected = &*known_;
  const bool heldBefore = lock_.held();
  // The document's own name is written only where it led when the file was read or written.
  const std::string home = expected && known_ && path == path_ ? known_->path : std::string();
  const bool asKnown = over.kind == WriteOver::Kind::Known && expected;
  // The folder it goes into: a kept version's own, else the one the file known lay in.
  const bool agreed = over.kind == WriteOver::Kind::Agreed;
  const FolderIdentity folder = agreed && over.folder.known() ? over.folder : home.empty() ? FolderIdentity{} : folder_;
  WriteResult r = writeDocumentFile(path, data, lock_, expected, agreed ? over.keepAs : "", home, asKnown, folder,
                                    agreed && over.everyName, agreed && over.version ? &*over.version : nullptr);
  if (r.ok()) {
    path_ = path;
    known_ = r.written;
    folder_ = r.folder;
    savedHere_ = true;
    return r;
  }
  // Taken for this save only.
  if (!heldBefore) lock_.release();
  // Its own bytes, left part-written, as they now are (when they can be read).
  if (r.inPlace && r.torn && path == path_) {
    if (r.written.path.empty()) known_.reset();
    else known_ = r.written;
    savedHere_ = false;
  }
  return r;
}

DocumentFile& documentFile() {
  static DocumentFile file(documentLock());
  return file;
}

}  // namespace platform
