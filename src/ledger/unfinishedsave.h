// Saves that have to write a document over in place, because no new file can
// be made in its folder: the one word the user gets about them, and the
// copies that unfinished ones left (platform/safety_copy.h), offered back
// when the document is opened.
#pragma once

#include <string>

#include "document/result.h"
#include "platform/safe_file.h"

namespace CXM {

// After a save that wrote `path` over in place (`why`: why no new file could
// be made beside it).  The first such save of a file since another was told
// says why it cannot be saved the safe way and where the copy kept during
// each save lies.
void tellinplacesave(const std::string& path, platform::WriteFailure why);

// Before the document `path` is read, with its lock held.  Each copy an
// unfinished save of it left that is a whole document and differs from the
// file is offered back, the newest first: Yes writes it over the document
// (saved like any change) and removes it; No leaves the document as it is
// and keeps the copy, to be offered again the next time; Cancel opens
// nothing.  A copy equal to the file (its save had finished writing) is
// removed without a word; one that is not a whole document is left alone.
// Failed when the user cancelled or the copy could not be put back (the
// user has been told why).
Result offerunfinishedsaves(const std::string& path);

}  // namespace CXM
