// The mark a save's temporary carries (an extended attribute) until it takes
// the document's name: how far its save got (only made; written whole, with
// the hash of what it wrote; or written whole and synced, with that hash),
// the document it was made for (its full path) and the temporary's own
// inode and birth.
//
// What makes a file at a temporary's name the user's unfinished save is not
// the mark alone (any owner of a file may write one, and a name is anyone's
// to give) but the file: a save makes its temporary exclusively, 0600, and
// gives it the document's mode only at the step that puts it at the name.
// A regular file of the user's own, reached through no link, with one name
// and no rights for anyone else, could have been written by the user alone:
// no other user can write it, nor put a mark on a file of the user's.  The
// mark then tells which document it was made for, that it is the very file
// its save marked (not a copy of it), and that it holds what the save wrote.
// Nothing of it rests on a file of the program's own elsewhere: a data
// folder lost, made readable or on a full disk takes no version away.
//
// The mark goes once the file has taken the document's name (unmarkTemporary):
// a document never carries it.  One that still does (a save stopped between
// its rename and the mark's removal, or one an earlier version of the
// program saved) is the document, never an unfinished save
// (clearDocumentMark).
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
// that keeps no extended attributes takes no mark, and its temporaries are
// never taken for the program's.
void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data = {});

// The file open as `fd` has taken the document's name: its mark goes.
// Best effort (the next opening clears what is left).
void unmarkTemporary(int fd);

// A temporary the program made for a document, as found beside it.
struct OwnTemporary {
  TemporaryStage stage = TemporaryStage::Made;
  // It holds every byte its save meant to write (written or synced, its
  // bytes the hash of the mark's): those bytes.
  bool whole = false;
  std::string bytes;
  FileIdentity id;      // the file, as found
  int64_t written = 0;  // its last write, seconds since 1970
  int64_t bornNs = 0;   // when it was made, nanoseconds since 1970; 0 where the disk does not tell
  // Marked by an earlier version of the program, whose marks named neither
  // the document nor the file: known as the user's own by the file alone.
  bool earlierMark = false;
};

// The file at `path` as a temporary of the program's for the document
// `document` (its full path): a regular file, reached through no link, the
// user's own, with one name and no rights for group or others, whose mark
// names that document and this very file.  Nothing for any other: another
// user's, another document's, one given the name, a copy, one others may
// write or one with a second name.  An earlier version's mark is taken
// only with the hash of the file's bytes (earlierMark).  Its bytes (at most
// `maxBytes`) are read from the file checked.
std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes);

// Removes it, only while `path` still leads to that very file.
void removeOwnTemporary(const std::string& path, const OwnTemporary& temp);

// Clears the mark of an unfinished save from the file at `document` (no link
// followed), the user's own, which has taken the document's name: it is the
// document.  Best effort.
void clearDocumentMark(const std::string& document);

// When the file open as `fd` was made, in nanoseconds since 1970; 0 where
// the disk does not tell.
int64_t bornOf(int fd);

}  // namespace platform
