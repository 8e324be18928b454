// What a process has mapped: whether a library (or a plug-in) is loaded.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace fakes {

// Whether a file whose path contains `name` is mapped into the process
// `pid`, by default this one.
inline bool mapped(const std::string& name, pid_t pid = 0) {
  std::ifstream maps(pid ? "/proc/" + std::to_string(pid) + "/maps" : std::string("/proc/self/maps"));
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace fakes
