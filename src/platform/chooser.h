// The account chooser, a modal window the core asks for an account.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

class AccountChooser {
 public:
  virtual ~AccountChooser() = default;
  // Shows the chooser modally, starting on the first account whose name
  // begins with `startingletter`; returns when it has closed.  The account
  // chosen, or nothing when the user cancelled.
  virtual std::optional<int> chooseAccount(std::string_view startingletter) = 0;
};

// Until a desktop installs its own, every choice is cancelled.
AccountChooser& accountChooser();
void install(AccountChooser* chooser);

}  // namespace platform
