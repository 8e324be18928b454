// Little-endian, packed field access over raw record bytes.
//
// Every record of the document file is a plain byte buffer of its exact size;
// these helpers read and write one field at a fixed offset.  Nothing here ever
// lays a C++ struct over the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vz {

// Raised for any array index outside 0 .. count - 1.  Nothing is read or
// written when it is thrown.
class OutOfBoundsException : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

namespace bytes {

inline void checkIndex(int64_t index, int64_t count) {
  if (index < 0 || index >= count) {
    throw OutOfBoundsException("index " + std::to_string(index) + " outside 0.." +
                               std::to_string(count - 1));
  }
}

inline uint32_t getU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void putU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }
inline void putI32(uint8_t* p, int32_t v) { putU32(p, static_cast<uint32_t>(v)); }

inline double getF64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline void putF64(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(bits >> (8 * i));
}

// A fixed-width text field holds up to `width` bytes; the rest is 0x00.
// Reading stops at the first 0x00 or at the field's end.
inline std::string getText(const uint8_t* p, size_t width) {
  const void* nul = std::memchr(p, 0, width);
  size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : width;
  return std::string(reinterpret_cast<const char*>(p), n);
}
inline void putText(uint8_t* p, size_t width, std::string_view text) {
  size_t n = text.size() < width ? text.size() : width;
  std::memcpy(p, text.data(), n);
  std::memset(p + n, 0, width - n);
}

}  // namespace bytes

// Storage policies for records: a record either owns its bytes or views bytes
// that live inside a larger record (so a change made through it changes the
// larger record in place).
template <size_t N>
class OwnedBytes {
 public:
  static constexpr size_t kSize = N;
  OwnedBytes() { std::memset(b_, 0, N); }
  uint8_t* wbytes() { return b_; }
  const uint8_t* cbytes() const { return b_; }

 private:
  uint8_t b_[N];
};

template <size_t N>
class ViewBytes {
 public:
  static constexpr size_t kSize = N;
  explicit ViewBytes(uint8_t* p) : p_(p) {}
  uint8_t* wbytes() const { return p_; }
  const uint8_t* cbytes() const { return p_; }

 private:
  uint8_t* p_;
};

}  // namespace vz

// Field declarations.  Each expands to a getter named after the field and a
// setter named set<field>; array fields take a bounds-checked index.
#define VZ_I32(name, off)                                                       \
  int32_t name() const { return ::vz::bytes::getI32(this->cbytes() + (off)); } \
  void set##name(int64_t v) { ::vz::bytes::putI32(this->wbytes() + (off), int32_t(v)); }

#define VZ_U32(name, off)                                                        \
  uint32_t name() const { return ::vz::bytes::getU32(this->cbytes() + (off)); } \
  void set##name(uint32_t v) { ::vz::bytes::putU32(this->wbytes() + (off), v); }

#define VZ_F64(name, off)                                                      \
  double name() const { return ::vz::bytes::getF64(this->cbytes() + (off)); } \
  void set##name(double v) { ::vz::bytes::putF64(this->wbytes() + (off), v); }

// A boolean byte means yes only when it holds 1; any other value reads as no.
#define VZ_BOOL(name, off)                                 \
  bool name() const { return this->cbytes()[off] == 1; } \
  void set##name(bool v) { this->wbytes()[off] = v ? 1 : 0; }

#define VZ_U8(name, off)                                  \
  uint8_t name() const { return this->cbytes()[off]; } \
  void set##name(uint8_t v) { this->wbytes()[off] = v; }

#define VZ_TEXT(name, off, width)                                                     \
  std::string name() const { return ::vz::bytes::getText(this->cbytes() + (off), width); } \
  void set##name(std::string_view v) { ::vz::bytes::putText(this->wbytes() + (off), width, v); }

#define VZ_ARRAY_INDEX(off, size, count, i) \
  (::vz::bytes::checkIndex(i, count), size_t(off) + size_t(size) * size_t(i))

#define VZ_I32_ARR(name, off, count)                                                     \
  int32_t name(int64_t i) const {                                                        \
    return ::vz::bytes::getI32(this->cbytes() + VZ_ARRAY_INDEX(off, 4, count, i));       \
  }                                                                                      \
  void set##name(int64_t i, int64_t v) {                                                 \
    ::vz::bytes::putI32(this->wbytes() + VZ_ARRAY_INDEX(off, 4, count, i), int32_t(v));  \
  }

#define VZ_U32_ARR(name, off, count)                                                \
  uint32_t name(int64_t i) const {                                                  \
    return ::vz::bytes::getU32(this->cbytes() + VZ_ARRAY_INDEX(off, 4, count, i));  \
  }                                                                                 \
  void set##name(int64_t i, uint32_t v) {                                           \
    ::vz::bytes::putU32(this->wbytes() + VZ_ARRAY_INDEX(off, 4, count, i), v);      \
  }

#define VZ_F64_ARR(name, off, count)                                                \
  double name(int64_t i) const {                                                    \
    return ::vz::bytes::getF64(this->cbytes() + VZ_ARRAY_INDEX(off, 8, count, i));  \
  }                                                                                 \
  void set##name(int64_t i, double v) {                                             \
    ::vz::bytes::putF64(this->wbytes() + VZ_ARRAY_INDEX(off, 8, count, i), v);      \
  }

#define VZ_TEXT_ARR(name, off, width, count)                                                 \
  std::string name(int64_t i) const {                                                        \
    return ::vz::bytes::getText(this->cbytes() + VZ_ARRAY_INDEX(off, width, count, i), width); \
  }                                                                                          \
  void set##name(int64_t i, std::string_view v) {                                            \
    ::vz::bytes::putText(this->wbytes() + VZ_ARRAY_INDEX(off, width, count, i), width, v);   \
  }

// An array of sub-records: the getter reaches element i in place, the setter
// copies a whole sub-record into the slot.
#define VZ_RECORD_ARR(name, Type, off, count)                                          \
  Type##Ref name(int64_t i) {                                                          \
    return Type##Ref(this->wbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i));      \
  }                                                                                    \
  Type name(int64_t i) const {                                                         \
    return Type(this->cbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i));           \
  }                                                                                    \
  void set##name(int64_t i, const Type& v) {                                           \
    std::memcpy(this->wbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i), v.cbytes(), \
                Type::kSize);                                                          \
  }
