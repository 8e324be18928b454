#include "document/cleantexts.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace CXM {
namespace {

// The text a field of `width` bytes at p holds, up to its fill, looked at in
// place: most texts hold no control byte, and opening a document looks at
// every one.
std::string_view textat(const uint8_t* p, size_t width) {
  const void* nul = std::memchr(p, 0, width);
  return std::string_view(reinterpret_cast<const char*>(p),
                          nul ? size_t(static_cast<const uint8_t*>(nul) - p) : width);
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
  if (vz::bytes::hascontrolbyte(textat(r.cbytes() + (off), width))) { \
    r.set##name(r.name());                                                          \
    cleaned = true;                                                                 \
  }
#define VZ_CLEAN_TEXT_ARR(name, off, width, count)                                                 \
  for (int64_t i = 0; i < (count); ++i)                                                            \
    if (vz::bytes::hascontrolbyte(textat(r.cbytes() + (off) + (width) * i, width))) { \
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
bool cleantexts(vz::BigDataFork& r) {
  bool cleaned = false;
  VZ_DOCUMENT_FIELDS(VZ_CLEAN)
  return cleaned;
}

}  // namespace CXM
