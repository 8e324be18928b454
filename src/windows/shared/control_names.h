// Controls answer to their design names: each gets its name as its object
// name, so that tests and tools find it with findChild.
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
