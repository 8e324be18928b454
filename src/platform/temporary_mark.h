// The mark a save's temporary carries (an extended attribute): how far its
// save got (only made; written whole, with the hash of what it wrote; or
// written whole and synced, with that hash), sealed (seal.h) with the user's
// key over the document it was made for (its full path), the temporary's own
// inode and birth, and that stage and hash.  A name is anyone's to give, and
// any owner of a file may write such an attribute: only the seal tells that
// the program made this very file, for this very document, for this user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace platform {

enum class TemporaryStage { Made, Written, Synced };

// Marks the temporary open as `fd`, made by a save of the document
// `document` (its full path, as the save names it), at `stage`; Written and
// Synced with the hash of `data`, every byte it holds.  Best effort: a disk
// that keeps no extended attributes takes no mark, and one made without the
// user's key goes unsealed, its temporary never taken for the program's.
void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data = {});

// A temporary the program made for a document, as found beside it.
struct OwnTemporary {
  TemporaryStage stage = TemporaryStage::Made;
  // It holds every byte its save meant to write (written or synced, its
  // bytes the hash of the mark's): those bytes.
  bool whole = false;
  std::string bytes;
  FileIdentity id;      // the file, as found
  int64_t written = 0;  // its last write, seconds since 1970
};

// The file at `path` as a temporary of the program's for the document
// `document` (its full path): a regular file, reached through no link, the
// user's own, whose mark bears the user's seal for that document and this
// very file.  Nothing for any other: another user's, another document's,
// one given the name or a copied mark, or one marked before marks were
// sealed.  Its bytes (at most `maxBytes`) are read from the file checked.
std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes);

// Removes it, only while `path` still leads to that very file.
void removeOwnTemporary(const std::string& path, const OwnTemporary& temp);

}  // namespace platform
