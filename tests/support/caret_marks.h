// A field's text, caret and selection written as one string: "|" at the
// caret and "[" where a selection starts from, so "0.|07" is a caret after
// the point, "[0.07|" the whole text selected with the caret at its end and
// "1[00|" the last two characters selected.
#pragma once

#include <algorithm>
#include <string>

#include "document/fieldkinds.h"

namespace fixtures {

struct Marked {
  std::string text;
  int caret = 0;
  int anchor = 0;  // equal to caret: no selection
};

inline Marked unmark(std::string marked) {
  const size_t anchor = marked.find('[');
  if (anchor != std::string::npos) marked.erase(anchor, 1);
  const size_t caret = marked.find('|');
  marked.erase(caret, 1);
  Marked m{marked, int(caret), int(caret)};
  if (anchor != std::string::npos) m.anchor = int(anchor < caret ? anchor : anchor - 1);
  return m;
}

inline std::string mark(std::string text, int caret, int anchor) {
  text.insert(size_t(caret), "|");
  if (anchor != caret) text.insert(size_t(anchor + (anchor > caret)), "[");
  return text;
}

// The field as the core judges a key or a paste put into it: the selection
// (or the caret) counted in characters, not bytes.
inline CXM::FieldText markedfield(const std::string& marked) {
  const Marked m = unmark(marked);
  const auto characters = [&](int bytes) {
    return size_t(std::count_if(m.text.begin(), m.text.begin() + bytes, [](char c) { return (c & 0xC0) != 0x80; }));
  };
  const size_t from = characters(std::min(m.caret, m.anchor)), to = characters(std::max(m.caret, m.anchor));
  return {m.text, from, to - from};
}

}  // namespace fixtures
