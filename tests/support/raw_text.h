// Texts as another program may have left them in a record: the record's own
// sets keep every text on one line without control bytes, so a test that
// needs a damaged text writes its bytes straight into the field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "document/bytes.h"

namespace fixtures {

// Writes `bytes` (cut at the field's width, the rest 0x00) into the text
// field `name` of `record`, whose field table is `layout` (kEntryLayout,
// kDocumentLayout, ...).  For a text array, `width` is one element's width
// and `index` the element.
template <class Record, size_t N>
void puttextasitstands(Record&& record, const vz::layout::FieldSpan (&layout)[N], std::string_view name,
                       std::string_view bytes, size_t width = 0, int64_t index = 0) {
  for (const vz::layout::FieldSpan& f : layout) {
    if (name != f.name) continue;
    if (width == 0) width = f.size;
    ASSERT_LE(size_t(index + 1) * width, f.size) << name;
    vz::bytes::putText(record.wbytes() + f.offset + size_t(index) * width, width, bytes);
    return;
  }
  FAIL() << "no field " << name;
}

}  // namespace fixtures
