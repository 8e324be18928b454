#include "platform/chooser.h"

namespace platform {
namespace {

class NullAccountChooser final : public AccountChooser {
 public:
  std::optional<int> chooseAccount(std::string_view) override { return std::nullopt; }
};

NullAccountChooser gNullChooser;
AccountChooser* gChooser = &gNullChooser;

}  // namespace

AccountChooser& accountChooser() { return *gChooser; }
void install(AccountChooser* c) { gChooser = c ? c : &gNullChooser; }

}  // namespace platform
