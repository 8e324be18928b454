/*
 * Computes a keyed hash of a message and returns it as hex text. A streaming hasher takes bytes in
 * pieces of any size, compresses each full 64-byte block into its state, and pads and emits the
 * digest at the end. The sealing function runs two such hashers, the second over the digest of the
 * first, with the key mixed into the opening block of each. A hasher serves one message, since
 * finishing it works the padding into its state.
 */
#include "platform/seal.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// SHA-256, as FIPS 180-4 gives it.
class Sha256 {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      block_[filled_++] = uint8_t(c);
      if (filled_ == 64) {
        compress();
        filled_ = 0;
      }
    }
    // Padding passes through here too and is counted, which is why finish() takes the bit count
    // before it adds any.
    length_ += uint64_t(bytes.size());
  }

  std::array<uint8_t, 32> finish() {
    const uint64_t bits = length_ * 8;
    // Zeros then run up to byte 56 of a block, leaving 8 for the length. With 60 bytes pending,
    // the 0x80 makes 61, three zeros complete that block, and 56 more go into the next.
    add(std::string_view("\x80", 1));
    while (filled_ != 56) add(std::string_view("\0", 1));
    char size[8];
    for (int i = 0; i < 8; ++i) size[i] = char(uint8_t(bits >> (56 - 8 * i)));
    add(std::string_view(size, sizeof size));  // the last block, compressed as it fills
    std::array<uint8_t, 32> out{};
    // Most significant byte first: out[5] is state_[1] shifted right by 16.
    for (size_t i = 0; i < 32; ++i) out[i] = uint8_t(state_[i / 4] >> (24 - 8 * (i % 4)));
    return out;
  }

 private:
  static uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

  void compress() {
    static constexpr uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = uint32_t(block_[4 * i]) << 24 | uint32_t(block_[4 * i + 1]) << 16 | uint32_t(block_[4 * i + 2]) << 8 |
             uint32_t(block_[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = state_[i];
    for (int i = 0; i < 64; ++i) {
      const uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
      const uint32_t t1 = v[7] + s1 + ((v[4] & v[5]) ^ (~v[4] & v[6])) + k[i] + w[i];
      const uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
      const uint32_t t2 = s0 + ((v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]));
      // Must come before the two updates below: after the shift v[4] holds the old v[3], which t1
      // is added to.
      for (int j = 7; j > 0; --j) v[j] = v[j - 1];
      v[4] += t1;
      v[0] = t1 + t2;
    }
    for (int i = 0; i < 8; ++i) state_[i] += v[i];
  }

  uint32_t state_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  uint8_t block_[64] = {};
  size_t filled_ = 0;
  uint64_t length_ = 0;
};

std::string_view bytesOf(const std::array<uint8_t, 32>& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace

std::string sealOf(std::string_view key, std::string_view message) {
  // Declared outside the if because key is repointed at it and still read in the loop below.
  std::array<uint8_t, 32> hashedKey{};
  if (key.size() > 64) {
    Sha256 h;
    h.add(key);
    hashedKey = h.finish();
    key = bytesOf(hashedKey);
  }
  // Pad bytes past the end of a short key stay as they are, as if the key were zero-filled to 64.
  std::string inner(64, '\x36'), outer(64, '\x5c');
  for (size_t i = 0; i < key.size(); ++i) {
    inner[i] = char(inner[i] ^ key[i]);
    outer[i] = char(outer[i] ^ key[i]);
  }
  Sha256 first;
  first.add(inner);
  first.add(message);
  Sha256 second;
  second.add(outer);
  second.add(bytesOf(first.finish()));
  std::string text;
  // Two digits and the terminating null.
  char digits[3];
  for (const uint8_t b : second.finish()) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    text += digits;
  }
  return text;
}

}  // namespace platform
