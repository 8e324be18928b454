#include "platform/earlier_records.h"

#include <algorithm>
#include <cstring>

#include "platform/known_file.h"

namespace platform {
namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr size_t kStep = 32;

uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t load(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Block `i` of `bytes`; empty past their end.
std::string_view blockOf(std::string_view bytes, size_t i) {
  const size_t at = i * FileState::kBlockBytes;
  return at < bytes.size() ? bytes.substr(at, FileState::kBlockBytes) : std::string_view();
}

}  // namespace

uint64_t earlierHashOf(std::string_view bytes) {
  uint64_t lanes[4] = {0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x85EBCA77C2B2AE63ull};
  const char* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= kStep; p += kStep, n -= kStep)
    for (int i = 0; i < 4; ++i) lanes[i] = rotl(lanes[i] + load(p + 8 * i) * kP2, 31) * kP1;
  uint64_t h = uint64_t(bytes.size()) * kP1;
  for (uint64_t lane : lanes) h = rotl(h ^ lane, 27) * kP2 + kP1;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kP1;
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  return h;
}

std::vector<uint64_t> earlierBlockHashesOf(std::string_view bytes) {
  std::vector<uint64_t> blocks;
  for (size_t i = 0; i * FileState::kBlockBytes < bytes.size(); ++i) blocks.push_back(earlierHashOf(blockOf(bytes, i)));
  return blocks;
}

bool takeOverEarlierHashes(SafetyCopy& copy, std::string_view copyBytes, std::optional<std::string_view> fileBytes) {
  if (int64_t(copyBytes.size()) != copy.copySize || earlierBlockHashesOf(copyBytes) != copy.copyBlocks) return false;
  // A block of the file that has the length and the hash of the started
  // file's block at its place is that block.  (Where the copy holds the
  // same bytes, its own hash meets every file that holds them.)
  const uint64_t size = uint64_t(copy.started.size);
  for (size_t i = 0; fileBytes && i < copy.started.blocks.size(); ++i) {
    const std::string_view block = blockOf(*fileBytes, i);
    const uint64_t at = uint64_t(i) * FileState::kBlockBytes;
    const uint64_t length = at < size ? std::min<uint64_t>(FileState::kBlockBytes, size - at) : 0;
    if (!block.empty() && block.size() == length && earlierHashOf(block) == copy.started.blocks[i])
      copy.started.blocks[i] = fingerprintOf(block);
  }
  copy.copyBlocks = blockHashesOf(copyBytes);
  copy.earlierHashes = false;
  return true;
}

}  // namespace platform
