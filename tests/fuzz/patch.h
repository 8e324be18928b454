// The cheap form of a document input: a patch over a blank document.  An
// input whose first byte is kPatch holds, after it, patches of (offset: 3
// bytes little-endian, taken modulo the record's size; length: 1 byte;
// that many bytes), each written over a blank full-size document in turn.
// A few dozen bytes then reach any field of the record, where a whole
// document costs the fuzzer a megabyte and a half a run.  The seed maker
// writes its documents in this form too (patchof), as the differences
// from the same blank.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/defaults.h"
#include "document/records.h"

namespace fuzzpatch {

inline constexpr uint8_t kPatch = 0xFF;
// The same patches, for a target that also takes a file longer than a
// record: the record they make, then one byte more (the input's last).
inline constexpr uint8_t kPatchLonger = 0xFE;

// A new document of the fiscal year 2021, starting in January, as File >
// New makes one before its dialog sets it up.
inline const std::string& blank() {
  static const std::string bytes = [] {
    vz::BigDataFork df;
    CXM::initadf(df);
    df.setfiscalyear(2021);
    df.setfiscalstartmonth(0);
    return df.StringValue();
  }();
  return bytes;
}

// The document the patches of `data` (after its first byte) make of the
// blank one: one buffer for every run, as a fresh megabyte and a half each
// time costs more than the run itself.
inline const std::string& apply(const uint8_t* data, size_t size) {
  static std::string out;
  out.assign(blank());
  size_t at = 1;
  while (at + 4 <= size) {
    const size_t offset = (size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16) % out.size();
    const size_t length = std::min<size_t>(data[at + 3], size - at - 4);
    for (size_t k = 0; k < length && offset + k < out.size(); ++k) out[offset + k] = char(data[at + 4 + k]);
    at += 4 + length;
  }
  return out;
}

// The patch input that makes `to` of the blank document: its runs of
// different bytes (a few equal bytes between two runs are taken along,
// cheaper than a new patch), each at most 255 bytes.
inline std::string patchof(std::string_view to) {
  const std::string_view from = blank();
  std::string out(1, char(kPatch));
  size_t at = 0;
  while (at < to.size()) {
    if (to[at] == from[at]) {
      ++at;
      continue;
    }
    size_t end = at;  // one past the last different byte taken
    for (size_t k = at; k < to.size() && k - at < 255 && k < end + 5; ++k)
      if (to[k] != from[k]) end = k + 1;
    out += char(at & 0xFF);
    out += char(at >> 8 & 0xFF);
    out += char(at >> 16 & 0xFF);
    out += char(end - at);
    out.append(to.substr(at, end - at));
    at = end;
  }
  return out;
}

}  // namespace fuzzpatch
