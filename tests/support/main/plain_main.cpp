/*
 * Moves the environment into private folders before GoogleTest starts.
 */
#include <gtest/gtest.h>

#include "support/main/private_folders.h"

int main(int argc, char** argv) {
  fakes::keepoutofthehome();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
