// The web pages the File menu opens, and the store caption, which shows the
// store's address.  Change them together when the project's site moves.
#pragma once

namespace app::web {

inline constexpr const char* kHomePage = "https://vazoduzaz-ave.example.org/";
inline constexpr const char* kTutorialPage = "https://vazoduzaz-ave.example.org/tutorial/";
inline constexpr const char* kStorePage = "https://vazoduzaz-ave.example.org/store/";
// Check forms that fit the check printer's printout.
inline constexpr const char* kCheckFormsPage = "https://vazoduzaz-ave.example.org/store/checks/";
inline constexpr const char* kStoreCaption = "Visit vazoduzaz-ave.example.org/store...";

}  // namespace app::web
