// The record a save that writes over the document in place keeps while it
// writes: on the file, beside it, and a copy in the program's own folder.
// The write (platform/safe_file.h) makes and clears it; the document's
// opening (stopped_writes.h) reads what a stopped one left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace platform {

// A save that writes over the document in place (one with other names, or
// in a folder that takes no new file) marks the document itself while it
// writes: when it started, the document's file (its device, inode and
// birth, and its path `target`), and the hashes of the document's blocks as
// they were and as the save writes them (FileState::blocks, safety_copy.h),
// so that the next opening knows the file torn by a stopped save whatever
// became of the whole copy kept in the data folder.  On the file (an
// extended attribute) where its disk keeps one: it goes wherever the file
// goes, under every name it has.  Else in a record beside it (a file of its
// own, the user's alone, made in the folder open as `dir`, synced with its
// name before any byte is written over), which every disk keeps, and a copy
// of that record in a folder of the program's own, kept by the file's
// identity, so that a document moved to another folder since is still found
// by it.  Where neither the file nor its folder can keep it, nowhere but
// that copy (the save tells it: were it stopped part-way and its whole copy
// lost with the data folder, the document would not be known torn).  The
// marks go once the file is whole and synced.
struct WritingOverMarked {
  enum class Where { Nowhere, OnFile, Beside };
  Where where = Where::Nowhere;
  std::string record;  // Beside: the record's name in the folder
  FileIdentity recordId;
  std::string kept;  // the copy's name in the program's own folder (empty: none made)
  FileIdentity keptId;
};
WritingOverMarked markWritingOver(int fd, int dir, const std::string& target, const std::vector<uint64_t>& was,
                                  const std::vector<uint64_t>& becomes);
void unmarkWritingOver(int fd, int dir, const WritingOverMarked& marked);

// That mark as it reads, on the file or in a record (the one reader of
// them all), and its writer; nothing for a text of no form this version
// knows (the opening takes one on the file as torn, for all it tells, and
// leaves such a record as it is).  `file`: the document's device, inode and
// birth (bornNs; 0 where its disk does not tell).
struct WritingOverMark {
  int64_t started = 0;
  FileIdentity file;
  std::string was, becomes, document;
};
std::optional<WritingOverMark> writingOverMarkOf(std::string_view text);
std::string writingOverMarkText(const WritingOverMark& mark);

// What such a mark left on the document says of its bytes, as the document's
// opening reads it (keepFinishedLeftovers): the file as it was or as the
// save meant it (the save was stopped before its first byte, or after its
// last); or torn, part of each (`started`: when that save began, seconds
// since 1970).  The document's marks are found through the file itself,
// whatever name it is opened by: the one on it, the copy kept by its
// identity, and every record in its folder (whatever document name the
// record's own name gives) that names this very file, by its device, inode
// and birth; never by a name or a path.  The opening clears them all, and
// empties a record that has other names too (a snapshot of the folder made
// with hard links, `cp -al`), so that it tells nothing through them again.
// A record of another file is neither taken nor removed.
struct WritingOverLeft {
  bool torn = false;
  int64_t started = 0;
};

namespace stopped {
// What a save in place left on the document `document` (named in the folder
// open as `dir`): WritingOverLeft's, from its mark on the file, the copy of
// its record kept by its identity, and the records beside it that name this
// very file, which all go once read.  `now`: the document's block hashes.
std::optional<WritingOverLeft> writingOverLeftIn(int dir, const std::string& document,
                                                 const std::function<std::vector<uint64_t>()>& now);
}  // namespace stopped

}  // namespace platform
