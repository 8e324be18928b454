// The outcome of a routine that saves or recomputes.  It cannot be dropped: a
// caller hands a failure on to its own caller, or acts on it where the user
// has been told (the routine that failed beeps or shows why).
#pragma once

#include <cstdint>

namespace CXM {

class [[nodiscard]] Result {
 public:
  static const Result Failed;  // nothing was written, or the change could not be stored
  static const Result Done;
  // A month's recomputation refused a total too large for its field (the
  // user has been told): the change that led to it is to be taken back.
  static const Result Refused;
  // The month holds as many entries as it can: nothing was added and nothing
  // told; the caller words the refusal (a beep or a message).
  static const Result MonthFull;

  constexpr bool done() const { return outcome_ == Outcome::Done; }
  constexpr bool refused() const { return outcome_ == Outcome::Refused; }
  constexpr bool monthfull() const { return outcome_ == Outcome::MonthFull; }
  friend constexpr bool operator==(Result a, Result b) = default;

 private:
  enum class Outcome : uint8_t { Failed, Done, Refused, MonthFull };
  constexpr explicit Result(Outcome outcome) : outcome_(outcome) {}
  Outcome outcome_;
};

inline constexpr Result Result::Failed{Outcome::Failed};
inline constexpr Result Result::Done{Outcome::Done};
inline constexpr Result Result::Refused{Outcome::Refused};
inline constexpr Result Result::MonthFull{Outcome::MonthFull};

constexpr bool failed(Result r) { return !r.done(); }
constexpr Result resultof(bool done) { return done ? Result::Done : Result::Failed; }
// At the end of a user command whose routine has already told the user of a
// failure (a beep, or a message): nothing more to do there; the change stays
// in memory.  Each such end is marked with this call.
constexpr void alreadytold(Result) {}

// Adds the outcome of one more step, already taken, to `sofar`, the outcome
// of the steps before it: Done only when both are; Refused when either is
// (the change is to be taken back even when a save failed too), else the
// first failure.  `sofar` is a variable, never a call, so each step that
// changes or saves the document is a statement of its own, in its order:
//   Result saved = sortmonthby(...);
//   addoutcome(saved, savethemonth(true));
constexpr void addoutcome(Result& sofar, Result next) {
  if (sofar.refused() || next.refused())
    sofar = Result::Refused;
  else if (!failed(sofar))
    sofar = next;
}

}  // namespace CXM
