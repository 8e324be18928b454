// Saves that have to write a document over in place, because no new file can
// be made in its folder: the one word the user gets about them, and the
// copies that unfinished ones left (platform/safety_copy.h), offered back
// when the document is opened.
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/unfinishedsave.h is the core's own: above the core, change the document through a Book command (ledger/book.h)"
#endif

#include <optional>
#include <string>

#include "document/cxm.h"
#include "document/result.h"
#include "ledger/book.h"
#include "platform/safe_file.h"

namespace CXM {

// After a save that wrote `path` over in place (`why`: why no new file could
// be made beside it).  The first such save of a file since another was told
// says why it cannot be saved the safe way and where the copy kept during
// each save lies.
// `stopunknown`: its disk keeps no mark on the file and no record could be
// made beside it: only the copy kept tells a stopped save, and that is said.
void tellinplacesave(const std::string& path, platform::WriteFailure why, bool stopunknown = false);

// After a Keep Both save of `path` that went through: where the other file
// went, told when it is not `promised`, the name its question gave.
void telliftakenaside(const std::string& path, const std::string& promised, const platform::WriteResult& written);

// The open document's version, as a save writes it, is kept in the copies'
// folder (platform::CopyKind::WaitingVersion) before the program waits for
// the user while its file lacks that version (a save that failed or met
// another program's file, a question at the front or at leaving): the end
// of the program or of the session while the user is asked loses nothing,
// and the next opening of the document offers it.  Each keeps the latest
// version only.  When it cannot be kept (a full disk, a folder refused), the
// user is told that the version is held only in memory, and why, before the
// question: once for each cause, until a version is kept again.  Quiet where
// what follows is a message that says so itself (a save that failed).
enum class NotKept { Tell, Quiet };
void keepwaitingversion(NotKept notkept = NotKept::Tell);
// That message: `why` follows "because".
std::string versionnotkeptmessage(const std::string& path, const std::string& why);

// Book::keepversionbeforeending (ledger/book.h).
Book::LastVersion keeplastversion() noexcept;

// The answers of the offer of a kept version whose document is gone: Save
// Copy As... (the default), Put Back (written where the document was, while
// no file has come there, and opened), Discard (asked again, Keep the
// default) and Later (Escape's).
inline constexpr const char* kSaveCopyAs = "Save Copy As...";
inline constexpr const char* kPutBack = "Put Back";
inline constexpr const char* kLater = "Later";
inline constexpr const char* kDiscard = "Discard";
inline constexpr const char* kKeep = "Keep";

// Book::offerversionsofgonedocuments (ledger/book.h): the first file
// written, to be opened.  A version that may be the document `opening`'s
// (to be opened next), moved there since, is left to its opening.
FileRef offerversionsofgonedocuments(const std::string& opening = {});
// The version keepwaitingversion kept, while it is kept; and it goes: it
// reached a file, or the user let it go.
const std::optional<platform::SafetyCopy>& keptwaitingversion();
void letwaitingversiongo();

// What Keep Both writes over: only the file `agreed`, as the user saw it in
// a question, kept first as `aside`; a file with other names (hard links)
// has the version written into it, so that each of its names holds it
// (platform::WriteOver::everyName), `version` (the kept version so written,
// where it is one) let go once the write's own safety copy holds it; into
// the folder `folder` alone, where known.
platform::WriteOver keepbothover(const platform::KnownFile& agreed, const std::string& aside,
                                 std::optional<platform::SafetyCopy> version = std::nullopt,
                                 platform::FolderIdentity folder = {});

// Before the document `path` is read, with its lock held.  What saves killed
// before their copy was whole left is cleared; then every copy an
// unfinished save left that is a whole document, as its record says, is
// looked at, the newest first, and matched to the document by what it
// holds (platform::standingOf), never by its path or identity alone: a copy
// of another document is never offered, and a copy goes only into the file
// its save was writing.
// At the copy's own place (the record's path, or its very file):
// - a file equal to the copy (its save had finished writing): the copy is
//   removed without a word;
// - every block the save's old or new one (untouched, or torn in any
//   pages), or not whole and bearing the mark of a save in place stopped
//   part-way: the copy is offered back; Yes keeps the file as it is now
//   beside it under another version's name, then writes the copy over the
//   document (saved like any change) and removes it (nothing written where
//   the file could not be kept); No leaves the document as it is and keeps
//   the copy, to be offered again the next time; Cancel opens nothing;
// - differing from both: another book put at that name, or the document
//   saved since: told once where the copy lies, and never offered for it.
// Elsewhere, while the copy's own place holds exactly the copy, the copy is
// removed without a word; else:
// - torn (part old, part new) while the own place holds no file the save
//   left: the save's file, moved; offered as above, naming both files;
// - exactly the old one (a copy of it made outside the program, or the file
//   while its own place is away), or torn while the own place holds the
//   save's file: the user is told it is not the file that save was writing,
//   naming both, and nothing is written over it: Open Document (the default,
//   and Escape's) opens it as it is and keeps the copy; Save Copy As... saves
//   the copy under a name the user chooses and opens that file instead (the
//   copy kept, unless that name is its own place; never the file being
//   opened, refused before the dialog would ask to replace it); Cancel
//   opens nothing;
// - exactly the copy, or anything else: opened, the copy kept, nothing said.
// A version kept while the user was asked (keepwaitingversion), at its
// own place or where its document has moved with its folder: a file
// holding exactly it has it, and it goes without a word; a file holding
// what its document held when it was kept is offered it, with its date and
// entries and the file's, and the entries that tell them apart: Open
// Document (the default, and Escape's) opens the file as it is and asks
// whether to keep the version (Yes, the default, keeps it to be offered
// again; No deletes it); Keep Both makes it the document in Keep Both's one
// write, the file as the user saw it kept beside it under another version's
// name (nothing written when the file changed meanwhile or could not be
// kept), lets it go and opens it; Save Copy As... saves it under a name the
// user chooses (not the document's own), opens that file instead and lets
// the version go; Cancel opens nothing.  Any other file there is not
// offered it: told once where the version lies.  Elsewhere it is passed by.
// A copy that is not a whole document is left alone.
// Failed when the user cancelled or the copy could not be put back (the
// user has been told why).
Result offerunfinishedsaves(const std::string& path);

}  // namespace CXM
