// Controls answer to their design names: each gets its name as its object
// name, so that tests and tools find it with findChild.  That is the only way
// in from outside: a window keeps its controls as private members, and what
// other code needs from them it offers as a method of its own.
#pragma once

#include <QLatin1String>
#include <QObject>
#include <initializer_list>
#include <utility>

namespace windows {

inline void namecontrols(std::initializer_list<std::pair<const char*, QObject*>> controls) {
  for (auto [name, control] : controls)
    if (control) control->setObjectName(QLatin1String(name));
}

}  // namespace windows
