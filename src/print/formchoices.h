// The ten forms of the print-forms dialog: caption, preview picture, info
// text, whether the open document is needed, and the print job of each.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace CXM {

struct FormChoice {
  const char* caption;      // the pop-up menu's row
  const char* picturename;  // the preview, a bundle picture
  const char* infoname;     // the description, a bundle text
  bool docneeded;           // printable only while a document is open
};

inline constexpr int kFormChoiceCount = 10;
// Row 0..9; nothing outside.
const FormChoice* formchoice(int64_t row);

// Whether Print can be used for the row: a document is open or the form
// needs none.
bool isformprintable(int64_t row, bool docopen);

// Runs the print job of the row (nothing for any other row).
void printformchoice(int64_t row);

// The preview canvas, width x height: the backdrop's part of that size from
// its top-left corner; the picture centred at its own size when it is lower
// than the canvas, else its part of the canvas's size from its top-left
// corner; then the canvas's outline in the current colour.  Nothing is
// scaled.
void drawformpreview(platform::Graphics& g, const platform::Picture& backdrop,
                     const platform::Picture& picture, double width, double height);

}  // namespace CXM
