// A test of what a process's first use of something loads (a module, a
// picture's reader, the fonts of a print) holds only where nothing before it
// in the process used it: in a run of the whole program an earlier test may
// have.  Such a test runs in a process of its own: this program again,
// given that test alone.
//
//   TEST(Printing, LoadsThePrinterWithTheFirstJob) {
//     if (!fakes::inaprocessofitsown()) return;
//     ...
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace fakes {

// True in the process that runs the test alone; in any other it runs it
// there, makes its outcome this test's, and gives false.
inline bool inaprocessofitsown() {
  if (std::getenv("VAZO_TEST_ALONE")) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::vector<std::string> added{"VAZO_TEST_ALONE=1"};
  // The offscreen screen's description is handed over anew (qt_main.cpp).
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && std::string(platform).starts_with("offscreen"))
    added.push_back("QT_QPA_PLATFORM=offscreen");
  const Ran ran = runprogram({"/proc/self/exe", "--gtest_filter=" + name}, added);
  EXPECT_EQ(ran.status, 0) << name << ", run in a process of its own:\n" << ran.out;
  EXPECT_TRUE(ran.out.find("[  PASSED  ] 1 test") != std::string::npos ||
              ran.out.find("[  SKIPPED ] 1 test") != std::string::npos)
      << ran.out;
  return false;
}

}  // namespace fakes
