/*
 * Maps the three-button box's answer to a FormAnswer, and works out where a template stands after
 * a save.
 */
#include "ledger/typed_form.h"

#include "platform/platform.h"

namespace CXM {

FormAnswer askaboutform(std::string_view question) {
  switch (platform::dialogs().threeButtons(question, kSaveAsTemplate, kDontSave, kCancel)) {
    case 0: return FormAnswer::Save;
    case 1: return FormAnswer::Drop;
    default: return FormAnswer::Stay;
  }
}

std::optional<int64_t> movedbysave(int64_t index, int64_t count) {
  // With count 10, index 3 gives 4 and index 9 gives nothing.
  if (index < 0 || index + 1 >= count) return std::nullopt;
  return index + 1;
}

}  // namespace CXM
