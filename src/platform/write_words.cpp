// A write's failure in words, to follow "because".
#include <string>

#include "platform/safe_file.h"
#include "platform/safety_copy.h"

namespace platform {
namespace {

// "that you made", "that the user ann made".
std::string madeBy(const LinkRefusal& link) {
  // An empty owner stands for the user's own link, as it does in whose().
  return link.owner.empty() ? "that you made" : "that the user " + link.owner + " made";
}

// "the user ann's", or, for the user's own, "yours".
std::string whose(const std::string& owner) { return owner.empty() ? "yours" : "the user " + owner + "'s"; }

// Each text is a clause without a capital or a full stop, since describeWriteFailure may add more
// after it. The same LinkRefusal fields carry different things from case to case, so read each
// case for what it takes from them. The switch has no default, which lets a compiler warn about an
// enumerator left out.
std::string reasonOf(WriteFailure reason, const LinkRefusal& link) {
  switch (reason) {
    case WriteFailure::None: return "nothing went wrong";
    case WriteFailure::DiskFull: return "the disk is full";
    case WriteFailure::NoPermission: return "you do not have permission to write there";
    case WriteFailure::ReadOnlyFile: return "the file is locked or read-only";
    case WriteFailure::ReadOnlyDisk: return "the disk is read-only";
    case WriteFailure::NotRegularFile: return "it is not a regular file";
    case WriteFailure::NoFolder: return "its folder does not exist";
    case WriteFailure::NameTooLong: return "its name is too long";
    case WriteFailure::NoSafetyCopy:
      return "no new file can be made in its folder and no safety copy of it could be kept in your "
             "data folder";
    case WriteFailure::UnsafeCopyFolder:
      // The folder the refusal names comes first; safetyCopyFolder() is asked only when it names
      // none.
      return "no new file can be made in its folder, and the folder \"" +
             (link.copyFolder.empty() ? safetyCopyFolder() : link.copyFolder) +
             "\", where Vazoduzaz Ave keeps a safety copy of it, is not yours alone: it is a link, "
             "another user's, or others may write to it";
    case WriteFailure::OpenHere: return "it is the open document";
    // Starts with "of" because the words follow "because", as does the fallback at the end.
    case WriteFailure::InputOutput: return "of an input/output error";
    case WriteFailure::Unsupported: return "the disk does not support a step that saving needs";
    case WriteFailure::DiskGone: return "the disk it lies on is no longer there";
    case WriteFailure::OpenElsewhere: return "it is open in another copy of Vazoduzaz Ave";
    case WriteFailure::Changed:
      return "the file on disk is no longer the one Vazoduzaz Ave last read or wrote: another program "
             "has changed, replaced or removed it";
    case WriteFailure::CannotLock:
      return "it cannot be locked against other copies of Vazoduzaz Ave on this disk";
    case WriteFailure::NameTaken: return "a file or a link of that name is already there";
    case WriteFailure::DanglingLink:
      return "it is a symbolic link to \"" + link.leadsTo +
             "\", a file that does not exist, and Vazoduzaz Ave makes no file where a link points";
    case WriteFailure::OthersLink:
      return "\"" + link.link + "\" is a symbolic link " + madeBy(link) + ", leading to \"" +
             link.leadsTo + "\", and Vazoduzaz Ave writes through no other user's link";
    // The owner told here is the file's, from fileOwner; the link's own owner, which madeBy()
    // reads, is not mentioned.
    case WriteFailure::LinkToOthersFile:
      return "it is a symbolic link to \"" + link.leadsTo + "\", a file of the user " +
             link.fileOwner + "'s, and Vazoduzaz Ave writes no other user's file through a link";
    case WriteFailure::NameNowLink:
      return "its name is now a symbolic link " + madeBy(link) + ", leading to \"" + link.leadsTo +
             "\" and not to the file you opened, and Vazoduzaz Ave writes through no link that has appeared "
             "since it read the document";
    // Here link.link holds the path of the folder, not that of the document.
    case WriteFailure::FolderNowLink:
      return "its folder \"" + link.link + "\" now leads to \"" + link.leadsTo +
             "\" and not to the folder of the file you opened, and Vazoduzaz Ave writes through no link that "
             "has appeared since it read the document";
    case WriteFailure::FolderReplaced:
      return "its folder \"" + link.link + "\" is no longer the folder it was in when you chose or opened it: "
             "another folder has been put at its name, and Vazoduzaz Ave writes into no folder that has taken the "
             "place of the one you chose";
    case WriteFailure::HardLinkedNoCopy:
      return "it has other names (hard links), so it must be written over where it is, and no safety copy of "
             "it could be kept in your data folder first";
    case WriteFailure::HardLinks: return "it has other names (hard links) that must keep leading to it";
    case WriteFailure::OwnersOnlyFolder:
      // An empty link.link selects the general wording for both the folder and the owner. The
      // owner is then not passed to whose(), which would turn an empty one into "yours". With link
      // "/srv/books" and owner "ann" the words read: its folder "/srv/books" lets only a file's
      // owner replace it, and the file is the user ann's.
      return (link.link.empty() ? std::string("its folder") : "its folder \"" + link.link + "\"") +
             " lets only a file's owner replace it, and the file is " +
             (link.link.empty() ? std::string("another user's") : whose(link.owner)) +
             " (you may write to it, but only its owner may save over it there)";
    case WriteFailure::InUse:
      return "the file is in use (something is mounted on it, or it is open elsewhere on a network share), and "
             "its disk does not let it be replaced meanwhile";
    case WriteFailure::ReplaceRefused:
      return "its folder or the file itself does not let the file be replaced (it may be marked immutable or "
             "append-only)";
    case WriteFailure::TemporaryTaken:
      // keptAs decides between the two accounts: empty, there is no kept file to name; otherwise
      // the text gives that file's owner and the name it is kept under. Both ways return, so
      // control does not run on into the next case.
      if (link.keptAs.empty())
        return "someone else removed or replaced the new file Vazoduzaz Ave wrote beside it before that could "
               "take its name";
      return "another file, " + whose(link.owner) +
             ", was put in the place of the new file Vazoduzaz Ave wrote beside it before that could take its "
             "name; that file is kept as it was, as \"" + link.keptAs + "\"";
    // Leaves the switch for the general words below, which also serve a value that matches no
    // case.
    case WriteFailure::Other: break;
  }
  return "of an unexpected error";
}

}  // namespace

// Needs at least one name: an empty list would take the plural wording with nothing in it.
// describeWriteFailure checks for that before it calls.
std::string leftBehindWords(const std::vector<std::string>& names) {
  std::string list;
  // The test for the first name comes before the test for the last, so a single name gets no " and
  // " in front. Three names a, b and c give "a", "b" and "c", each in its own quotes, with a comma
  // only between the first two.
  for (size_t i = 0; i < names.size(); ++i)
    list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + "\"" + names[i] + "\"";
  return names.size() == 1 ? "a file of the save's own, " + list + ", could not be removed, and stays"
                           : "files of the save's own, " + list + ", could not be removed, and stay";
}

// The reason comes first, then up to three additions, each opened by "; " and each tested by
// itself, so any mix of them can follow one reason. A full disk with one file "x" left behind
// gives: the disk is full; a file of the save's own, "x", could not be removed, and stays.
std::string describeWriteFailure(WriteFailure reason, const LinkRefusal& link) {
  std::string words = reasonOf(reason, link);
  if (!link.previousAs.empty())
    words += "; the file that was at its name is now \"" + link.previousAs + "\"";
  // This addition gives no name, unlike the one for previousAs, because the file can no longer be
  // found under any.
  if (link.previousGone)
    words += "; the file that was at its name had been moved aside under the save's own name, and another file was "
             "put in its place there too, so it is gone";
  if (!link.leftBehind.empty()) words += "; " + leftBehindWords(link.leftBehind);
  return words;
}




// Passes on only the reason and the link details of the result, so both overloads give the same
// words.
std::string describeWriteFailure(const WriteResult& result) { return describeWriteFailure(result.reason, result.link); }

}  // namespace platform
