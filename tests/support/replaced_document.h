// A document saved once, then replaced at its name by another program's
// version (`theirs`, a sync tool's): the save that finds it and is asked
// about (`asked`), and where Keep Both keeps theirs (`aside`).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/temp_dir.h"

namespace fakes {

struct ReplacedDocument {
  TempDir dir;
  std::string name = dir.file("Books.cx10");
  std::string aside = dir.file("Books (other version).cx10");
  std::string theirs;
  platform::DocumentFile doc;
  platform::WriteResult asked;

  explicit ReplacedDocument(std::string their) : theirs(std::move(their)) {
    EXPECT_TRUE(doc.save(name, "mine 1", {platform::WriteOver::Kind::Anything, {}, {}}).ok());
    std::filesystem::remove(name);
    dir.write("Books.cx10", theirs);
    asked = doc.save(name, "mine 2");
    EXPECT_EQ(asked.change, platform::FileChange::Replaced);
  }
  ~ReplacedDocument() { doc.close(); }
  ReplacedDocument(const ReplacedDocument&) = delete;
  ReplacedDocument& operator=(const ReplacedDocument&) = delete;
};

}  // namespace fakes
