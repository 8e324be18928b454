// What a test can tell of the shared libraries its own process has loaded,
// for the libraries the program loads only when first needed.
#pragma once

#include <fstream>
#include <string>

namespace fixtures {

// Whether a shared library whose file name contains `name` is in the process.
inline bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace fixtures
