/*
 * Finds and decodes the company picture the document names. documentlogo decides whether one is
 * wanted, findlogo tries two folders in turn, and logofilein turns a folder and a name into a
 * checked path. A failed check yields nullopt or nullptr, so the caller can go on without a
 * picture.
 */
#include "invoice/logo.h"

#include <filesystem>
#include <system_error>

#include "document/textmoney.h"
#include "platform/desktop.h"
#include "platform/pictures.h"

namespace invoice {

namespace fs = std::filesystem;

bool isplainlogoname(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, because UTF-8 bytes above 0x7F would be negative in a signed char and be refused as
  // below 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

std::optional<std::string> logofilein(const std::string& folder, std::string_view name) {
  if (!isplainlogoname(name) || folder.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::canonical(fs::path(folder), ec);
  if (ec) return std::nullopt;
  const fs::path file = fs::canonical(base / (std::string(name) + ".jpg"), ec);
  // Both paths are canonical, so a link to a file in another folder shows a different parent here.
  if (ec || file.parent_path() != base) return std::nullopt;
  if (!fs::is_regular_file(fs::status(file, ec)) || ec) return std::nullopt;
  return file.string();
}

std::unique_ptr<platform::Picture> findlogo(std::string_view name) {
  const platform::Folders& folders = platform::folders();
  auto path = logofilein(folders.applicationFolder(), name);
  // Tried only when the first folder gives no path; a file found there that fails to decode does
  // not lead here.
  if (!path) path = logofilein(folders.dataFolder(), name);
  if (!path) return nullptr;
  return platform::pictureLoader().loadPicture(*path);
}

std::unique_ptr<platform::Picture> documentlogo(const CXM::BigDataFork& df) {
  if (!df.usecustompicture()) return nullptr;
  const std::string name = CXM::domydef(df.complogofilename());
  if (name.empty()) return nullptr;
  return findlogo(name);
}

}  // namespace invoice
