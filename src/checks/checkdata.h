// One check as the check window holds it: the texts of its fields as typed
// (UTF-8) and the print-address box.
#pragma once

#include <array>
#include <string>

namespace checks {

struct CheckData {
  std::string date;
  std::string payee;
  bool printaddresslines = true;
  std::array<std::string, 4> address;  // address lines 1 to 4
  std::string amount;                  // as typed: digits and at most one "."

  bool operator==(const CheckData&) const = default;
};

}  // namespace checks
