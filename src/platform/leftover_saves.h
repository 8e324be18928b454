// What a save that was stopped before it finished leaves beside the
// document: its temporary (temporary_mark.h), and, stopped after its new
// file took the document's name, the document's previous version.  One that
// holds a whole new version is never thrown away as a leftover: the next
// opening of its document keeps it as a version of the document
// (safety_copy.h's CopyKind::WaitingVersion), and offers it.  Nothing found
// is left hidden in silence: what is not offered is put in sight or told
// once, where it lies, or removed where it holds only what the document
// holds.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"

namespace platform {

// A file found beside the document, not offered as a version, to be told
// once where it lies (`path`, where it is now).
struct LeftoverFound {
  enum class What {
    // The document as it was before a save that was stopped just after
    // its new version took the document's name (it holds that version).
    Previous,
    // Marked by a save of this document, the user's own, but others may
    // write it (or it has a second name): not provably the program's, put
    // in sight under another version's name.
    OpenToOthers,
    // Marked by a save of this document, another user's: left as it is.
    OthersFile,
  };
  What what = What::Previous;
  std::string path;
  // When it was last written, seconds since 1970.
  int64_t written = 0;
};

struct Leftovers {
  // The versions that could not be kept, offered from where they are
  // (SafetyCopy::leftAt), the newest first.
  std::vector<SafetyCopy> notKept;
  std::vector<LeftoverFound> found;
  // A save in place was stopped part-way: the document is torn, part as
  // that save wrote it, part as it was (temporary_mark.h's WritingOverLeft;
  // its mark cleared).
  std::optional<WritingOverLeft> tornInPlace;
};

// Whether `version` may be a version of the document that holds `document`
// now (the same book): asked of a temporary an earlier version of the
// program marked, whose mark names no document.
using SameDocument = std::function<bool(std::string_view version, std::string_view document)>;

// Before the document `path` is offered what it lacks, with its lock held.
// The file at the document's name is the document: a mark of a save's left
// on it is cleared (the mode it keeps given first), a temporary's name that
// leads to it goes (the document keeps its own), and the file that save
// moved off the name, where it is still beside it, is found (told as
// Previous, put in sight where it lies under a temporary's name, removed
// where it holds what the document holds).
// Every temporary a save of `path` stopped part-way left that holds a whole
// new version (at most `maxBytes` long) becomes a version of the document,
// kept for its offer, and goes; one holding what the file holds, or a
// version kept already, goes without a word; one cut off while written goes.
// One that cannot be kept (a full disk) stays as it is, and is offered from
// there.  One an earlier version marked is taken only where
// `sameDocument` finds it a version of the document there.  One marked for
// this document that is not provably the program's is found (OpenToOthers,
// OthersFile), once.
Leftovers keepFinishedLeftovers(const std::string& path, size_t maxBytes, const SameDocument& sameDocument);

}  // namespace platform
