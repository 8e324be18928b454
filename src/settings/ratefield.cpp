/*
 * Appends a point only where none exists: "0.05" stays unchanged.
 */
#include "settings/ratefield.h"

namespace settings {

std::string withpoint(std::string text) {
  if (text.find('.') == std::string::npos) text += '.';
  return text;
}

}  // namespace settings
