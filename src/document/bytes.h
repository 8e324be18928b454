// Little-endian, packed field access over raw record bytes.
//
// Every record of the document file is a plain byte buffer of its exact size;
// these helpers read and write one field at a fixed offset.  Nothing here ever
// lays a C++ struct over the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <array>
#include <climits>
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

// The throw is kept out of line, so that the check itself is inlined at
// every field read: opening a document reads each of its entries' fields.
[[noreturn, gnu::cold, gnu::noinline]] inline void outOfBounds(int64_t index, int64_t count) {
  throw OutOfBoundsException("index " + std::to_string(index) + " outside 0.." + std::to_string(count - 1));
}

inline void checkIndex(int64_t index, int64_t count) {
  if (index < 0 || index >= count) [[unlikely]]
    outOfBounds(index, count);
}

// A value for a 32-bit field must fit it; like a bad index, one that does not
// throws before anything is written.
inline int32_t checkI32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) {
    throw OutOfBoundsException("value " + std::to_string(v) + " does not fit a 32-bit field");
  }
  return int32_t(v);
}
inline uint32_t checkU32(int64_t v) {
  if (v < 0 || v > int64_t(UINT32_MAX)) {
    throw OutOfBoundsException("value " + std::to_string(v) + " does not fit an unsigned 32-bit field");
  }
  return uint32_t(v);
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

// The characters the document's texts do not keep as they stand, for a text
// in any of its forms (UTF-8, the windows' UTF-16, the record's Mac Roman).
// A character that ends a line or moves to a tab stop: line feed, carriage
// return, tab, vertical tab, form feed, the file, group and record
// separators, next line (U+0085), and the line and paragraph separators
// (U+2028, U+2029).
constexpr bool breaksline(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}
// A control character (U+0000 to U+001F, U+007F to U+009F) or a line or
// paragraph separator: every character that breaks a line, and the ones no
// text of the document holds.
constexpr bool iscontrol(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// One Mac Roman byte as a character for the rule below: the bytes 0x80..0xFF
// are all letters and signs (Mac Roman has no control character there).
constexpr char32_t macromanrulechar(char c) { return uint8_t(c) < 0x80 ? char32_t(uint8_t(c)) : char32_t(0xFFFD); }
inline char32_t nextmacroman(std::string_view s, size_t& i) { return macromanrulechar(s[i++]); }

inline bool iscontrolbyte(char c) { return iscontrol(macromanrulechar(c)); }
inline bool hascontrolbyte(std::string_view text) {
  for (char c : text)
    if (iscontrolbyte(c)) return true;
  return false;
}

// The rule every text the document takes in follows, written once for each
// form of text: each character that breaks a line becomes `linebreak` (a
// carriage return followed by a line feed one), a tab a blank, and any other
// control character is left out.  Everything else stays unit for unit (a
// malformed sequence too).  `next(s, i)` reads the character at s[i] and
// moves i past it.
template <class Char, class Next>
std::basic_string<Char> linerule(std::basic_string_view<Char> s, Next next, Char linebreak) {
  std::basic_string<Char> out;
  out.reserve(s.size());
  size_t run = 0;  // where the text not yet copied begins
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    const char32_t c = next(s, i);
    if (!iscontrol(c)) continue;
    out.append(s.substr(run, start - run));
    if (breaksline(c)) {
      out.push_back(c == U'\t' ? Char(' ') : linebreak);
      if (c == U'\r' && i < s.size() && s[i] == Char('\n')) ++i;
    }
    run = i;
  }
  out.append(s.substr(run));
  return out;
}

// The one-line rule on Mac Roman bytes, as a one-line text field stores a
// text: every byte that breaks the line becomes a blank.
inline std::string oneline(std::string_view macroman) { return linerule(macroman, nextmacroman, ' '); }
// The rule of a text of several lines (a month's note): every line break is
// a CR, as the record keeps it; a tab becomes a blank.
inline std::string severallines(std::string_view macroman) { return linerule(macroman, nextmacroman, '\r'); }

// A text field's set: the text by its field's rule, then cut at the width
// (one byte a character).  A text without a control byte, as nearly every
// one is, is stored as it stands.
inline void putLine(uint8_t* p, size_t width, std::string_view text) {
  if (hascontrolbyte(text))
    putText(p, width, oneline(text));
  else
    putText(p, width, text);
}
inline void putLines(uint8_t* p, size_t width, std::string_view text) {
  if (hascontrolbyte(text))
    putText(p, width, severallines(text));
  else
    putText(p, width, text);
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

// Bytes inside a larger record read where they lie: what only reads a
// sub-record (an entry's type, to pass over the empty ones) copies nothing.
template <size_t N>
class ReadBytes {
 public:
  static constexpr size_t kSize = N;
  explicit ReadBytes(const uint8_t* p) : p_(p) {}
  const uint8_t* cbytes() const { return p_; }

 private:
  const uint8_t* p_;
};

}  // namespace vz

// Field declarations.  A 32-bit setter takes any integer and refuses (throws
// OutOfBoundsException, writing nothing) one that does not fit the field.  Each expands to a getter named after the field and a
// setter named set<field>; array fields take a bounds-checked index.
#define VZ_I32(name, off)                                                       \
  int32_t name() const { return ::vz::bytes::getI32(this->cbytes() + (off)); } \
  void set##name(int64_t v) { ::vz::bytes::putI32(this->wbytes() + (off), ::vz::bytes::checkI32(v)); }

#define VZ_U32(name, off)                                                        \
  uint32_t name() const { return ::vz::bytes::getU32(this->cbytes() + (off)); } \
  void set##name(int64_t v) { ::vz::bytes::putU32(this->wbytes() + (off), ::vz::bytes::checkU32(v)); }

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

// A text field holds one line: its set applies the one-line rule (see
// bytes::oneline) before the width.
#define VZ_TEXT(name, off, width)                                                     \
  std::string name() const { return ::vz::bytes::getText(this->cbytes() + (off), width); } \
  void set##name(std::string_view v) { ::vz::bytes::putLine(this->wbytes() + (off), width, v); }

#define VZ_ARRAY_INDEX(off, size, count, i) \
  (::vz::bytes::checkIndex(i, count), size_t(off) + size_t(size) * size_t(i))

#define VZ_I32_ARR(name, off, count)                                                     \
  int32_t name(int64_t i) const {                                                        \
    return ::vz::bytes::getI32(this->cbytes() + VZ_ARRAY_INDEX(off, 4, count, i));       \
  }                                                                                      \
  void set##name(int64_t i, int64_t v) {                                                 \
    const int32_t checked = ::vz::bytes::checkI32(v);                                    \
    ::vz::bytes::putI32(this->wbytes() + VZ_ARRAY_INDEX(off, 4, count, i), checked);     \
  }

#define VZ_U32_ARR(name, off, count)                                                \
  uint32_t name(int64_t i) const {                                                  \
    return ::vz::bytes::getU32(this->cbytes() + VZ_ARRAY_INDEX(off, 4, count, i));  \
  }                                                                                 \
  void set##name(int64_t i, int64_t v) {                                            \
    const uint32_t checked = ::vz::bytes::checkU32(v);                              \
    ::vz::bytes::putU32(this->wbytes() + VZ_ARRAY_INDEX(off, 4, count, i), checked); \
  }

#define VZ_F64_ARR(name, off, count)                                                \
  double name(int64_t i) const {                                                    \
    return ::vz::bytes::getF64(this->cbytes() + VZ_ARRAY_INDEX(off, 8, count, i));  \
  }                                                                                 \
  void set##name(int64_t i, double v) {                                             \
    ::vz::bytes::putF64(this->wbytes() + VZ_ARRAY_INDEX(off, 8, count, i), v);      \
  }

#define VZ_TEXT_ARR_WITH(put, name, off, width, count)                                         \
  std::string name(int64_t i) const {                                                        \
    return ::vz::bytes::getText(this->cbytes() + VZ_ARRAY_INDEX(off, width, count, i), width); \
  }                                                                                          \
  void set##name(int64_t i, std::string_view v) {                                            \
    ::vz::bytes::put(this->wbytes() + VZ_ARRAY_INDEX(off, width, count, i), width, v);       \
  }
#define VZ_TEXT_ARR(name, off, width, count) VZ_TEXT_ARR_WITH(putLine, name, off, width, count)
// Texts of several lines (the month notes): line breaks kept as CR, no other
// control byte (see bytes::severallines).
#define VZ_LINES_ARR(name, off, width, count) VZ_TEXT_ARR_WITH(putLines, name, off, width, count)

// An array of sub-records: the getter reaches element i in place (on a const
// record: a copy that cannot be written, so a write meant for the record does
// not build), the setter copies a whole sub-record into the slot.
#define VZ_RECORD_ARR(name, Type, off, count)                                          \
  Type##Ref name(int64_t i) {                                                          \
    return Type##Ref(this->wbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i));      \
  }                                                                                    \
  const Type name(int64_t i) const {                                                   \
    return Type(this->cbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i));           \
  }                                                                                    \
  typename Type::Read name##read(int64_t i) const {                                    \
    return typename Type::Read(this->cbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i)); \
  }                                                                                    \
  void set##name(int64_t i, const Type& v) {                                           \
    std::memcpy(this->wbytes() + VZ_ARRAY_INDEX(off, Type::kSize, count, i), v.cbytes(), \
                Type::kSize);                                                          \
  }

// A record's fields are listed once, as X(kind, arguments of VZ_<kind>), in a
// list macro that makes both the accessors (VZ_FIELD) and the table of the
// bytes each field takes (VZ_FIELD_SPAN), which VZ_CHECK_LAYOUT checks at
// compile time: the fields, reserved ones included, tile the record exactly.
#define VZ_FIELD(kind, ...) VZ_##kind(__VA_ARGS__)
#define VZ_FIELD_SPAN(kind, ...) VZ_SPAN_##kind(__VA_ARGS__),

#define VZ_SPAN_I32(name, off) ::vz::layout::FieldSpan{#name, off, 4}
#define VZ_SPAN_U32(name, off) ::vz::layout::FieldSpan{#name, off, 4}
#define VZ_SPAN_F64(name, off) ::vz::layout::FieldSpan{#name, off, 8}
#define VZ_SPAN_BOOL(name, off) ::vz::layout::FieldSpan{#name, off, 1}
#define VZ_SPAN_U8(name, off) ::vz::layout::FieldSpan{#name, off, 1}
#define VZ_SPAN_TEXT(name, off, width) ::vz::layout::FieldSpan{#name, off, width}
#define VZ_SPAN_I32_ARR(name, off, count) ::vz::layout::FieldSpan{#name, off, size_t(4) * (count)}
#define VZ_SPAN_U32_ARR(name, off, count) ::vz::layout::FieldSpan{#name, off, size_t(4) * (count)}
#define VZ_SPAN_F64_ARR(name, off, count) ::vz::layout::FieldSpan{#name, off, size_t(8) * (count)}
#define VZ_SPAN_TEXT_ARR(name, off, width, count) \
  ::vz::layout::FieldSpan{#name, off, size_t(width) * (count)}
#define VZ_SPAN_LINES_ARR(name, off, width, count) \
  ::vz::layout::FieldSpan{#name, off, size_t(width) * (count)}
#define VZ_SPAN_RECORD_ARR(name, Type, off, count) \
  ::vz::layout::FieldSpan{#name, off, Type::kSize * (count)}

namespace vz::layout {

// The bytes one field takes in its record.
struct FieldSpan {
  const char* name;
  size_t offset;
  size_t size;
};

inline constexpr size_t kTiles = SIZE_MAX;

// Instantiated with the fault's offset, so that a failing check names it
// ("in instantiation of LayoutFaultAt<offset>").
template <size_t Offset>
struct LayoutFaultAt {
  static_assert(Offset == kTiles, "the fields do not tile the record from this offset");
  static constexpr bool none = true;
};

// The first byte offset at which the fields fail to tile a record of
// `recordSize` bytes (a byte no field covers, or one two fields share, or a
// field reaching past the end), or kTiles when each byte belongs to exactly
// one field.
template <size_t N>
constexpr size_t firstfault(const FieldSpan (&fields)[N], size_t recordSize) {
  std::array<FieldSpan, N> sorted{};
  for (size_t i = 0; i < N; ++i) sorted[i] = fields[i];
  std::sort(sorted.begin(), sorted.end(),
            [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
  size_t next = 0;  // the first byte not yet covered
  for (const FieldSpan& f : sorted) {
    if (f.size == 0) return f.offset;
    if (f.offset != next) return f.offset < next ? f.offset : next;
    next = f.offset + f.size;
  }
  return next == recordSize ? kTiles : (next < recordSize ? next : recordSize);
}

}  // namespace vz::layout

// Makes the table `table` of the field list `list` and checks that it tiles
// a record of `size` bytes.  On failure the compiler shows the offset where
// the fault lies.
#define VZ_CHECK_LAYOUT(table, list, size)                                       \
  inline constexpr ::vz::layout::FieldSpan table[] = {list(VZ_FIELD_SPAN)};      \
  static_assert(::vz::layout::LayoutFaultAt<::vz::layout::firstfault(table, size)>::none, \
                #list " must tile its record exactly")
