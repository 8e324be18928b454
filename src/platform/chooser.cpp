/*
 * Keeps the account chooser and preferences file in use behind two pointers that start on built-in
 * defaults, so callers have an object to call before anything is installed.
 */
#include "platform/chooser.h"
#include "platform/preferences.h"

namespace platform {
namespace {

class NullAccountChooser final : public AccountChooser {
 public:
  std::optional<int> chooseAccount(std::string_view) override { return std::nullopt; }
};

class NullPreferencesFile final : public PreferencesFile {
 public:
  // Reports success though nothing is written.
  bool save() override { return true; }
};

NullAccountChooser gNullChooser;
AccountChooser* gChooser = &gNullChooser;
NullPreferencesFile gNullPreferences;
PreferencesFile* gPreferences = &gNullPreferences;

}  // namespace

AccountChooser& accountChooser() { return *gChooser; }
// Null restores the default; ownership stays with the caller.
void install(AccountChooser* c) { gChooser = c ? c : &gNullChooser; }
PreferencesFile& preferencesFile() { return *gPreferences; }
void install(PreferencesFile* f) { gPreferences = f ? f : &gNullPreferences; }

}  // namespace platform
