// The one way window tests reach a window's controls: by the object name each
// control is given when it is built (its design name, "OKButton"), found with
// findChild, as users of assistive technology and test suites find them.
#pragma once

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace fixtures {

// The control of class T named `name` inside `window`; a failed expectation
// and nullptr when there is none.
template <class T>
T* control(const QObject* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no control named " << name;
  return found;
}

// The same for a window held by a smart pointer.
template <class T, class Window>
T* control(const std::unique_ptr<Window>& window, const char* name) {
  return control<T>(static_cast<const QObject*>(window.get()), name);
}

}  // namespace fixtures
