/*
 * Asks the link rule about a path and lets the caller's function word any refusal.
 */
#include "platform/filedialogs.h"

namespace platform {

std::optional<std::string> refusedName(
    const std::string& path, const std::function<std::string(WriteFailure reason, const LinkRefusal& link)>& told) {
  LinkRefusal link;
  const std::optional<WriteFailure> refusal = linkRefusal(path, &link);
  // With no refusal, `told` is never called.
  if (!refusal) return std::nullopt;
  return told(*refusal, link);
}

}  // namespace platform
