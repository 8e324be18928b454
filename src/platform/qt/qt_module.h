// The program's modules, loaded on first use so that what they bring (Qt
// Multimedia, Qt Print Support) stays out of start-up: a module is looked
// for beside the program (the build folder), else in the folder where it is
// installed.
#pragma once

#include <QFunctionPointer>

namespace platform::qt {

// The function `symbol` of the module `file` ("libvazo_sound.so"), its
// module loaded and held for the rest of the run; nullptr when the module
// cannot be found or loaded.
QFunctionPointer loadModuleSymbol(const char* file, const char* symbol);

// One function of a module, loaded on the first get(); tried only once.
template <class Function>
class ModuleFunction {
 public:
  ModuleFunction(const char* file, const char* symbol) : file_(file), symbol_(symbol) {}
  Function get() {
    if (!tried_) {
      tried_ = true;
      function_ = reinterpret_cast<Function>(loadModuleSymbol(file_, symbol_));
    }
    return function_;
  }
  // Whether the module has been loaded in this run.
  bool loaded() const { return function_ != nullptr; }

 private:
  const char* file_;
  const char* symbol_;
  bool tried_ = false;
  Function function_ = nullptr;
};

}  // namespace platform::qt
