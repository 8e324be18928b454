#include "ledger/unfinishedsave.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "document/calendar.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "document/neverwritten.h"
#include "document/plain_write.h"
#include "ledger/book_state.h"
#include "ledger/filestanding.h"
#include "platform/dateformat.h"
#include "platform/document_file.h"
#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/filedialogs.h"
#include "platform/held_folder.h"
#include "platform/known_file.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/same_file.h"
#include "platform/stopped_writes.h"

namespace CXM {
namespace {

// A current document of the whole length, with a year the calendar dates and
// no value that no writer produces: what a finished save writes.
bool wholeread(const BigDataFork& df) {
  return df.dfversion() == BigDataFork::kVersion && fiscalyeardated(df) && !neverwritten(df);
}
bool wholedocument(std::string_view bytes) {
  if (bytes.size() != kDocFileSize) return false;
  BigDataFork df;
  df.setStringValue(bytes);
  return wholeread(df);
}

// A version's bytes read once, for every line of a question that tells
// what it holds: no book where they are not a whole document.
struct ReadVersion {
  std::unique_ptr<BigDataFork> book;
  explicit ReadVersion(std::string_view bytes) {
    if (bytes.size() != kDocFileSize) return;
    auto read = std::make_unique<BigDataFork>();
    read->setStringValue(bytes);
    if (wholeread(*read)) book = std::move(read);
  }
};

// A copy read whole, as its record says, and a whole document.
bool wholecopy(const platform::SafetyCopy& copy, const platform::ReadResult& kept) {
  return kept.status == platform::ReadStatus::Ok && !kept.truncated && wholedocument(kept.data) &&
         int64_t(kept.data.size()) == copy.copySize && platform::blockHashesOf(kept.data) == copy.copyBlocks;
}

// The questions say what is known: a save did not finish writing over the
// document (it was stopped, or the disk failed part-way).
// Yes keeps the document as it is now beside it, as `aside` (none: its
// folder takes no new file).
std::string putbackwords(const std::string& path, const std::string& aside) {
  return aside.empty() ? std::string() : "Yes will " + keepbothwords("the copy", path, aside) + "; ";
}

std::string unfinishedsavequestion(const std::string& path, const std::string& copy, const std::string& aside) {
  return "Vazoduzaz Ave did not finish writing over the document " + quotedfilename(path) +
         ", so the document may be damaged. A whole copy of what it was saving was kept as \"" + copy +
         "\".\n\nPut that copy back in place of the document? " + putbackwords(path, aside) +
         "No opens the document as it is and keeps the copy (you will be asked again the next time you open the "
         "document); Cancel opens nothing.";
}

// A moment as every question names it.
std::string whentext(int64_t seconds) { return platform::momentText(seconds); }

// A path in full, in quotes: where two files are named, their names alone may be the same.
std::string quotedpath(const std::string& path) { return "\"" + path + "\""; }

// The save's file, moved: it holds some of the save's pages and some of the old ones.
std::string movedquestion(const std::string& path, const platform::SafetyCopy& copy, const std::string& aside) {
  return "Vazoduzaz Ave did not finish writing over the document " + quotedpath(copy.document) + " on " +
         whentext(copy.made) + ". The document " + quotedpath(path) +
         " holds part of what that save wrote and part of what was there before, so it is that document, "
         "moved since, and may be damaged. A whole copy of what the save was writing was kept as \"" +
         copy.path + "\".\n\nPut that copy back in place of the document " + quotedfilename(path) + "? " +
         putbackwords(path, aside) +
         "No opens the document as it is and keeps the copy (you will be asked again the next time you open the "
         "document); Cancel opens nothing.";
}

// A file that is not the one the save was writing, though it holds what that
// one held (`torn`: part of it as the save left it).
std::string notitsfilequestion(const std::string& path, const platform::SafetyCopy& copy, bool torn,
                               platform::CopyPlace place) {
  const std::string name = quotedfilename(path), was = quotedpath(copy.document), when = whentext(copy.made);
  std::string text = "The document " + quotedpath(path);
  text += torn ? " holds part of what Vazoduzaz Ave was writing over the document " + was + " on " + when +
                     ", in a save that did not finish, so it may be damaged. "
               : " holds what the document " + was + " held when Vazoduzaz Ave started writing over it on " +
                     when + ", in a save that did not finish. ";
  text += name + " is not the file that save was writing; that was " + was;
  if (place == platform::CopyPlace::Taken)
    text += ", which is still as the save left it: open it to be offered the copy";
  return text + ". A whole copy of what the save was writing was kept as \"" + copy.path +
         "\"; it is not put into " + name + ".\n\nOpen Document opens " + name +
         " as it is and keeps the copy (you will be told again the next time you open it); Save Copy As... "
         "saves the copy as a document of its own, under a name you choose, and opens that one instead, "
         "keeping the copy too; Cancel opens nothing.";
}

// The entries of a whole document's bytes, as the questions name them.
std::string entriesof(const ReadVersion& version) {
  return version.book ? entriestext(entriesin(*version.book)) : "not a whole Vazoduzaz Ave document";
}
std::string entriesof(std::string_view bytes) { return entriesof(ReadVersion(bytes)); }

// What tells the kept version and the document's file apart, by their
// entries (`apart`); nothing where either is not a whole document (null).
std::string apartline(const EntriesApart* apart) {
  if (!apart) return "";
  return "\n" + entriesapartline("the kept version", apart->onlyfirst, "the document now", apart->onlysecond);
}

// How a kept version came to be kept: while the user was asked, as the
// program ended, or by a save that did not finish.
std::string howkept(const platform::SafetyCopy& copy) {
  if (copy.saved > 0) {
    const std::string found = copy.left.renamed ? " (found beside the document, named for the name it had then)"
                              : copy.left.moved ? " (found beside the document; its folder has moved since)"
                              : copy.left.copied ? " (found beside the document; it may have been copied there)"
                                                 : "";
    // An earlier version left its saves' marks on the documents too: the
    // file may be a document a save that finished swapped out.
    if (copy.left.earlierMark)
      return "a version of it saved on " + whentext(copy.saved) +
             " by an earlier version of Vazoduzaz Ave was found beside the document" + found +
             ", under the name that version gave a new version until it took the document's place: that save may "
             "have been stopped, or the version may be one the document has since replaced";
    return "it saved a version of it on " + whentext(copy.saved) +
           ", but the save did not finish: the version was written whole beside the document" + found +
           ", and Vazoduzaz Ave ended before it took the document's place";
  }
  if (copy.ending)
    return "it held a version of it that the file did not, and kept that version on " + whentext(copy.made) +
           " as it ended, before the version reached a file";
  return "it held a version of it that the file did not, and kept that version on " + whentext(copy.made) +
         " while it waited for your answer. Vazoduzaz Ave ended before the version reached a file";
}

// Which of a version a save that did not finish left and the document now
// is the newer, as far as what they hold tells (the entries of one all in
// the other, and more), never by the files' times: a restore, a move or a
// sync tool gives a file new ones.  Nothing where either is not a whole
// document.
std::string orderline(const platform::SafetyCopy& copy, const EntriesApart* apart) {
  if (copy.saved <= 0 || !apart) return "";
  if (apart->onlyfirst == 0 && apart->onlysecond > 0)
    return "\nThe document now holds every entry of the kept version, and more: the kept version may be one the "
           "document has since replaced.";
  if (apart->onlyfirst > 0 && apart->onlysecond == 0)
    return "\nThe kept version holds every entry of the document now, and more.";
  return "\nWhich of the two is newer is not known from what they hold.";
}

// A version kept while the user was asked, which its file does not hold;
// Keep Both would keep that file as `aside`.
// `moved`: kept for the document at another place, where there is none
// now: the document has moved here since, with its folder.
std::string waitingversionquestion(const std::string& path, const platform::SafetyCopy& copy,
                                   std::string_view kept, std::string_view document,
                                   const platform::FileState& now, const std::string& aside, bool moved) {
  // Each read once, for every line below.
  const ReadVersion version(kept), current(document);
  EntriesApart both{};
  const bool whole = version.book && current.book;
  if (whole) both = entriesapart(*version.book, *current.book);
  const EntriesApart* apart = whole ? &both : nullptr;
  const std::string wasat = moved ? " (it was kept for the document at " + quotedpath(copy.document) +
                                        ", where it lay then; its folder has moved since)"
                                  : "";
  return "When Vazoduzaz Ave last had the document " + quotedfilename(path) + " open" + wasat + ", " + howkept(copy) +
         (copy.leftAt.empty() ? "; it is kept as \"" + copy.path + "\"."
                              : "; it is where that save left it, as \"" + copy.path +
                                    "\" (it could not be kept with the other kept versions).") +
         "\n\nThe kept version: " + entriesof(version) + ".\nThe document now: " + entriesof(current) +
         "; modified on " + whentext(now.modified) + "." + apartline(apart) + orderline(copy, apart) +
         "\n\nOpen Document opens the document as it is, then asks whether to keep that version (kept, it is "
         "offered again the next time you open the document); " + kKeepBoth + " makes the kept version the document: "
         "it will " + keepbothwords("the kept version", path, aside) + ", then open the document; " + kSaveCopyAs +
         " saves the kept version as a document of its own, under a name you choose, and opens that one instead; "
         "Cancel opens nothing.";
}

std::string keepcopyquestion(const platform::SafetyCopy& copy) {
  return "Keep the copy \"" + copy.path +
         "\"? Yes keeps it, and you will be asked about it again the next time you open the document; "
         "No deletes it.";
}

// Writes the copy over the document `path` and removes it; the file at the
// name, as it is now, is first kept beside it under another version's name
// (`aside`), so that nothing it held is lost.  Not kept, nothing is written.
// Only where its folder takes no new file (`aside` empty: a save in place
// for that very reason) is it written over unkept: it then holds nothing
// but what the copy's save found there or wrote (AsSaveLeftIt, Moved).
Result putback(const std::string& path, const platform::SafetyCopy& copy, const std::string& bytes,
               const std::string& aside) {
  const platform::KnownFile seen = platform::fileNow(path).now;
  platform::WriteResult kept;
  if (!aside.empty())
    platform::doLongWork(savingcaption(path, true, false), std::max<int64_t>(seen.size, 0),
                         [&] { kept = platform::copyFileExclusively(path, aside, &seen); });
  if (!aside.empty() && !kept.ok()) {
    const std::string why = kept.reason == platform::WriteFailure::Changed ? "the file changed while you were asked"
                                                                         : platform::describeWriteFailure(kept);
    platform::dialogs().message("The copy was not put back in place of the document " + quotedfilename(path) +
                                " because the document as it is now could not be kept beside it as " +
                                quotedfilename(aside) + ": " + why + ". Nothing was written; the copy stays, and is "
                                "offered again the next time you open the document.");
    return Result::Failed;
  }
  mydf.setStringValue(bytes);
  if (failed(saveeverything())) return Result::Failed;
  platform::removeSafetyCopy(copy);
  return Result::Done;
}

// Why Save Copy As... does not take the name `chosen`: it is the file
// being opened (`opening`), which the offer leaves as it is.
std::optional<std::string> copyasrefusal(const platform::SafetyCopy& copy, const std::string& opening,
                                         const std::string& chosen) {
  if (opening.empty() || !(chosen == opening || platform::sameFile(chosen, opening) ||
                           platform::resolvedPath(chosen) == platform::resolvedPath(opening)))
    return std::nullopt;
  const bool waiting = copy.kind == platform::CopyKind::WaitingVersion;
  return std::string(waiting ? "The kept version" : "The copy") + " cannot be saved as " + quotedfilename(chosen) +
         " because that is the document you are opening, which Save Copy As... leaves as it is. Please choose "
         "another name" +
         (waiting ? std::string(", or click Cancel, then '") + kKeepBoth + "' to make the kept version the document."
                  : std::string("."));
}

// Saves the copy (`bytes`) as a document under a name the user chooses: the
// file written, or none when the user cancelled.  A name that cannot be
// written is told, and another asked for; the file being opened (`opening`)
// is refused before the dialog would ask to replace it.
FileRef writecopyas(const platform::SafetyCopy& copy, const std::string& bytes, const std::string& opening) {
  const std::string stem = platform::partsOf(platform::fileNameOf(copy.document)).stem;
  const bool waiting = copy.kind == platform::CopyKind::WaitingVersion;
  for (;;) {
    const auto target = platform::fileDialogs().saveFile(
        {waiting ? "Save your kept version of the document as..." : "Save the copy kept by an unfinished save as...",
         (waiting ? "(The version Vazoduzaz Ave kept of " : "(What Vazoduzaz Ave was saving as ") +
             quotedfilename(copy.document) + ".)",
         stem + (waiting ? " (your version)" : " (unfinished save)"), {FileTypes1::CXDoc},
         [&copy, opening](const std::string& chosen) { return copyasrefusal(copy, opening, chosen); }});
    if (!target) return std::nullopt;
    if (const auto refused = copyasrefusal(copy, opening, *target)) {
      platform::dialogs().message(*refused);
      continue;
    }
    const platform::WriteResult written = writeplainfile(*target, bytes);
    if (!written.ok()) {
      platform::dialogs().message("The copy could not be saved as " + quotedfilename(*target) + " because " +
                                  platform::describeWriteFailure(written.reason) + ".");
      continue;
    }
    // Saved into the very file its save was writing, the copy has done its
    // work; a kept version has, in any file.
    if (const auto at = platform::fileStateAt(*target);
        waiting || (at && platform::atItsOwnPlace(copy, *target, *at)))
      platform::removeSafetyCopy(copy);
    return target;
  }
}

// The same, the file written then being the document opened.  False when
// the user cancelled.
bool savecopyas(const platform::SafetyCopy& copy, const std::string& bytes, const std::string& opening) {
  const FileRef target = writecopyas(copy, bytes, opening);
  if (!target) return false;
  thedocfolderitem = *target;
  (void)platform::documentLock().lock(*target);  // one left unheld is opened locked
  return true;
}

// Open Document (the default, and Escape's and closing's answer), Save
// Copy As... (asked again for a name that cannot be written), or Cancel;
// for a kept version, Keep Both (PutBack) too.
enum class Offered { OpenDocument, PutBack, Saved, Cancel };
Offered offercopyas(const std::string& question, const platform::SafetyCopy& copy, const std::string& bytes,
                    const std::string& opening) {
  const bool waiting = copy.kind == platform::CopyKind::WaitingVersion;
  for (;;) {
    // The answers in the order of the buttons.
    const Offered answers[] = {Offered::OpenDocument, waiting ? Offered::PutBack : Offered::Saved,
                               waiting ? Offered::Saved : Offered::Cancel, Offered::Cancel};
    const int answer = waiting ? platform::dialogs().fourButtons(question, "Open Document", kKeepBoth, kSaveCopyAs,
                                                                 "Cancel", 0)
                               : platform::dialogs().threeButtonsFirstSafe(question, "Open Document", kSaveCopyAs,
                                                                           "Cancel");
    const Offered chosen = answers[answer >= 0 && answer < (waiting ? 4 : 3) ? answer : 0];
    if (chosen != Offered::Saved) return chosen;
    if (savecopyas(copy, bytes, opening)) return Offered::Saved;
  }
}

// Why the kept version did not become the document `path`.
std::string notputbackmessage(const std::string& path, const std::string& aside,
                              const platform::WriteResult& written) {
  std::string text = "The kept version could not be made the document " + quotedfilename(path) + " because ";
  if (written.reason == platform::WriteFailure::Changed)
    text += "the file changed while you were asked. Nothing was written.";
  else if (written.asideFailed)
    text += "the file as it is now could not be kept as " + quotedfilename(aside) + ": " +
            platform::describeWriteFailure(written) + ". Nothing was written.";
  else if (written.torn) {
    text += platform::describeWriteFailure(written) +
            ", and the file was left incomplete: a whole copy of what was being written is kept as \"" +
            written.keptCopy + "\", and offered back the next time you open the document" +
            (written.keptAside ? "; what the file held before is kept as \"" + written.keptAs + "\"." : ".");
    // Written into the document's own file, the kept version went into that copy.
    if (written.inPlace && written.keptCopyHolds) return text;
  } else
    text += platform::describeWriteFailure(written) + ". Nothing was written.";
  return text + " The kept version stays, and is offered again the next time you open the document.";
}

// A kept version refused by the folder at its document's folder's name (not
// the one it was kept in, and not shown to be the user's own holding that
// document): said in a box of its own, which offers Save Copy As... (the
// file being opened, `opening`, refused as its name).  The file the version
// was saved as, or none.
FileRef tellfolderrefused(const platform::SafetyCopy& copy, const std::string& bytes, const std::string& target,
                          const platform::WriteResult& written, const std::string& opening) {
  const std::string folder = written.link.link.empty() ? platform::folderOf(target) : written.link.link;
  const std::string text =
      "The kept version could not be saved as the document " + quotedpath(target) + " because the folder \"" + folder +
      "\" is not the folder the document lay in when the version was kept, and Vazoduzaz Ave cannot tell that it is "
      "your own folder holding that document, so it writes nothing there. The kept version stays.\n\n" +
      kSaveCopyAs + " saves it as a document of its own, under a name you choose, and opens it; OK keeps it as it is "
      "(you will be asked again the next time you open the document).";
  if (platform::dialogs().threeButtonsFirstSafe(text, "OK", kSaveCopyAs, "") != 1) return std::nullopt;
  return writecopyas(copy, bytes, opening);
}

}  // namespace

platform::WriteOver keepbothover(const platform::KnownFile& agreed, const std::string& aside,
                                 std::optional<platform::SafetyCopy> version, platform::FolderIdentity folder) {
  return {platform::WriteOver::Kind::Agreed, agreed, aside, folder, true, std::move(version)};
}

namespace {

// Keep Both for a kept version: it becomes the document `path`, in the one
// write Keep Both makes, over the file only as the user saw it (`agreed`),
// that file kept first as `aside`, into the folder `folder` and no other
// (folderforversion).  A document with other names (hard links) has the
// version written into its file, so that each of them holds it, and what
// the file held copied to `aside` first (WriteOver::everyName); where that
// cannot be, the user is told which names keep the older books.  Failed
// (and told) when nothing could be written; the version then stays.
// Refused by that folder, the version may be saved apart and opened
// instead.
Result putversionback(const std::string& path, const platform::SafetyCopy& copy, const std::string& bytes,
                      const platform::KnownFile& agreed, const std::string& aside, platform::FolderIdentity folder) {
  platform::WriteResult written;
  platform::doLongWork(savingcaption(path, true, false), int64_t(bytes.size()) + 2 * std::max<int64_t>(agreed.size, 0),
                       [&] {
                         written = platform::documentFile().save(path, bytes, keepbothover(agreed, aside, copy, folder));
                       });
  if (written.reason == platform::WriteFailure::FolderReplaced) {
    const FileRef saved = tellfolderrefused(copy, bytes, path, written, path);
    if (!saved) return Result::Failed;
    thedocfolderitem = *saved;
    (void)platform::documentLock().lock(*saved);  // one left unheld is opened locked
    return Result::Done;
  }
  if (!written.ok()) {
    platform::dialogs().message(notputbackmessage(path, aside, written));
    return Result::Failed;
  }
  if (written.inPlace) tellinplacesave(path, written.whyInPlace, written.stopUnknown);
  if (!written.othersKeptAs.empty()) platform::dialogs().message(otherskeptmessage(path, written.othersKeptAs));
  telliftakenaside(path, aside, written);
  platform::removeSafetyCopy(copy);
  return Result::Done;
}

// Only a No deletes the copy: the default, and closing the box, keep it.
void askkeepcopy(const platform::SafetyCopy& copy) {
  if (platform::dialogs().yesNoCancel(keepcopyquestion(copy)) == platform::Dialogs::Answer::No)
    platform::removeSafetyCopy(copy);
}

}  // namespace

namespace {

// The open document's version as a save writes it: unlocked, as every
// document is stored.
std::string versionbytes() {
  if (!mydf.doclocked()) return mydf.StringValue();
  auto unlocked = std::make_unique<BigDataFork>(mydf);
  unlocked->setdoclocked(false);
  return unlocked->StringValue();
}

// Keeps `bytes`, the open document's version, for the next opening
// (`ending`: as the program ends).
platform::KeptCopy keepversion(std::string_view bytes, bool ending = false) {
  // The version belongs to the file last read or written (where a link the
  // user opened led then), not to whatever a link put at its name since
  // leads to: the next opening of the document offers it there.
  const auto& known = platform::documentFile().known();
  const std::string place =
      known && !known->path.empty() ? known->path : platform::resolvedPath(*thedocfolderitem);
  // What the file there holds now, so that a copy of the version is told from it.
  platform::FileState now;
  if (const int fd = ::open(place.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
    now = platform::fileStateOf(fd);
    ::close(fd);
  }
  return platform::keepSafetyCopy(place, now, bytes, platform::CopyKind::WaitingVersion, 0, ending, {},
                                  platform::documentFile().folder());
}

// Why a version could not be kept, as the messages say it after "because".
std::string whynotkept(const platform::KeptCopy& kept) {
  const platform::WriteFailure cause = kept.cause != platform::WriteFailure::None ? kept.cause : kept.why;
  switch (cause) {
    case platform::WriteFailure::UnsafeCopyFolder:
      return (kept.refused.empty() || kept.refused == platform::safetyCopyFolder()
                  ? std::string("that folder")
                  : "the folder \"" + kept.refused + "\"") +
             " is not yours alone: it is a link, another user's, or others may write to it";
    case platform::WriteFailure::NoSafetyCopy: return "no file could be made there";
    default: return platform::describeWriteFailure(cause);
  }
}

// The cause last told of a version that could not be kept; none once one is.
std::optional<std::string> gnotkepttold;

// The version keepwaitingversion kept last, until it is let go.
std::optional<platform::SafetyCopy> gwaiting;

}  // namespace

std::string versionnotkeptmessage(const std::string& path, const std::string& why) {
  return "Vazoduzaz Ave could not keep your version of the document " + quotedfilename(path) +
         ", which its file does not hold, in \"" + platform::safetyCopyFolder() + "\" because " + why +
         ". Until it is saved to a file, your version is held only in memory: should Vazoduzaz Ave or your "
         "session end first, it is lost.";
}

void keepwaitingversion(NotKept notkept) {
  if (docflag != 1 || !thedocfolderitem) return;
  const platform::KeptCopy kept = keepversion(versionbytes());
  if (kept.copy) {
    gnotkepttold.reset();
    gwaiting = kept.copy;
    return;
  }
  if (notkept == NotKept::Quiet) return;
  // The user learns once for each cause that the version is in memory only.
  const std::string why = whynotkept(kept);
  if (gnotkepttold == why) return;
  gnotkepttold = why;
  platform::dialogs().message(versionnotkeptmessage(*thedocfolderitem, why));
}

Book::LastVersion keeplastversion() noexcept {
  using Outcome = Book::LastVersion::Outcome;
  Book::LastVersion last;
  try {
    if (docflag != 1 || !thedocfolderitem) return last;
    last.document = *thedocfolderitem;
    // The trial changes of the user's own Locked Mode are not the user's work.
    if (mydf.doclocked() && !heldlostflag && !savefailedflag) return last;
    // The whole copy kept for a file a save left part-written holds it.
    if (!tornsavecopy.empty() && tornsavecopyholds) {
      last.outcome = Outcome::Kept;
      return last;
    }
    const std::string bytes = versionbytes();
    const platform::ReadResult file = platform::readFileUpTo(*thedocfolderitem, kDocFileSize + 1);
    if (file.status == platform::ReadStatus::Ok && !file.truncated && file.data == bytes) return last;
    const platform::KeptCopy kept = keepversion(bytes, true);
    last.outcome = kept.copy ? Outcome::Kept : Outcome::NotKept;
    // As a run that has ended leaves it: the document's close on the way
    // out does not let it go.
    if (kept.copy) platform::setSafetyCopyAside(*kept.copy);
    else last.why = whynotkept(kept);
  } catch (...) {
    last.outcome = Outcome::NotKept;
    try {
      last.why = "of an unexpected error";
    } catch (...) {
    }
  }
  return last;
}

const std::optional<platform::SafetyCopy>& keptwaitingversion() { return gwaiting; }

void letwaitingversiongo() {
  platform::letWaitingVersionsGo();
  gwaiting.reset();
}

void telliftakenaside(const std::string& path, const std::string& promised, const platform::WriteResult& written) {
  if (written.keptAside && !promised.empty() && written.keptAs != promised)
    platform::dialogs().message(keptelsewheremessage(path, promised, written.keptAs));
  if (!written.keptAside || written.inPlace) return;
  // The file kept aside is the one that stood at the name, itself: its
  // other names (hard links) still show it, not the version saved.
  struct stat kept {};
  if (::lstat(written.keptAs.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode) || kept.st_nlink < 2) return;
  const std::string folder = platform::folderOf(written.keptAs);
  std::vector<std::string> named;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::vector<std::string> inFolder = dir >= 0 ? platform::namesIn(dir) : std::vector<std::string>{};
  if (dir >= 0) ::close(dir);
  for (const std::string& name : inFolder) {
    const std::string other = folder + "/" + name;
    struct stat st {};
    if (other != written.keptAs && ::lstat(other.c_str(), &st) == 0 && st.st_dev == kept.st_dev &&
        st.st_ino == kept.st_ino)
      named.push_back(quotedpath(other));
  }
  const nlink_t elsewhere = kept.st_nlink - 1 - nlink_t(named.size());
  std::string names;
  for (size_t i = 0; i < named.size(); ++i) names += (i == 0 ? "" : i + 1 == named.size() ? " and " : ", ") + named[i];
  if (elsewhere > 0)
    names += (names.empty() ? "" : ", and ") + std::to_string(elsewhere) +
             (elsewhere == 1 ? " other name in another folder" : " other names in other folders");
  platform::dialogs().message(
      "Your version is saved as " + quotedfilename(path) + ", a new file. The file that was there had other names "
      "(hard links), and they still show that file, not your version: " + names + ". It is also kept as \"" +
      written.keptAs + "\". To have your version under those names too, replace each of them with " +
      quotedfilename(path) + ".");
}

void tellinplacesave(const std::string& path, platform::WriteFailure why, bool stopunknown) {
  if (inplacetold == path) return;
  inplacetold = path;
  // Where neither the file's disk keeps a mark on it nor a record can be
  // made beside it, only that copy tells a stopped save.
  const std::string copykept =
      " During each such save a whole copy of it is kept in \"" + platform::safetyCopyFolder() +
      "\"; should Vazoduzaz Ave be stopped part-way, it offers you that copy the next time you open the document." +
      (stopunknown ? std::string(" Its disk keeps no mark on the file and no record can be made beside it, so should "
                                 "that copy be lost too, Vazoduzaz Ave could not tell that the document is damaged.")
                   : std::string());
  // Where writing over it is the only way for this file, not a failure of its folder.
  const char* onlyway =
      why == platform::WriteFailure::HardLinks
          ? " has other names on its disk (hard links), and each of them must go on showing the document, so it "
            "is saved by writing over it, not the safe way (as a new file that takes its place once it is whole, "
            "which only this name would show)."
      : why == platform::WriteFailure::OwnersOnlyFolder
          ? " is another user's, in a folder that lets only a file's owner replace it, so it is saved by writing "
            "over it, not the safe way (as a new file that takes its place once it is whole, which only its owner "
            "may do there)."
          : nullptr;
  if (onlyway) {
    platform::dialogs().message("The file " + quotedfilename(path) + onlyway + copykept);
    return;
  }
  platform::dialogs().message(
      "The file " + quotedfilename(path) +
      " cannot be saved the safe way (as a new file that takes its place once it is whole): no new "
      "file can be made in its folder, because " +
      platform::describeWriteFailure(why) + ". It is saved by writing over it instead." + copykept +
      " To save it the safe way, move it to a folder you may write to.");
}

namespace {

// No file, nor link, stands at `path` any more.
bool nofileat(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Whether the kept version `copy` may be one of the document at `path`,
// moved there since with its folder (renamed, moved to another folder or
// disk): its file name is the one it was kept for, and there is no document
// at its own place any more.  Which document it is then is told by what it
// holds.
bool movedtoplace(const platform::SafetyCopy& copy, const std::string& path) {
  const std::string there = platform::resolvedPath(path);
  return there != copy.document && platform::fileNameOf(there) == platform::fileNameOf(copy.document) &&
         nofileat(copy.document);
}

// Whether the kept version `copy` may be the document `path`'s, moved there
// since (movedtoplace): the file there holds what its document held when it
// was kept, or the version itself.
bool mayhavemovedto(const platform::SafetyCopy& copy, const std::string& path) {
  if (!movedtoplace(copy, path)) return false;
  const platform::ReadResult now = platform::readFileUpTo(path, kDocFileSize + 1);
  if (now.status != platform::ReadStatus::Ok || now.truncated) return false;
  const std::vector<uint64_t> blocks = platform::blockHashesOf(now.data);
  const int64_t size = int64_t(now.data.size());
  return (size == copy.started.size && blocks == copy.started.blocks) ||
         (size == copy.copySize && blocks == copy.copyBlocks);
}

// The folder a kept version is written into as the document `path`: the one
// its document lay in when it was kept; or, where another has taken its
// name or the document lies elsewhere now, the folder the document `path`
// lies in, where that is the user's own and `itsdocument` (the document
// there is the very document the version was kept against, or there is no
// file at the name to be written over): a folder restored with cp -a, made
// anew by a sync tool, or moved with the documents.  Any other is the one
// the version was kept in, which the write holds against the folder at the
// name, and refuses.
platform::FolderIdentity folderforversion(const platform::SafetyCopy& copy, const std::string& path,
                                          bool itsdocument) {
  const std::string folder = platform::folderOf(platform::resolvedPath(path));
  const platform::FolderIdentity now = platform::folderIdentityOf(folder);
  if (!copy.folder.known() || now == copy.folder || !itsdocument) return copy.folder;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return copy.folder;
  return now;
}

// Where the document's file went, for a version a save that did not
// finish left: a save stopped between its two renames (on a disk that
// neither swaps two names nor gives a file a second one) had moved it aside.
// Told by the file that save's mark records it was to replace (`replaced`),
// or where it records none, by when the save wrote its version (`saved`).
std::string wherefilewent(const std::string& document, const std::optional<platform::FileIdentity>& replaced,
                          int64_t saved) {
  if (!replaced && saved <= 0) return "";
  const std::string aside = platform::otherVersionSetAside(document, replaced, saved);
  if (aside.empty()) return "";
  return " That save had moved the document's file aside, as " + quotedpath(aside) +
         ", where it still is, and was stopped before its version took the document's name.";
}

// Whether the folder of `path` is there.
bool folderthere(const std::string& path) {
  struct stat st {};
  return ::stat(platform::folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// `target`: where Put Back writes it (the document opened, where it has
// moved with its folder; else where the document was).
std::string goneversionquestion(const platform::SafetyCopy& copy, std::string_view kept, const std::string& target) {
  // Its folder gone too, the document may have moved with it: opened where
  // it is now, it is offered the version there.
  const std::string foldergone =
      target == copy.document && !folderthere(copy.document)
          ? " Its folder \"" + platform::folderOf(copy.document) +
                "\" is not there either: should the document have moved with its folder, " + kLater +
                " keeps the version, and opening the document where it is now offers it there."
          : "";
  const std::string where = target == copy.document
                                ? " where that was"
                                : " at " + quotedpath(target) + ", where its folder is now";
  return "When Vazoduzaz Ave last had the document " + quotedfilename(copy.document) + " open, " + howkept(copy) +
         ", and there is no document at " + quotedpath(copy.document) + " any more." + wherefilewent(copy.document, copy.left.replaced, copy.saved) +
         foldergone +
         (copy.leftAt.empty() ? " The version is kept as \"" : " The version is where that save left it, as \"") +
         copy.path + "\".\n\nThe kept version: " + entriesof(kept) + ".\n\n" + kSaveCopyAs +
         " saves it as a document of its own, under a name you choose; " + kPutBack + " saves it as the document " +
         quotedfilename(target) + where + ", and opens it; " + kLater +
         " keeps it (you will be asked again the next time Vazoduzaz Ave starts); " + kDiscard + " deletes it.";
}

// The kept version goes back as the document `target` (where it was, or
// where it has moved with its folder): only while no file has come to that
// name, and only into the folder folderforversion gives.  The file
// written, or none (told why).
FileRef putbackwhereitwas(const platform::SafetyCopy& copy, const std::string& bytes, const std::string& target) {
  platform::KnownFile none;  // size -1: no file there
  platform::WriteResult written;
  const platform::FolderIdentity folder = folderforversion(copy, target, true);
  platform::doLongWork(savingcaption(target, false, false), int64_t(bytes.size()), [&] {
    written = platform::documentFile().save(target, bytes, {platform::WriteOver::Kind::Agreed, none, {}, folder});
  });
  if (written.reason == platform::WriteFailure::FolderReplaced) return tellfolderrefused(copy, bytes, target, written, {});
  if (!written.ok()) {
    const std::string why = written.reason == platform::WriteFailure::Changed
                                ? "a file has come to that name since"
                                : platform::describeWriteFailure(written);
    platform::dialogs().message("The kept version could not be saved as the document " + quotedpath(target) +
                                " because " + why + ". Nothing was written there; the kept version stays.");
    return std::nullopt;
  }
  platform::removeSafetyCopy(copy);
  return target;
}

std::string discardversionquestion(const platform::SafetyCopy& copy) {
  return "Delete the version of the document " + quotedfilename(copy.document) + " that Vazoduzaz Ave kept on " +
         whentext(copy.made) + "? It is in no other file, and it cannot be brought back.";
}

// Every kept version whose document's file is gone (of the document
// `path` only, where given: kept for it, or for a document of its name in a
// folder that is gone, which has moved there) is offered: the first file
// one was saved as, or none.  `asked` tells whether any was.  One that may
// be the document `opening`'s, moved there since, is left to its opening.
FileRef offergoneversions(const std::string& path, bool& asked, std::vector<platform::SafetyCopy> copies = {},
                          const std::string& opening = {}) {
  FileRef saved;
  const std::string document = path.empty() ? "" : platform::resolvedPath(path);
  for (platform::SafetyCopy& copy : platform::keptSafetyCopies()) copies.push_back(std::move(copy));
  for (const platform::SafetyCopy& copy : copies) {
    if (copy.kind != platform::CopyKind::WaitingVersion || !nofileat(copy.document)) continue;
    if (!opening.empty() && !nofileat(opening) && mayhavemovedto(copy, opening)) continue;
    if (!document.empty() && copy.document != document &&
        !(movedtoplace(copy, document) && !folderthere(copy.document)))
      continue;
    const std::string target = document.empty() ? copy.document : document;
    const platform::ReadResult kept = platform::readSafetyCopy(copy, kDocFileSize + 1);
    if (!wholecopy(copy, kept)) continue;
    platform::setSafetyCopyAside(copy);
    asked = true;
    // Save Copy As... is the default; Escape and closing the box keep it (Later).
    for (;;) {
      const int answer = platform::dialogs().fourButtons(goneversionquestion(copy, kept.data, target), kSaveCopyAs, kPutBack,
                                                         kDiscard, kLater, 3);
      if (answer == 0 || answer == 1) {
        const FileRef written = answer == 0 ? writecopyas(copy, kept.data, {}) : putbackwhereitwas(copy, kept.data, target);
        if (!written) continue;  // no name chosen, or not written: asked again
        if (!saved) saved = written;
      } else if (answer == 2 &&
                 platform::dialogs().threeButtonsFirstSafe(discardversionquestion(copy), kKeep, kDiscard, "") == 1) {
        platform::removeSafetyCopy(copy);
      }
      break;
    }
  }
  return saved;
}

}  // namespace

FileRef offerversionsofgonedocuments(const std::string& opening) {
  platform::clearSafetyCopyLeftovers();
  bool asked = false;
  return offergoneversions({}, asked, {}, opening.empty() ? opening : platform::resolvedPath(opening));
}

namespace {

// Whether `version`, found beside the document under its temporary's name
// with a mark of the earliest form (which names no document), may be a
// version of the document whose file holds `document`: both whole, of the
// same fiscal year (its first month too).
bool samebook(std::string_view version, std::string_view document) {
  if (!wholedocument(version) || !wholedocument(document)) return false;
  auto first = std::make_unique<BigDataFork>(), second = std::make_unique<BigDataFork>();
  first->setStringValue(version);
  second->setStringValue(document);
  return first->fiscalyear() == second->fiscalyear() && first->fiscalstartmonth() == second->fiscalstartmonth();
}

// Who owns the file at `path`, by name where the system tells it.
std::string ownerof(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "another user";
  if (const struct passwd* pw = ::getpwuid(st.st_uid); pw && pw->pw_name) return "the user " + std::string(pw->pw_name);
  return "the user number " + std::to_string(st.st_uid);
}

// What a save of the document `path` that did not finish left beside it and
// is not offered, told once, where it lies (`gone`: the document is not at
// its name).
void tellleftovers(const std::string& path, const std::vector<platform::LeftoverFound>& found, bool gone) {
  using What = platform::LeftoverFound::What;
  for (const platform::LeftoverFound& f : found) {
    const std::string beside = "Beside the document " + quotedfilename(path) + " lies " + quotedpath(f.path) +
                               ", written on " + whentext(f.written);
    std::string text;
    switch (f.what) {
      case What::Previous:
        text = "A save of the document " + quotedfilename(path) +
               " was stopped just after its new version had taken the document's name, so the document holds "
               "that version. The document as it was before that save is beside it, as " + quotedpath(f.path) +
               ". Delete that file once you no longer need it.";
        break;
      case What::OpenToOthers:
        text = "A save of the document " + quotedfilename(path) + " that did not finish left a file beside it, "
               "written on " + whentext(f.written) + ", that may hold a version of it. Vazoduzaz Ave cannot tell "
               "that only you could have written that file (others may write it, or it carries no mark of a save "
               "of this document), so it is not offered as your version. It is beside the document, as " +
               quotedpath(f.path) + ": open it to see what it holds, and delete it once you no longer need it.";
        break;
      case What::Unmarked:
        text = "Beside the document " + quotedfilename(path) + " lay a file, written on " + whentext(f.written) +
               ", under a name Vazoduzaz Ave gives a new version of a document while it saves it. It carries no mark "
               "of Vazoduzaz Ave's: it may be a version a save of the document left, copied by a tool that keeps no "
               "marks (such as cp -r, rsync -a, tar or a sync tool) or on a disk that keeps none, or a file given "
               "that name since, so Vazoduzaz Ave cannot tell what it holds, and does not offer it. It is beside the "
               "document, as " + quotedpath(f.path) +
               ": open it to see what it holds, and delete it once you no longer need it.";
        break;
      case What::ThatDocumentsVersion:
        text = beside + ": a version that a save of the document " + quotedpath(f.markedFor) +
               " left when it was stopped. That document's folder still holds that document or what the save "
               "left there, so this is a copy of its files, and the version is not offered here: opening the "
               "document " + quotedpath(f.markedFor) + " offers it there. Delete this file once you no longer need "
               "it. You are told of it this once.";
        break;
      case What::NotThisBook:
        text = beside + ": a version that a save " +
               (f.markedFor.empty() || f.markedFor == platform::resolvedPath(path)
                    ? std::string("of a document of that name")
                                    : "of the document " + quotedpath(f.markedFor) + ", which is not there any more,") +
               " left when it was stopped. The document holds neither what that save was to replace nor that version, "
               "so it is not the document the save was writing (it may be another company's book of the same name and "
               "year, put at this name since), and the version is not offered here. Open it to see "
               "what it holds, and delete it once you no longer need it. You are told of it this once.";
        break;
      case What::OthersFile:
        text = beside + ", a file a save of that document left that belongs to " + ownerof(f.path) +
               ". It is not yours, so Vazoduzaz Ave does not offer it, and leaves it as it is. You are told of it "
               "this once.";
        break;
    }
    // Where that save moved the document's file, by its mark: a file with
    // none tells nothing of it.
    if (gone && (f.what == What::Previous || f.what == What::OpenToOthers || f.what == What::OthersFile)) {
      const std::string went = wherefilewent(platform::resolvedPath(path), f.replaced, f.written);
      if (!went.empty()) text += went;
    }
    platform::dialogs().message(text);
  }
}

// A kept version, or the copy a save in place kept, met at the document
// `path` (at its own place, or where its document has moved with its
// folder) while that file holds neither what its document held when it was
// kept nor the version itself: another book put at that name (of the same
// name and year), or the document written since.  Told once, where it
// lies; never written into that file.
void tellnotoffered(const std::string& path, const platform::SafetyCopy& copy) {
  struct stat st {};
  if (::lstat(copy.path.c_str(), &st) != 0) return;
  const platform::FileIdentity id = platform::identityOf(st);
  if (platform::leftoverTold(copy.path, id)) return;
  platform::rememberLeftoverTold(copy.path, id);
  const bool waiting = copy.kind == platform::CopyKind::WaitingVersion;
  const bool gone = nofileat(copy.document);
  const std::string what =
      waiting ? "Vazoduzaz Ave keeps a version of the document " + quotedpath(copy.document) +
                    (gone ? ", which is not there any more: " : ": ") + howkept(copy) + ". It is kept as \"" +
                    copy.path + "\"."
              : "Vazoduzaz Ave did not finish writing over the document " + quotedpath(copy.document) + " on " +
                    whentext(copy.made) + ". A whole copy of what it was saving was kept as \"" + copy.path + "\".";
  platform::dialogs().message(
      what + "\n\nIt is not offered for the document " + quotedpath(path) + ": that file holds neither what the document "
      "held when " + (waiting ? "the version" : "the copy") + " was kept nor " + (waiting ? "the version" : "the copy") +
      " itself, so it may be another company's book of the same name and year, or the document written since. Open " +
      (waiting ? "the version" : "the copy") + " to see what it holds, and delete it once you no longer need it." +
      (waiting && gone ? " Each time Vazoduzaz Ave starts while that document is not at its place, it offers to save "
                         "the version as a document of its own."
                       : "") +
      " You are told of it here this once.");
}

// The document `path` is not there: a version of it kept (one a save that
// did not finish left among them) is offered in its stead, and the file it
// is saved as opened.  Failed when one was offered and none saved (the
// question has told the user that the document is gone); Done otherwise
// (the open tells it).
Result offerinsteadofgonedocument(const std::string& path, std::vector<platform::SafetyCopy> notkept) {
  bool asked = false;
  const FileRef saved = offergoneversions(path, asked, std::move(notkept));
  if (!saved) return asked ? Result::Failed : Result::Done;
  thedocfolderitem = *saved;
  (void)platform::documentLock().lock(*saved);  // one left unheld is opened locked
  return Result::Done;
}

// A save in place stopped part-way tore the document: its reading says so
// as the opening ends, unless a whole copy of that save's is offered.
struct TornNote {
  const std::string& path;
  std::optional<platform::WritingOverLeft> torn;
  ~TornNote() {
    if (torn) readtornbystoppedsave(path, torn->started);
  }
};

// The document being opened, as the kept copies are matched to it: read,
// and hashed, only for a copy it may be matched to, by its size and first
// block, or by its place; each once.
class OpenedFile {
 public:
  OpenedFile(const std::string& path, const platform::FileState& at) : path(path), at(at), now_(at) {}
  const std::string& path;
  const platform::FileState at;  // as found, before any read

  std::optional<uint64_t> firstblock() {
    if (!first_) {
      const platform::ReadResult head = platform::readFileUpTo(path, platform::FileState::kBlockBytes);
      const auto blocks = platform::blockHashesOf(head.data);
      first_ = head.status == platform::ReadStatus::Ok && !blocks.empty() ? std::optional(blocks[0]) : std::nullopt;
    }
    return *first_;
  }
  const platform::ReadResult& bytes() {
    if (!bytes_) {
      bytes_ = platform::readFileUpTo(path, kDocFileSize + 1);
      if (bytes_->status == platform::ReadStatus::Ok && !bytes_->truncated &&
          int64_t(bytes_->data.size()) == now_.size)
        now_.blocks = platform::blockHashesOf(bytes_->data);
    }
    return *bytes_;
  }
  // The file as found, with the hashes of its blocks once it is read whole.
  const platform::FileState& now() {
    (void)bytes();
    return now_;
  }
  // Whether it holds what a copy's record says a file held (`size`, `blocks`).
  bool holds(int64_t size, const std::vector<uint64_t>& blocks) {
    return now().size == size && now().blocks == blocks;
  }

 private:
  platform::FileState now_;
  std::optional<std::optional<uint64_t>> first_;
  std::optional<platform::ReadResult> bytes_;
};

// A kept copy met at the document being opened, read, and what ties it to
// the document.
struct MetCopy {
  const platform::SafetyCopy& copy;
  OpenedFile& file;
  // A kept version met where its document has moved with its folder
  // (movedtoplace).
  bool moved = false;
  // The file holds what its document held when it was kept, or the
  // version itself.
  bool heldthen = false;
  platform::ReadResult kept;

  MetCopy(const platform::SafetyCopy& met, OpenedFile& opened, bool movedhere)
      : copy(met), file(opened), moved(movedhere),
        heldthen(opened.holds(met.started.size, met.started.blocks) || opened.holds(met.copySize, met.copyBlocks)) {}
  bool whole() const { return wholecopy(copy, kept); }
};

// What became of one kept copy's offer: none, the offers go on to the
// next; a result, the opening goes no further, with it.
using Offer = std::optional<Result>;
constexpr Offer nextcopy = std::nullopt;

// A kept version, offered for the document: the file holds it already
// (it goes), or Open Document, Keep Both, Save Copy As... or Cancel.
Offer offerwaitingversion(MetCopy& met) {
  const platform::SafetyCopy& copy = met.copy;
  OpenedFile& file = met.file;
  // The file holds it: the version reached it.
  if (file.holds(copy.copySize, copy.copyBlocks)) {
    platform::removeSafetyCopy(copy);
    return nextcopy;
  }
  // Keep Both keeps the file beside it, as the user sees it now.
  const std::string aside = platform::otherVersionName(platform::resolvedPath(file.path));
  const platform::KnownFile agreed = platform::fileNow(file.path).now;
  // Into the folder the version was kept in; or the user's own at its
  // name now, where the file is the very document it was kept against.
  const platform::FolderIdentity folder = folderforversion(copy, file.path, met.heldthen);
  const std::string question =
      waitingversionquestion(file.path, copy, met.kept.data, file.bytes().data, file.now(), aside, met.moved);
  switch (offercopyas(question, copy, met.kept.data, file.path)) {
    case Offered::OpenDocument: askkeepcopy(copy); return nextcopy;
    case Offered::PutBack: return putversionback(file.path, copy, met.kept.data, agreed, aside, folder);
    case Offered::Saved: return Result::Done;
    case Offered::Cancel: return Result::Failed;
  }
  return nextcopy;
}

// Put the copy back (Yes: the file as it is now kept as `aside` first),
// open the document as it is (No), or Cancel.
Offer askputback(const std::string& question, const MetCopy& met, const std::string& aside) {
  switch (platform::dialogs().yesNoCancel(question)) {
    case platform::Dialogs::Answer::Yes: return putback(met.file.path, met.copy, met.kept.data, aside);
    case platform::Dialogs::Answer::No: return nextcopy;
    case platform::Dialogs::Answer::Cancel: return Result::Failed;
  }
  return nextcopy;
}

// A file that is not the one the save was writing, though it holds what that
// one held: Open Document (the default, and Escape's and closing's answer;
// the copy is kept), Save Copy As..., or Cancel.
Offer offernotitsfile(MetCopy& met, platform::CopyPlace place) {
  // Torn: what would be the save's file moved, were its own place not taken.
  const bool torn = platform::standingOf(met.copy, met.file.now(), platform::CopyPlace::Elsewhere) ==
                    platform::CopyStanding::Moved;
  switch (offercopyas(notitsfilequestion(met.file.path, met.copy, torn, place), met.copy, met.kept.data,
                      met.file.path)) {
    case Offered::OpenDocument:
    case Offered::PutBack: return nextcopy;
    case Offered::Saved: return Result::Done;
    case Offered::Cancel: return Result::Failed;
  }
  return nextcopy;
}

// The whole copy a save in place kept of what it was writing, offered as
// its file stands now (`place`: where the copy's own file is).
Offer offertornsavecopy(MetCopy& met, platform::CopyPlace place, TornNote& tornnote) {
  using Standing = platform::CopyStanding;
  const platform::SafetyCopy& copy = met.copy;
  Standing standing = platform::standingOf(copy, met.file.now(), place);
  // A document that is not whole, and bears the mark of a save in place
  // stopped part-way, was torn by it: the copy is the better of the two.
  if (standing == Standing::SavedSince && tornnote.torn && !wholedocument(met.file.bytes().data))
    standing = Standing::AsSaveLeftIt;
  if (standing != Standing::OtherFile && standing != Standing::SavedSince) tornnote.torn.reset();
  // Put back, the file is kept beside it first, where its folder takes a new file.
  const std::string resolved = platform::resolvedPath(met.file.path);
  const std::string aside =
      ::faccessat(AT_FDCWD, platform::folderOf(resolved).c_str(), W_OK, AT_EACCESS) == 0
          ? platform::otherVersionName(resolved)
          : "";
  switch (standing) {
    case Standing::SameBytes:
      // Its save had finished writing: the copy is in its own file.
      platform::removeSafetyCopy(copy);
      return nextcopy;
    case Standing::OtherFile: return nextcopy;  // nothing to offer for this file, and kept
    case Standing::AsSaveLeftIt: return askputback(unfinishedsavequestion(met.file.path, copy.path, aside), met, aside);
    case Standing::Moved: return askputback(movedquestion(met.file.path, copy, aside), met, aside);
    case Standing::NotItsFile: return offernotitsfile(met, place);
    case Standing::SavedSince:
      // Neither what its save was to replace nor the copy: not tied to it.
      tellnotoffered(met.file.path, copy);
      return nextcopy;
  }
  return nextcopy;
}

// A kept copy, met at the document being opened: offered where it is the
// document's, passed by where it is another document's; a kept version met
// where its document has moved, not shown to be this book's, told once.
Offer offerkeptcopy(OpenedFile& file, const platform::SafetyCopy& copy, TornNote& tornnote) {
  // A kept version is only ever offered at its own place, or where its
  // document has moved with its folder.
  const bool waiting = copy.kind == platform::CopyKind::WaitingVersion;
  const bool ownplace = platform::atItsOwnPlace(copy, file.path, file.at);
  const bool moved = waiting && movedtoplace(copy, file.path);
  if (!ownplace && !moved && (waiting || !platform::mayBeLeftBySave(copy, file.at.size, file.firstblock())))
    return nextcopy;  // another document's
  if (file.bytes().status != platform::ReadStatus::Ok) return Result::Done;  // the open reports it
  // A kept version is the document's only while the file holds what its
  // document held when it was kept, or the version itself: neither its
  // path nor its identity tells it.  Met at its path, or where its document
  // has moved, it is told once where it lies (met by its identity alone,
  // an inode its disk gave to another file since, it is passed by).
  MetCopy met(copy, file, moved);
  if (waiting && !met.heldthen) {
    if (!moved && platform::resolvedPath(file.path) != copy.document) return nextcopy;
    met.kept = platform::readSafetyCopy(copy, kDocFileSize + 1);
    if (met.whole()) tellnotoffered(file.path, copy);
    return nextcopy;
  }
  met.kept = platform::readSafetyCopy(copy, kDocFileSize + 1);
  const platform::CopyPlace place = waiting ? platform::CopyPlace::ItsOwn : platform::placeOf(copy, file.path, file.at);
  platform::setSafetyCopyAside(copy);
  if (!met.whole()) return nextcopy;
  return waiting ? offerwaitingversion(met) : offertornsavecopy(met, place, tornnote);
}

}  // namespace

Result offerunfinishedsaves(const std::string& path) {
  // What saves killed before their copy was whole left is cleared first,
  // and a new version a save stopped before it took the document's name
  // left whole beside it is kept, to be offered with the others; what such
  // a save left that is not offered is told.
  platform::clearSafetyCopyLeftovers();
  platform::Leftovers left = platform::keepFinishedLeftovers(path, kDocFileSize + 1, samebook);
  TornNote tornnote{path, left.tornInPlace};
  const bool gone = nofileat(platform::resolvedPath(path));
  tellleftovers(path, left.found, gone);
  // Any that cannot be kept is offered from where its save left it, first.
  if (gone) return offerinsteadofgonedocument(path, std::move(left.notKept));
  auto copies = std::move(left.notKept);
  for (platform::SafetyCopy& copy : platform::keptSafetyCopies()) copies.push_back(std::move(copy));
  if (copies.empty()) return Result::Done;
  const std::optional<platform::FileState> at = platform::fileStateAt(path);
  if (!at) return Result::Done;
  OpenedFile file(path, *at);
  for (const platform::SafetyCopy& copy : copies)
    if (const Offer offered = offerkeptcopy(file, copy, tornnote)) return *offered;
  return Result::Done;
}

}  // namespace CXM
