#include "document/plain_write.h"

#include "document/file_messages.h"
#include "platform/platform.h"

namespace CXM {

platform::WriteResult writeplainfile(const std::string& path, std::string_view bytes) {
  platform::WriteResult written = platform::writeFile(path, bytes);
  tellstoppedwrite(path, written.stoppedWriteInSight);
  return written;
}

void tellstoppedwrite(const std::string& path, const std::vector<std::string>& inSight) {
  if (!inSight.empty()) platform::dialogs().message(stoppedwritemessage(path, inSight));
}

}  // namespace CXM
