#include "settings/ratefield.h"

#include <algorithm>

#include "document/fieldkinds.h"

namespace settings {

namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

int pointof(const std::string& text) { return int(text.find('.')); }

// The selection taken out; a point inside it stays, where the selection began.
void removeselection(RateField& f) {
  if (f.caret == f.anchor) return;
  const int start = std::min(f.caret, f.anchor), end = std::max(f.caret, f.anchor);
  const size_t found = f.text.find('.', size_t(start));
  const bool point = found != std::string::npos && found < size_t(end);
  f.text.erase(size_t(start), size_t(end - start));
  if (point) f.text.insert(size_t(start), 1, '.');
  f.caret = f.anchor = start;
}

// One typed character at the caret; false when the field has no room for it.
bool typeone(RateField& f, char c) {
  const int point = pointof(f.text);
  // A point steps over the field's point; among the decimals it is a
  // second point, a mark kept as typed below ("1.2.3" is never 1.23).
  if (CXM::isratepoint(c) && f.caret <= point + 1) {
    f.caret = point + 1;
    return true;
  }
  if (!isdigit(c)) {
    // Any other mark stays as typed once a digit stands before it, and the
    // figure is judged whole ("0.3 6" is no rate, never 0.36 nor 0.3);
    // before the first digit no rate could hold it.
    const bool afterdigit = std::any_of(f.text.begin(), f.text.begin() + f.caret, isdigit);
    if (!afterdigit || c < ' ' || c > '~') return false;
    f.text.insert(size_t(f.caret), 1, c);
    ++f.caret;
    return true;
  }
  int at = f.caret;
  if (at <= point) {
    if (at < point) return false;  // before a digit that is already there
    if (point > 0 && f.text.compare(0, size_t(point), "0") == 0) {
      at = point + 1;  // after a 0 the digits are decimals: "072" is 0.072
    } else {
      // The empty digit position, or digits the user typed before the point
      // ("70"): they stay as typed, never moved past the point, and a figure
      // of more than one digit there is judged whole when the field is left
      // or saved.
      if (point >= kRateDecimals) return false;
      f.text.insert(size_t(point), 1, c);
      f.caret = point + 1;
      return true;
    }
  }
  if (int(f.text.size()) - point - 1 >= kRateDecimals) return false;
  f.text.insert(size_t(at), 1, c);
  f.caret = at + 1;
  return true;
}

// Backspace with no selection.  Just past the point it steps over the point
// and takes the digit before it.
bool backspace(RateField& f) {
  int at = f.caret - 1;
  if (at >= 0 && f.text[size_t(at)] == '.') --at;
  if (at < 0) return false;
  f.text.erase(size_t(at), 1);
  f.caret = at;
  return true;
}

// Delete with no selection.  Just before the point it takes the first decimal.
bool forwarddelete(RateField& f) {
  size_t at = size_t(f.caret);
  if (at < f.text.size() && f.text[at] == '.') ++at;
  if (at >= f.text.size()) return false;
  f.text.erase(at, 1);
  return true;
}

}  // namespace

RateEdit editratefield(const RateField& field, RateKey key, std::string_view typed) {
  RateField f = field;
  f.text = withpoint(std::move(f.text));
  const int size = int(f.text.size());
  f.caret = std::clamp(f.caret, 0, size);
  f.anchor = std::clamp(f.anchor, 0, size);
  const bool selection = f.caret != f.anchor;
  bool taken = true;
  switch (key) {
    case RateKey::Text:
      // A pasted figure without the blanks, tabs and line breaks around it
      // (a spreadsheet's cell ends with a tab).
      if (typed.size() > 1) {
        const size_t first = typed.find_first_not_of(" \t\r\n");
        typed = first == std::string_view::npos ? std::string_view() : typed.substr(first);
        typed = typed.substr(0, typed.find_last_not_of(" \t\r\n") + 1);
      }
      if (typed.empty()) return {false, field};
      removeselection(f);
      for (char c : typed) taken = taken && typeone(f, c);
      break;
    case RateKey::Backspace:
    case RateKey::Delete:
      if (selection)
        removeselection(f);
      else
        taken = key == RateKey::Backspace ? backspace(f) : forwarddelete(f);
      break;
  }
  if (!taken) return {true, field};
  f.anchor = f.caret;
  return {false, f};
}

bool ratefits(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos || point > 1) return false;
  const std::string_view decimals = text.substr(point + 1);
  return std::all_of(text.begin(), text.begin() + point, isdigit) && decimals.size() <= size_t(kRateDecimals) &&
         std::all_of(decimals.begin(), decimals.end(), isdigit);
}

std::string withpoint(std::string text) {
  if (text.find('.') == std::string::npos) text += '.';
  return text;
}

}  // namespace settings
