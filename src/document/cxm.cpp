#include "document/cxm.h"

#include <memory>
#include <utility>

namespace CXM {

void resetmodulestate() {
  // The fresh state is built on the heap (the records are large) and moved in
  // whole; the names stay bound to the same instance.
  auto fresh = std::make_unique<ModuleState>();
  modulestate = std::move(*fresh);
}

}  // namespace CXM
