// The outcome of a routine that saves or recomputes.  It cannot be dropped: a
// caller hands a failure on to its own caller, or acts on it where the user
// has been told (the routine that failed beeps or shows why).
#pragma once

#include <cstdint>

#include "platform/safe_file.h"

namespace CXM {

class [[nodiscard]] Result {
 public:
  static const Result Failed;  // nothing was written, or the change could not be stored
  static const Result Done;

  // A save that could not write its file, and why (told to the user already).
  static constexpr Result failedbecause(platform::WriteFailure why) { return Result(false, why); }

  constexpr bool done() const { return done_; }
  // Why a save failed; None when it did not fail for a reason of the disk.
  constexpr platform::WriteFailure reason() const { return reason_; }

  // Outcomes compare by done or not; the reason is detail.
  friend constexpr bool operator==(Result a, Result b) { return a.done_ == b.done_; }

 private:
  constexpr Result(bool done, platform::WriteFailure why) : done_(done), reason_(why) {}
  bool done_;
  platform::WriteFailure reason_;
};

inline constexpr Result Result::Failed{false, platform::WriteFailure::None};
inline constexpr Result Result::Done{true, platform::WriteFailure::None};

constexpr bool failed(Result r) { return !r.done(); }
constexpr Result resultof(bool done) { return done ? Result::Done : Result::Failed; }
// At the end of a user command whose routine has already told the user of a
// failure (a beep, or a message): nothing more to do there; the change stays
// in memory.  Each such end is marked with this call.
constexpr void alreadytold(Result) {}

// Done only when both are.
constexpr Result both(Result a, Result b) { return resultof(!failed(a) && !failed(b)); }

}  // namespace CXM
