// What a save that was stopped before its new file took the document's name
// leaves beside the document: its temporary (temporary_mark.h).  One that
// holds a whole new version is never thrown away as a leftover: the next
// opening of its document keeps it as a version of the document
// (safety_copy.h's CopyKind::WaitingVersion), and offers it.
#pragma once

#include <cstddef>
#include <string>

namespace platform {
// Every temporary a save of `path` stopped part-way left that holds a whole
// new version (at most `maxBytes` long) becomes a version of the document,
// kept for its offer, and goes; one holding what the file holds goes
// without a word.  One that cannot be kept (a full disk) stays as it is.
// Before the document `path` is offered what it lacks, with its lock held.
void keepFinishedLeftovers(const std::string& path, size_t maxBytes);

}  // namespace platform
