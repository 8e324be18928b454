// The open document's file as the program knows it: the path the user named
// (links and all), the file last read or written there, and the lock that
// keeps other copies of the program out.  It alone changes what is known:
// the open tells it what was read, each save what was written, the close
// that nothing is.  The save, the leaving and the window all ask it how the
// file on disk stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/document_lock.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"

namespace platform {

class DocumentFile {
 public:
  DocumentFile() = default;
  // The file kept with the lock `lock` (documentLock(), for the open document's).
  explicit DocumentFile(DocumentLock& lock) : lock_(lock) {}
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  DocumentLock& lock() { return lock_; }
  const DocumentLock& lock() const { return lock_; }

  // The path the user named, as named (its links not followed); empty
  // before the first read or write.
  const std::string& path() const { return path_; }
  // The file at path() as the program last read or wrote it; none before
  // the document's first read or write, or after a save that left the file
  // in a state that could not be read back.
  const std::optional<KnownFile>& known() const { return known_; }
  // Whether the file known is one this program saved whole (not one it only
  // read, nor one a failing write left part-written).
  bool savedHere() const { return known_ && savedHere_; }
  // The folder the file known lay in when it was read or written (none
  // while nothing is known): a save goes only into that very folder, or
  // into the user's own folder put at its name that holds the very file
  // known (a sync tool's, a disk put back), held from then on.
  FolderIdentity folder() const { return folder_; }

  // The document was read from `path` as `file` (readFileInto).
  void read(const std::string& path, const KnownFile& file);
  // The document is closed, or a new one begun: the lock is given up and
  // nothing is known.
  void close();

  // How the file at path() stands to the one known, its links part of it
  // (checkAgainst): None while nothing is known.  Reads the file only when
  // its identity and times do not prove it unchanged.
  FileCheck standing() const;

  // Saves `data` as the document at `path`: writeFile with the lock held at
  // every moment (safe_file.h, writeDocumentFile), over only what `over`
  // allows.  Known: the file known, when `path` is the document's path
  // (anything while none is known, or for a save to another path).  Agreed:
  // the file the user saw in a question.  Anything: whatever stands there.
  // After a save the file as written is known, at `path`.  A save that fails
  // keeps what was known (a lock it took for itself is given up again), but
  // a file a failing write in place left part-written is known as it now is
  // (or as nothing, when it cannot be read), so that its own bytes are never
  // taken for another program's.
  WriteResult save(const std::string& path, std::string_view data, const WriteOver& over = {});

 private:
  DocumentLock ownLock_;
  DocumentLock& lock_ = ownLock_;
  std::string path_;
  // (Its time of looking is moved on by a later look that read it unchanged.)
  mutable std::optional<KnownFile> known_;
  // The folder the file known lay in when it was read or written: a save
  // goes only into that very folder.
  FolderIdentity folder_;
  bool savedHere_ = false;
};

// The open document's file.
DocumentFile& documentFile();

}  // namespace platform
