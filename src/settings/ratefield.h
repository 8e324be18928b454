// How a rate field shows a stored rate: with its point ("0" shows as "0."),
// so that a rate left as shown is the rate stored.
#pragma once

#include <string>

namespace settings {

// The text as a rate field shows it: with its point ("0" shows as "0.").
std::string withpoint(std::string text);

}  // namespace settings
