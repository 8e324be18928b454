// A plain write: a file the program writes that is not the open document (a
// backup, an export, a month file, the preferences, a converted document, a
// copy saved from the offer at an opening).  Its first look tidies what
// earlier writes of the same name left when they were stopped, and a whole
// new file of theirs that nothing tells apart from the file at the name is
// put in sight beside it (WriteResult::stoppedWriteInSight): the user is
// told that once, here, whatever became of the write.  A write that went
// through but whose new file could not keep what the file it replaced had
// (its access list, its group, its permissions) is told here too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file.h"

namespace CXM {

// platform::writeFile, and what it put in sight and what its new file could
// not keep told at once (tellnotkept).  Every plain
// write made where a message may be shown goes this way.
platform::WriteResult writeplainfile(const std::string& path, std::string_view bytes);

// Tells the files `inSight` that stopped writes of `path` had left hidden,
// now in sight beside it (stoppedwritemessage), in one message; nothing
// when there are none.  For a plain write made as long work, or by the
// platform layer (a printout), once it is done; and for the preferences'
// tidy-up at the start.
void tellstoppedwrite(const std::string& path, const std::vector<std::string>& inSight);

// Tells all a write of `path` leaves to be told: what it put in sight
// (tellstoppedwrite), whatever became of it, and where it went through,
// what it could not keep (tellnotkept).  For a printout, once it is done.
void tellwrite(const std::string& path, const platform::WriteResult& written);

// Tells what a write of `path` that went through could not keep of the
// file it replaced: its access list, its group, its permissions.  For a
// write made as long work (a backup, the document's save) once it is done.
void tellnotkept(const std::string& path, const platform::WriteResult& written);

}  // namespace CXM
