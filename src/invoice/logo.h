// The custom company picture: a file "<name>.jpg", its name as the document
// stores it, in the folder that holds the program or else in the user's data
// folder for this program (platform::Folders::dataFolder), where a user can
// put it when the program's folder is a system folder.  One lookup serves
// the printed invoice and the company info dialog's preview.
//
// Only a plain name is looked up (no '/', '\', "..", no leading '.', no
// control character), and only a file whose canonical path is a regular file
// directly inside one of those folders is read; a link that leads elsewhere,
// a folder, a pipe or a device counts as missing.  The file is decoded by
// platform::pictureLoader(), which limits the memory a picture may take.
// Anything that fails is "not found": no message, no beep.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/cxm.h"
#include "platform/graphics.h"

namespace invoice {

// True when `name` (UTF-8) can only name a file directly in one folder.
bool isplainlogoname(std::string_view name);

// The canonical path of `name` + ".jpg" in `folder` when the name is plain
// and that path is a regular file directly inside the canonical `folder`.
std::optional<std::string> logofilein(const std::string& folder, std::string_view name);

// The picture `name` + ".jpg" beside the program, else in the user's data
// folder, decoded; nullptr when found in neither or not a picture.
std::unique_ptr<platform::Picture> findlogo(std::string_view name);

// The picture the printed invoice shows in its company block: findlogo of
// the stored complogofilename when usecustompicture is set and the name is
// not empty; otherwise nullptr (the block shows its text).
std::unique_ptr<platform::Picture> documentlogo(const CXM::BigDataFork& df);

}  // namespace invoice
