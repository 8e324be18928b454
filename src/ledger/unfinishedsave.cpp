#include "ledger/unfinishedsave.h"

#include <string_view>

#include "document/calendar.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/neverwritten.h"
#include "ledger/book_state.h"
#include "platform/platform.h"
#include "platform/safety_copy.h"

namespace CXM {
namespace {

// A current document of the whole length, with a year the calendar dates and
// no value that no writer produces: what a finished save writes.
bool wholedocument(std::string_view bytes) {
  if (bytes.size() != kDocFileSize) return false;
  BigDataFork df;
  df.setStringValue(bytes);
  return df.dfversion() == BigDataFork::kVersion && fiscalyeardated(df) && !neverwritten(df);
}

std::string unfinishedsavequestion(const std::string& path, const std::string& copy) {
  return "Vazoduzaz Ave was stopped while it was writing over the document " + quotedfilename(path) +
         ", so the document may be damaged. A whole copy of what it was saving was kept as \"" + copy +
         "\".\n\nPut that copy back in place of the document? No opens the document as it is and "
         "keeps the copy (you will be asked again the next time you open the document); Cancel "
         "opens nothing.";
}

}  // namespace

void tellinplacesave(const std::string& path, platform::WriteFailure why) {
  if (inplacetold == path) return;
  inplacetold = path;
  platform::dialogs().message(
      "The file " + quotedfilename(path) +
      " cannot be saved the safe way (as a new file that takes its place once it is whole): no new "
      "file can be made in its folder, because " +
      platform::describeWriteFailure(why) +
      ". It is saved by writing over it instead. During each such save a whole copy of it is kept "
      "in \"" + platform::safetyCopyFolder() +
      "\"; should Vazoduzaz Ave be stopped part-way, it offers you that copy the next time you open "
      "the document. To save it the safe way, move it to a folder you may write to.");
}

Result offerunfinishedsaves(const std::string& path) {
  const auto copies = platform::safetyCopiesOf(path);
  if (copies.empty()) return Result::Done;
  const platform::ReadResult current = platform::readFileUpTo(path, kDocFileSize + 1);
  for (const platform::SafetyCopy& copy : copies) {
    const platform::ReadResult kept = platform::readFileUpTo(copy.path, kDocFileSize + 1);
    if (kept.status != platform::ReadStatus::Ok || !wholedocument(kept.data)) continue;
    if (current.status == platform::ReadStatus::Ok && current.data == kept.data) {
      platform::removeSafetyCopy(copy);
      continue;
    }
    switch (platform::dialogs().yesNoCancel(unfinishedsavequestion(path, copy.path))) {
      case platform::Dialogs::Answer::Yes: break;
      case platform::Dialogs::Answer::No: continue;
      case platform::Dialogs::Answer::Cancel: return Result::Failed;
    }
    mydf.setStringValue(kept.data);
    if (failed(saveeverything())) return Result::Failed;
    platform::removeSafetyCopy(copy);
    return Result::Done;
  }
  return Result::Done;
}

}  // namespace CXM
