// A fixed-size array whose every index is checked: an index outside
// 0 .. N - 1 throws and touches nothing.
#pragma once

#include <array>
#include <cstdint>

#include "document/bytes.h"

namespace vz {

template <class T, size_t N>
class CheckedArray {
 public:
  CheckedArray() : a_{} {}
  T& operator[](int64_t i) {
    bytes::checkIndex(i, int64_t(N));
    return a_[size_t(i)];
  }
  const T& operator[](int64_t i) const {
    bytes::checkIndex(i, int64_t(N));
    return a_[size_t(i)];
  }
  static constexpr int64_t size() { return int64_t(N); }
  void fill(const T& v) { a_.fill(v); }
  auto begin() { return a_.begin(); }
  auto end() { return a_.end(); }
  auto begin() const { return a_.begin(); }
  auto end() const { return a_.end(); }

 private:
  std::array<T, N> a_;
};

}  // namespace vz
