/*
 * Writes a file through the platform layer and turns what its WriteResult reports into messages,
 * at most one for each thing there is to tell.
 */
#include "document/plain_write.h"

#include "document/file_messages.h"
#include "platform/platform.h"

namespace CXM {

platform::WriteResult writeplainfile(const std::string& path, std::string_view bytes) {
  platform::WriteResult written = platform::writeFile(path, bytes);
  // No message here says that a write failed, so the caller still has to look at ok() in the
  // result.
  tellwrite(path, written);
  return written;
}

void tellwrite(const std::string& path, const platform::WriteResult& written) {
  tellstoppedwrite(path, written.stoppedWriteInSight);
  if (written.ok()) tellnotkept(path, written);
}

void tellstoppedwrite(const std::string& path, const std::vector<std::string>& inSight) {
  if (!inSight.empty()) platform::dialogs().message(stoppedwritemessage(path, inSight));
}

// Does not test ok() itself: the caller calls it only after a write that went through.
void tellnotkept(const std::string& path, const platform::WriteResult& written) {
  if (written.accessListLost) platform::dialogs().message(accesslistlostmessage(path, written.accessListDropped));
  if (!written.groupLost.empty()) platform::dialogs().message(grouplostmessage(path, written.groupLost));
  if (written.notSettled) platform::dialogs().message(notsettledmessage(path));
}

}  // namespace CXM
