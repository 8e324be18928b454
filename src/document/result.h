// The outcome of a routine that saves or recomputes.  It cannot be dropped: a
// caller hands a failure on to its own caller, or acts on it where the user
// has been told (the routine that failed beeps or shows why).
#pragma once

#include <cstdint>

namespace CXM {

enum class [[nodiscard]] Result : uint8_t {
  Failed,  // nothing was written, or the change could not be stored
  Done,
};

constexpr bool failed(Result r) { return r != Result::Done; }
constexpr Result resultof(bool done) { return done ? Result::Done : Result::Failed; }
// At the end of a user command whose routine has already told the user of a
// failure (a beep, or a message): nothing more to do there; the change stays
// in memory.  Each such end is marked with this call.
constexpr void alreadytold(Result) {}

// Done only when both are.
constexpr Result both(Result a, Result b) { return resultof(!failed(a) && !failed(b)); }

}  // namespace CXM
