// The viewer's documents: the current-format document files lying directly
// in the user's Documents folder, and reading one of them into the viewer's
// own record without touching the open document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/cxm.h"

namespace CXM {

// True for a name the viewer lists: it ends in ".cx10" in any letter case
// and does not begin with ".".
bool isperusablename(std::string_view name);

// The names of the regular files directly in `folder` whose names are
// perusable, in name order.  Symbolic links, folders, FIFOs, devices and
// sockets are left out, and so is everything when the folder cannot be read.
std::vector<std::string> listperusabledocuments(const std::string& folder);

// Reads the document file `name` of `folder` into mydf3 (the viewer's record)
// with the document reader; true when it holds a version-10 document.  Whatever the reader
// refuses (missing, a folder, a pipe or device, unreadable, not a document,
// another version, cut short) it names in its message, with its beeps.
// mydf, its file reference and its state stay as they are.
bool readinaperusaldoc(BigDataFork& mydf3, const std::string& folder, const std::string& name);

}  // namespace CXM
