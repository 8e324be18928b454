// A write's failure in words, to follow "because".
#include <string>

#include "platform/safe_file.h"
#include "platform/safety_copy.h"

namespace platform {
namespace {

// "that you made", "that the user ann made".
std::string madeBy(const LinkRefusal& link) {
  return link.owner.empty() ? "that you made" : "that the user " + link.owner + " made";
}

}  // namespace

std::string describeWriteFailure(WriteFailure reason, const LinkRefusal& link) {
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
      return "no new file can be made in its folder, and the folder \"" +
             (link.copyFolder.empty() ? safetyCopyFolder() : link.copyFolder) +
             "\", where Vazoduzaz Ave keeps a safety copy of it, is not yours alone: it is a link, "
             "another user's, or others may write to it";
    case WriteFailure::OpenHere: return "it is the open document";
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
    case WriteFailure::LinkToOthersFile:
      return "it is a symbolic link to \"" + link.leadsTo + "\", a file of the user " +
             link.fileOwner + "'s, and Vazoduzaz Ave writes no other user's file through a link";
    case WriteFailure::NameNowLink:
      return "its name is now a symbolic link " + madeBy(link) + ", leading to \"" + link.leadsTo +
             "\" and not to the file you opened, and Vazoduzaz Ave writes through no link that has appeared "
             "since it read the document";
    case WriteFailure::FolderNowLink:
      return "its folder \"" + link.link + "\" now leads to \"" + link.leadsTo +
             "\" and not to the folder of the file you opened, and Vazoduzaz Ave writes through no link that "
             "has appeared since it read the document";
    case WriteFailure::HardLinkedNoCopy:
      return "it has other names (hard links), so it must be written over where it is, and no safety copy of "
             "it could be kept in your data folder first";
    case WriteFailure::HardLinks: return "it has other names (hard links) that must keep leading to it";
    case WriteFailure::Other: break;
  }
  return "of an unexpected error";
}




std::string describeWriteFailure(const WriteResult& result) { return describeWriteFailure(result.reason, result.link); }

}  // namespace platform
