// The lines of a text file the program wrote, each checked to end with a
// line feed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixtures {

inline std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "the last line ends with LF";
  return out;
}

}  // namespace fixtures
