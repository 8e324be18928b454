// Safety copies.  A save that cannot make a new file beside its target (a
// folder the user may not write to, though the file itself may be written)
// has to write the file over in place, and a save killed part-way through
// that would leave it half new and half old.  So before such a save touches
// the file, a whole copy of the new bytes is written (crash-safely) and
// synced into the user's data folder, and removed once the file itself is
// whole and synced again.  A copy found later belongs to a save that did not
// finish: the program offers to put it back when the file is next opened.
//
// Each copy has a folder of its own in safetyCopyFolder(), named after the
// file's path, holding the copy under the file's own name; beside that
// folder, "<folder name>.path" names the file it belongs to, so two files
// never share a copy and the user can see what each one is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the copies live: "unfinished-saves" in the user's data folder for
// this program (Folders::dataFolder()).
std::string safetyCopyFolder();

struct SafetyCopy {
  std::string path;  // the copy: the whole file as the unfinished save meant to write it
};

// Keeps a whole copy of `data`, the bytes about to be written over the
// existing file `target`, written and synced like any file (a temporary
// renamed into place); nothing when no copy could be kept.  A save takes a
// copy folder of its own, or replaces the copy an earlier save of this run
// kept for the same file; a copy left by an earlier run, or one already
// offered to the user, is never overwritten.
std::optional<SafetyCopy> keepSafetyCopy(const std::string& target, std::string_view data);

// Removes a copy, its folder and the record of its file.
void removeSafetyCopy(const SafetyCopy& copy);

// The copies that unfinished saves of the file at `path` left behind, the
// newest first.  From then on they count as left earlier: a later save keeps
// its own copy apart from them.
std::vector<SafetyCopy> safetyCopiesOf(const std::string& path);

}  // namespace platform
