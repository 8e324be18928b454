// What a field says, besides its beep, where a key it refused was typed: a
// tool tip at the caret naming why, gone by itself after a few seconds, with
// nothing to answer.  A user who types without looking up, or on a computer
// with its sound off, sees why the character did not go in.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace windows {

// How long the sign stays.
inline constexpr int kSignMilliseconds = 4000;

// Shows `text` at the caret of `field` (a line edit, an editable combo box,
// a text area; any other widget under its lower left corner).
void signrefusal(QWidget* field, const QString& text);

// Whether the font the program's texts show in draws a character, there or
// in a font it falls back on: one it does not is named by its code
// (CXM::namecharacters).
bool fontdraws(char32_t c);

namespace testing {
// Stands in for the installed fonts in fontdraws: `draws` tells which
// characters show (an empty function gives the fonts back), so that what a
// sign says does not hang on the fonts of the machine.  Returns the one it
// replaces.
std::function<bool(char32_t)> setfontdraws(std::function<bool(char32_t)> draws);
}  // namespace testing

}  // namespace windows
