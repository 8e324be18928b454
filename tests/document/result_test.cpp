// The outcome of several steps, added one step at a time.
#include <gtest/gtest.h>

#include <utility>

#include "document/result.h"

namespace {

using CXM::Result;

// The outcome so far must be a variable: a call (a step not yet taken) cannot
// stand there, so two steps can never share one expression in an order the
// compiler picks.
template <class Sofar>
concept addableto = requires { CXM::addoutcome(std::declval<Sofar>(), Result::Done); };
static_assert(addableto<Result&>);
static_assert(!addableto<Result>);
static_assert(!addableto<const Result&>);

TEST(AddOutcome, RefusedWinsThenTheFirstFailure) {
  const struct {
    Result sofar, next, sum;
  } cases[] = {
      {Result::Done, Result::Done, Result::Done},
      {Result::Done, Result::Failed, Result::Failed},
      {Result::Failed, Result::Done, Result::Failed},
      {Result::MonthFull, Result::Failed, Result::MonthFull},
      {Result::Failed, Result::Refused, Result::Refused},
      {Result::Refused, Result::Failed, Result::Refused},
      {Result::Refused, Result::Done, Result::Refused},
  };
  for (const auto& c : cases) {
    Result r = c.sofar;
    CXM::addoutcome(r, c.next);
    EXPECT_EQ(r, c.sum);
  }
}

}  // namespace
