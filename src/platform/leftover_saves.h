// What a save that was stopped before its new file took the document's name
// leaves beside the document: its temporary (temporary_mark.h).  One that
// holds a whole new version is never thrown away as a leftover: the next
// opening of its document keeps it as a version of the document
// (safety_copy.h's CopyKind::WaitingVersion), and offers it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/safety_copy.h"

namespace platform {
// Every temporary a save of `path` stopped part-way left that holds a whole
// new version (at most `maxBytes` long) becomes a version of the document,
// kept for its offer (told as older than the document where the document
// was saved after it), and goes; one holding what the file holds, or a
// version kept already, goes without a word.  One that cannot be kept (a
// full disk) stays as it is, and is offered from there.  The file at the document's name is the
// document: a mark of a save's left on it is cleared, and a temporary's
// name that leads to it goes (the document keeps its own).
// Before the document `path` is offered what it lacks, with its lock held.
// Those that could not be kept, as versions offered from where they are
// (SafetyCopy::leftAt), the newest first.
std::vector<SafetyCopy> keepFinishedLeftovers(const std::string& path, size_t maxBytes);

}  // namespace platform
