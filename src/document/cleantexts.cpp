#include "document/cleantexts.h"

#include <cstdint>
#include <cstring>

namespace CXM {
namespace {

// Whether the text of a field of `width` bytes at p, up to its fill, holds a
// control byte (vz::bytes::iscontrolbyte): looked at in place and in one
// pass, as opening a document looks at every text and most hold none.
bool controlbyteat(const uint8_t* p, size_t width) {
  for (size_t i = 0; i < width && p[i] != 0; ++i)
    if (vz::bytes::iscontrolbyte(char(p[i]))) return true;
  return false;
}

// For each field of a record's field list (VZ_FIELD in bytes.h), stored
// again through its own set when its text holds a control byte; the other
// kinds of field are no texts.  The record is `r`.
#define VZ_CLEAN(kind, ...) VZ_CLEAN_##kind(__VA_ARGS__)
#define VZ_CLEAN_I32(...)
#define VZ_CLEAN_U32(...)
#define VZ_CLEAN_F64(...)
#define VZ_CLEAN_BOOL(...)
#define VZ_CLEAN_U8(...)
#define VZ_CLEAN_I32_ARR(...)
#define VZ_CLEAN_U32_ARR(...)
#define VZ_CLEAN_F64_ARR(...)
#define VZ_CLEAN_TEXT(name, off, width)                                              \
  if (controlbyteat(r.cbytes() + (off), width)) { \
    r.set##name(r.name());                                                          \
    cleaned = true;                                                                 \
  }
#define VZ_CLEAN_TEXT_ARR(name, off, width, count)                                                 \
  for (int64_t i = 0; i < (count); ++i)                                                            \
    if (controlbyteat(r.cbytes() + (off) + (width) * i, width)) { \
      r.set##name(i, r.name(i));                                                                   \
      cleaned = true;                                                                              \
    }
#define VZ_CLEAN_LINES_ARR VZ_CLEAN_TEXT_ARR
#define VZ_CLEAN_RECORD_ARR(name, Type, off, count) \
  for (int64_t i = 0; i < (count); ++i) cleaned |= cleantexts(r.name(i));

}  // namespace

bool cleantextfield(vz::BigDataFork& r, std::string_view field) {
  bool cleaned = false;
#define VZ_CLEAN_FIELD(kind, name, ...) \
  if (field == #name) {                 \
    VZ_CLEAN_##kind(name, __VA_ARGS__)  \
    return cleaned;                     \
  }
  VZ_DOCUMENT_FIELDS(VZ_CLEAN_FIELD)
#undef VZ_CLEAN_FIELD
  return cleaned;
}

namespace {
// Whether eight bytes hold one from 0x01 to 0x1F or 0x7F, without a branch
// (a 0 byte, the fill after a text, is none of them).
bool controlinword(uint64_t v) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kLow7 = kOnes * 0x7F, kHigh = kOnes * 0x80;
  const uint64_t low = v & kLow7;
  const uint64_t between = (kOnes * (127 + 0x20) - low) & ~v & (low + kOnes * 127) & kHigh;
  const uint64_t del = v ^ kLow7;
  return (between | ((del - kOnes) & ~del & kHigh)) != 0;
}
uint64_t wordat(const uint8_t* p, size_t n = 8) {
  uint64_t v = 0;
  std::memcpy(&v, p, n);
  return v;
}
}  // namespace

bool mayholdcontroltext(const vz::ONEENTRY& e) {
  // The comment and the payment type lie side by side (bytes 8 to 67), the
  // reserved text at 95 to 99; every byte of them is looked at, past a
  // text's end too, so a stray byte in the fill may give a month a second
  // look for nothing.
  static_assert(vz::ONEENTRY::kSize == 100);
  const uint8_t* p = e.cbytes();
  uint64_t any = 0;
  for (size_t at = 8; at < 64; at += 8) any |= uint64_t(controlinword(wordat(p + at)));
  any |= uint64_t(controlinword(wordat(p + 60)));
  any |= uint64_t(controlinword(wordat(p + 95, 5)));
  return any != 0;
}

bool cleantexts(vz::ONEENTRYRef r) {
  bool cleaned = false;
  VZ_ENTRY_FIELDS(VZ_CLEAN)
  return cleaned;
}
bool cleantexts(vz::ONEMILEAGERef r) {
  bool cleaned = false;
  VZ_MILEAGE_FIELDS(VZ_CLEAN)
  return cleaned;
}
bool cleantexts(vz::OneInvoiceTypeRef r) {
  bool cleaned = false;
  VZ_INVOICE_FIELDS(VZ_CLEAN)
  return cleaned;
}
bool cleantexts(vz::OneCheckTypeRef r) {
  bool cleaned = false;
  VZ_CHECK_FIELDS(VZ_CLEAN)
  return cleaned;
}
namespace {

// For each text field of a version-7 field list that is carried over: true
// when it holds a control byte.  The record is `r`.
#define VZ_HOLDS(kind, ...) VZ_HOLDS_##kind(__VA_ARGS__)
#define VZ_HOLDS_I32(...)
#define VZ_HOLDS_BOOL(...)
#define VZ_HOLDS_F64(...)
#define VZ_HOLDS_U8(...)
#define VZ_HOLDS_I32_ARR(...)
#define VZ_HOLDS_RECORD_ARR(...)
#define VZ_HOLDS_TEXT(name, off, width) \
  if (carried(#name) && vz::bytes::hascontrolbyte(r.name())) return true;
#define VZ_HOLDS_TEXT_ARR(name, off, width, count) \
  for (int64_t i = 0; i < (count); ++i)            \
    if (carried(#name, i) && vz::bytes::hascontrolbyte(r.name(i))) return true;

// Reserved bytes are not carried over, nor the name of account slot 102,
// which has another meaning now.
bool carried(std::string_view field, int64_t i = 0) {
  return field.find("expansion") == std::string_view::npos && !(field == "acctnames" && i >= 102);
}

bool holds(const vz::ONEENTRY7& r) {
  VZ_ENTRY7_FIELDS(VZ_HOLDS)
  return false;
}
bool holds(const vz::OneInvoiceType7& r) {
  VZ_INVOICE7_FIELDS(VZ_HOLDS)
  return false;
}
bool holdsown(const vz::BigDataFork7& r) {
  VZ_DOCUMENT7_FIELDS(VZ_HOLDS)
  return false;
}

}  // namespace

bool holdscontroltext(const vz::BigDataFork7& old) {
  if (holdsown(old)) return true;
  for (int64_t i = 0; i < 12 * vz::BigDataFork7::kSlotsPerMonth; ++i) {
    const vz::ONEENTRY7 e = old.stuff(i);
    if (e.thetype() != 0 && holds(e)) return true;
  }
  for (int64_t i = 0; i < 50; ++i)
    if (holds(old.invoices(i))) return true;
  return false;
}

bool cleantexts(vz::BigDataFork& r) {
  bool cleaned = false;
  VZ_DOCUMENT_FIELDS(VZ_CLEAN)
  return cleaned;
}

}  // namespace CXM
