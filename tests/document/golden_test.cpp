// The document file and the preferences file pinned by golden descriptions
// written by hand (golden/*.txt): every field's offset, kind and a marker
// value of its own.  The test builds the file's bytes from the description
// alone, with its own little-endian writer, and checks each field by name
// through the record's accessors; the accessors' offsets are never used to
// say where a field lies, so two fields whose offsets trade places in
// records.h fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core_fixture.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "document/records.h"
#include "test_places.h"

using namespace CXM;

namespace {

// --- The golden description ----------------------------------------------------

struct GoldenField {
  size_t offset = 0;
  std::string name;
  std::string kind;  // i32, u32, f64, bool, u8, text, or a record's name
  size_t width = 0;  // bytes of one element
  int64_t count = 1;
  std::string marker;
  bool isRecord() const { return kind != "i32" && kind != "u32" && kind != "f64" && kind != "bool" &&
                                 kind != "u8" && kind != "text"; }
};

struct GoldenRecord {
  size_t size = 0;
  std::vector<GoldenField> fields;
};

using Golden = std::map<std::string, GoldenRecord>;

size_t widthOfKind(const std::string& kind, const Golden& golden) {
  static const std::map<std::string, size_t> numbers = {{"i32", 4}, {"u32", 4}, {"f64", 8}, {"bool", 1}, {"u8", 1}};
  if (auto n = numbers.find(kind); n != numbers.end()) return n->second;
  if (auto r = golden.find(kind); r != golden.end()) return r->second.size;
  throw std::runtime_error("unknown kind " + kind);
}

// Reads a description; a record that its fields do not tile exactly is a
// mistake in the description and fails the test.
Golden loadGolden(const std::string& file) {
  std::ifstream in(std::string(VAZO_GOLDEN_DIR) + "/" + file);
  if (!in) throw std::runtime_error("cannot read " + file);
  Golden golden;
  GoldenRecord* record = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    if (first == "record") {
      std::string name;
      words >> name;
      record = &golden[name];
      words >> record->size;
      continue;
    }
    if (!record) throw std::runtime_error(file + ": a field before the first record");
    GoldenField f;
    f.offset = std::stoull(first);
    words >> f.name >> f.kind >> std::ws;
    if (f.kind.rfind("text", 0) == 0) {
      f.width = std::stoull(f.kind.substr(4));
      f.kind = "text";
    } else {
      f.width = widthOfKind(f.kind, golden);
    }
    if (words.peek() == 'x') {
      words.get();
      words >> f.count >> std::ws;
    }
    std::getline(words, f.marker);
    if (f.kind == "text") f.marker = f.marker.substr(1, f.marker.rfind('"') - 1);
    record->fields.push_back(f);
  }
  for (const auto& [name, r] : golden) {
    size_t next = 0;
    for (const GoldenField& f : r.fields) {
      EXPECT_EQ(f.offset, next) << name << "." << f.name << " does not follow the field before it";
      next = f.offset + f.width * size_t(f.count);
    }
    EXPECT_EQ(next, r.size) << name << " does not end where its fields end";
  }
  return golden;
}

// --- Marker values and their bytes -------------------------------------------------

using Value = std::variant<int64_t, double, std::string>;

// Element `index` of field f (see the rules at the top of v10_fields.txt).
Value markerValue(const GoldenField& f, int64_t index) {
  if (f.kind == "text") {
    std::string text = f.marker + std::to_string(index);
    if (text.size() > f.width) throw std::runtime_error(f.name + ": marker wider than the field");
    return text + std::string(f.width - text.size(), '~');
  }
  // "first mod n" gives first + index mod n: a field whose values are bounded.
  std::string marker = f.marker;
  int64_t cycle = 0;
  if (const size_t mod = marker.find(" mod "); mod != std::string::npos) {
    cycle = std::stoll(marker.substr(mod + 5));
    marker.resize(mod);
  }
  const int64_t step = cycle > 0 ? index % cycle : index;
  if (f.kind == "f64") return std::stod(marker) + double(step);
  const int64_t n = std::stoll(marker, nullptr, 0) + step;
  if (f.kind == "bool") return n % 2;
  if (f.kind == "u8") return n % 256;
  return n;
}

void putLittleEndian(uint8_t* at, uint64_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) at[i] = uint8_t(v >> (8 * i));
}

// The bytes of one value of a number or text field.
void encode(uint8_t* at, const GoldenField& f, const Value& v) {
  if (f.kind == "text") {
    std::memcpy(at, std::get<std::string>(v).data(), f.width);
  } else if (f.kind == "f64") {
    uint64_t bits;
    const double d = std::get<double>(v);
    std::memcpy(&bits, &d, 8);
    putLittleEndian(at, bits, 8);
  } else {
    putLittleEndian(at, uint64_t(std::get<int64_t>(v)), f.width);
  }
}

// Writes record `name`, as the description gives it for index base, at `at`.
void fillRecord(const Golden& golden, const std::string& name, uint8_t* at, int64_t base) {
  for (const GoldenField& f : golden.at(name).fields) {
    for (int64_t j = 0; j < f.count; ++j) {
      uint8_t* element = at + f.offset + f.width * size_t(j);
      if (f.isRecord())
        fillRecord(golden, f.kind, element, std::stoll(f.marker) + j);
      else
        encode(element, f, markerValue(f, base * f.count + j));
    }
  }
}

std::string recordBytes(const Golden& golden, const std::string& name, int64_t base = 0) {
  std::string bytes(golden.at(name).size, '\0');
  fillRecord(golden, name, reinterpret_cast<uint8_t*>(bytes.data()), base);
  return bytes;
}

// --- Every field of a record, reached by its name --------------------------------

// A value as the test holds it: whole numbers (booleans and bytes too) as
// int64_t, doubles, texts and whole sub-records as bytes.
template <class T>
Value hold(const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_floating_point_v<T>)
    return v;
  else
    return int64_t(v);
}
template <class T>
T take(const Value& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return std::get<std::string>(v);
  else if constexpr (std::is_floating_point_v<T>)
    return std::get<double>(v);
  else if constexpr (std::is_same_v<T, bool>)
    return std::get<int64_t>(v) != 0;
  else
    return T(std::get<int64_t>(v));
}
const uint8_t* bytesOf(const Value& v) { return reinterpret_cast<const uint8_t*>(std::get<std::string>(v).data()); }

template <class R>
struct Accessor {
  std::string kind;  // as the field list names it: I32, TEXT_ARR, RECORD_ARR...
  std::function<Value(const R&, int64_t)> get;
  std::function<void(R&, int64_t, const Value&)> set;
};
template <class R>
using Accessors = std::map<std::string, Accessor<R>>;

// The field lists of records.h give only the names here; where a field lies
// comes from the golden description.
#define GOLDEN_SCALAR(kind, name, ...)                                       \
  {#name,                                                                    \
   {kind, [](const R& r, int64_t) { return hold(r.name()); },                \
    [](R& r, int64_t, const Value& v) { r.set##name(take<decltype(r.name())>(v)); }}},
#define GOLDEN_ARRAY(kind, name, ...)                                        \
  {#name,                                                                    \
   {kind, [](const R& r, int64_t i) { return hold(r.name(i)); },             \
    [](R& r, int64_t i, const Value& v) { r.set##name(i, take<decltype(std::as_const(r).name(i))>(v)); }}},
#define GOLDEN_RECORDS(kind, name, Type, ...)                                \
  {#name,                                                                    \
   {kind, [](const R& r, int64_t i) { return Value(r.name(i).StringValue()); }, \
    [](R& r, int64_t i, const Value& v) { r.set##name(i, vz::Type(bytesOf(v))); }}},
#define GOLDEN_ACCESSOR_I32 GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_U32 GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_F64 GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_BOOL GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_U8 GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_TEXT GOLDEN_SCALAR
#define GOLDEN_ACCESSOR_I32_ARR GOLDEN_ARRAY
#define GOLDEN_ACCESSOR_U32_ARR GOLDEN_ARRAY
#define GOLDEN_ACCESSOR_F64_ARR GOLDEN_ARRAY
#define GOLDEN_ACCESSOR_TEXT_ARR GOLDEN_ARRAY
// The month notes: a text array on disk, stored by the rule of several lines.
#define GOLDEN_ACCESSOR_LINES_ARR(kind, ...) GOLDEN_ARRAY("TEXT_ARR", __VA_ARGS__)
#define GOLDEN_ACCESSOR_RECORD_ARR GOLDEN_RECORDS
#define GOLDEN_ACCESSOR(kind, ...) GOLDEN_ACCESSOR_##kind(#kind, __VA_ARGS__)

template <class R>
const Accessors<R>& accessors();
#define GOLDEN_ACCESSORS(Record, list)                        \
  template <>                                                 \
  const Accessors<Record>& accessors<Record>() {              \
    using R = Record;                                         \
    static const Accessors<R> all = {list(GOLDEN_ACCESSOR)};  \
    return all;                                               \
  }
GOLDEN_ACCESSORS(vz::ONEENTRY, VZ_ENTRY_FIELDS)
GOLDEN_ACCESSORS(vz::ONEMILEAGE, VZ_MILEAGE_FIELDS)
GOLDEN_ACCESSORS(vz::OneInvoiceType, VZ_INVOICE_FIELDS)
GOLDEN_ACCESSORS(vz::OneCheckType, VZ_CHECK_FIELDS)
GOLDEN_ACCESSORS(vz::BigDataFork, VZ_DOCUMENT_FIELDS)
GOLDEN_ACCESSORS(vz::ThePrefsStruct, VZ_PREFS_FIELDS)

// The kind the field list must give a field of the description.
std::string listKind(const GoldenField& f) {
  if (f.isRecord()) return "RECORD_ARR";
  std::string kind = f.kind;
  for (char& c : kind) c = char(std::toupper(c));
  return f.count > 1 ? kind + "_ARR" : kind;
}

// --- Reading every field -----------------------------------------------------------

std::string shown(const Value& v) {
  if (auto n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (auto d = std::get_if<double>(&v)) return std::to_string(*d);
  const std::string& s = std::get<std::string>(v);
  return "\"" + s.substr(0, s.find_first_of('~')) + "~...\" (" + std::to_string(s.size()) + " bytes)";
}

// Collects what differs, one report per field however many elements differ.
class Findings {
 public:
  void differ(const std::string& element, const Value& got, const Value& want) {
    // One report for a field of every sub-record of an array: stuff[].theday.
    static const std::regex index(R"(\[\d+\])");
    Finding& f = byField_[std::regex_replace(element, index, "[]")];
    if (f.count++ == 0) f.first = element + " reads " + shown(got) + ", expected " + shown(want);
  }
  void note(const std::string& text) { byField_[text].count = 1; }
  // A field whose values the reader works out itself ("currtotals[]").
  void workedout(const std::string& field) { workedout_.insert(field); }
  ~Findings() {
    for (const auto& [field, f] : byField_)
      if (!workedout_.count(field))
        ADD_FAILURE() << field << (f.first.empty() ? "" : ": " + std::to_string(f.count) + " element(s) differ; " + f.first);
  }

 private:
  struct Finding {
    int64_t count = 0;
    std::string first;
  };
  std::map<std::string, Finding> byField_;
  std::set<std::string> workedout_;
};

void checkRecordBytes(const Golden&, const std::string& name, const Value& bytes, int64_t base,
                      const std::string& path, Findings&);

// Reads each field of r by its name and compares it with the description.
template <class R>
void checkRecord(const R& r, const Golden& golden, const std::string& name, int64_t base,
                 const std::string& path, Findings& findings) {
  const Accessors<R>& all = accessors<R>();
  for (const GoldenField& f : golden.at(name).fields) {
    const std::string field = path + f.name;
    auto a = all.find(f.name);
    if (a == all.end()) {
      findings.note(name + " has no field " + f.name);
      continue;
    }
    if (a->second.kind != listKind(f))
      findings.note(name + "." + f.name + " is " + a->second.kind + " in the field list, " + listKind(f) +
                    " in the golden description");
    for (int64_t j = 0; j < f.count; ++j) {
      const std::string element = f.count > 1 ? field + "[" + std::to_string(j) + "]" : field;
      const Value got = a->second.get(r, j);
      if (f.isRecord())
        checkRecordBytes(golden, f.kind, got, std::stoll(f.marker) + j, element + ".", findings);
      else if (const Value want = markerValue(f, base * f.count + j); got != want)
        findings.differ(element, got, want);
    }
  }
  for (const auto& entry : all) {
    const auto& field = entry.first;
    const auto& fields = golden.at(name).fields;
    if (std::none_of(fields.begin(), fields.end(), [&](const GoldenField& f) { return f.name == field; }))
      findings.note(name + "." + field + " is missing from the golden description");
  }
}

template <class T>
void checkAs(const Golden& golden, const std::string& name, const Value& bytes, int64_t base,
             const std::string& path, Findings& findings) {
  checkRecord(T(bytesOf(bytes)), golden, name, base, path, findings);
}

void checkRecordBytes(const Golden& golden, const std::string& name, const Value& bytes, int64_t base,
                      const std::string& path, Findings& findings) {
  using Check = void (*)(const Golden&, const std::string&, const Value&, int64_t, const std::string&, Findings&);
  static const std::map<std::string, Check> subRecords = {
      {"ONEENTRY", checkAs<vz::ONEENTRY>},
      {"ONEMILEAGE", checkAs<vz::ONEMILEAGE>},
      {"OneInvoiceType", checkAs<vz::OneInvoiceType>},
      {"OneCheckType", checkAs<vz::OneCheckType>},
  };
  subRecords.at(name)(golden, name, bytes, base, path, findings);
}

// --- Writing every field -------------------------------------------------------------

// Sets each field (its first and last element) by its name in a record of
// zero bytes, and checks that exactly the field's own bytes changed, to the
// description's value: a boolean is set to yes, so that two booleans whose
// offsets trade places are caught even where their markers agree.
template <class R>
void checkSetters(R& r, const Golden& golden, const std::string& name) {
  const Accessors<R>& all = accessors<R>();
  std::string want(R::kSize, '\0');
  for (const GoldenField& f : golden.at(name).fields) {
    auto a = all.find(f.name);
    if (a == all.end()) continue;  // reported by the reading test
    for (int64_t j = 0; j < f.count; j += std::max<int64_t>(f.count - 1, 1)) {
      const size_t at = f.offset + f.width * size_t(j);
      Value v = f.isRecord() ? recordBytes(golden, f.kind, std::stoll(f.marker) + j) : markerValue(f, j);
      if (f.kind == "bool") v = int64_t(1);
      std::memset(r.wbytes(), 0, R::kSize);
      a->second.set(r, j, v);
      if (f.isRecord())
        want.replace(at, f.width, std::get<std::string>(v));
      else
        encode(reinterpret_cast<uint8_t*>(want.data()) + at, f, v);
      const auto* got = reinterpret_cast<const char*>(r.cbytes());
      const std::ptrdiff_t differs = std::mismatch(got, got + R::kSize, want.data()).first - got;
      EXPECT_EQ(differs, std::ptrdiff_t(R::kSize))
          << "setting " << name << "." << f.name << (f.count > 1 ? "[" + std::to_string(j) + "]" : "")
          << " leaves byte " << differs << " other than the file has it; the field lies at " << at
          << ".." << at + f.width - 1;
      std::memset(want.data() + at, 0, f.width);
    }
  }
}

// The offset of the first byte where two files differ, or -1.
std::ptrdiff_t firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return -1;
  return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
}

}  // namespace

using GoldenFile = CoreTest;

TEST_F(GoldenFile, DocumentOpensFieldByFieldAndSavesByteForByte) {
  const Golden document = loadGolden("v10_fields.txt");
  // The stored figures are those the entries and the mileage log make, as a
  // writer leaves them: the reader sets any other value right.
  vz::BigDataFork golden;
  golden.setStringValue(recordBytes(document, "BigDataFork"));
  setfiguresfromentries(golden);
  const std::string image = golden.StringValue();
  thedocfolderitem = dir.write("Golden.cx10", image);
  ASSERT_TRUE(readdocfile(mydf));
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
  {
    Findings findings;
    for (const char* figure : {"currtotals[]", "currtax1totals[]", "currtax2totals[]", "totmiles_business[]",
                               "totmiles_charitable[]", "totmiles_medical[]", "totmilestodate_business[]",
                               "totmilestodate_charitable[]", "totmilestodate_medical[]"})
      findings.workedout(figure);
    checkRecord(std::as_const(mydf), document, "BigDataFork", 0, "", findings);
  }

  ASSERT_EQ(saveeverything(), Result::Done);
  EXPECT_EQ(firstDifference(fakes::TempDir::read(*thedocfolderitem), image), -1)
      << "the saved file differs from the golden bytes from this offset on";
}

TEST_F(GoldenFile, EachDocumentFieldIsWrittenWhereTheFileHasIt) {
  const Golden document = loadGolden("v10_fields.txt");
  checkSetters(mydf, document, "BigDataFork");
  vz::ONEENTRY entry;
  checkSetters(entry, document, "ONEENTRY");
  vz::ONEMILEAGE day;
  checkSetters(day, document, "ONEMILEAGE");
  vz::OneInvoiceType invoice;
  checkSetters(invoice, document, "OneInvoiceType");
  vz::OneCheckType check;
  checkSetters(check, document, "OneCheckType");
}

TEST_F(GoldenFile, PreferencesFileReadsFieldByFieldAndWritesByteForByte) {
  const Golden prefs = loadGolden("prefs_fields.txt");
  const std::string image = recordBytes(prefs, "ThePrefsStruct");
  ASSERT_EQ(image.size(), kPrefsFileSize);
  ASSERT_TRUE(takeprefsbytes(image));
  {
    Findings findings;
    checkRecord(std::as_const(ps), prefs, "ThePrefsStruct", 0, "", findings);
  }
  EXPECT_EQ(firstDifference(ps.StringValue(), image), -1)
      << "the preferences written differ from the golden bytes from this offset on";
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

TEST_F(GoldenFile, EachPreferenceIsWrittenWhereTheFileHasIt) {
  checkSetters(ps, loadGolden("prefs_fields.txt"), "ThePrefsStruct");
}
