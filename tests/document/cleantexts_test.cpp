// The quick look at an entry's texts that tells the repair on open which
// months to walk: every control byte in a text field counts, wherever it
// lies, and nothing else does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "document/cleantexts.h"
#include "document/records.h"

namespace {

bool looked(size_t at, uint8_t byte) {
  std::array<uint8_t, 100> bytes{};
  bytes[4] = 1;  // an expense
  bytes[8] = 'P';
  bytes[at] = byte;
  return CXM::mayholdcontroltext(vz::ONEENTRY(bytes.data()));
}

TEST(EntryTexts, AControlByteAnywhereInATextGivesTheMonthASecondLook) {
  // The comment (8..57), the payment type (58..67), the reserved text (95..99).
  for (size_t at : {9, 15, 16, 56, 57, 58, 63, 64, 67, 95, 99}) {
    for (uint8_t byte : {0x01, 0x09, 0x0A, 0x0D, 0x1F, 0x7F}) {
      SCOPED_TRACE(std::to_string(at) + ": " + std::to_string(byte));
      EXPECT_TRUE(looked(at, byte));
    }
    for (uint8_t byte : {0x00, 0x20, 0x41, 0x7E, 0x80, 0x9F, 0xA0, 0xC2, 0xE2, 0xFF}) {
      SCOPED_TRACE(std::to_string(at) + ": " + std::to_string(byte));
      EXPECT_FALSE(looked(at, byte));
    }
  }
  // The numbers around the texts are no texts.
  for (size_t at : {0, 3, 5, 68, 72, 84, 85, 93, 94}) EXPECT_FALSE(looked(at, 0x0A)) << at;
}

}  // namespace
