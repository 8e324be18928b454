// A safety copy's record both ways, against a reading and a writing of the
// record's text done here by hand (recordlayout below: change it there when
// the record's form changes).  Read: any bytes are taken exactly when they
// are a whole and sound record of a form the program knows, and then give
// every field this reading gives.  Written: a record built from the bytes,
// with any value in every field, is written as the text written here, and
// reads back as it was.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "invariants.h"
#include "platform/safety_copy.h"

namespace {

using fuzzcheck::check;

// --- The record's text --------------------------------------------------------
// A head line naming the kind and its one form: an unfinished save's (4) or
// a waiting version's (2, laid out as the other); one line per number,
// "<word> <decimal>" (no sign but a '-', no leading zero, no blank); after
// each "blocks" count that many hashes, a line each of 16 lowercase hex
// digits (no more than lines of 17 bytes fit in the largest record read, a
// mebibyte); then "path " and the document's path (absolute, no NUL) to the
// end.  A waiting version a save that
// did not finish left has a "saved" line (a number above 0) before the path;
// then, each where it holds, "ending 1" (kept as the program ended),
// "earlier-mark 1" (its temporary marked by an earlier version), "older 1"
// (the document saved after it, as an earlier version told), "copied 1"
// (its temporary not the very file its save marked), "moved 1" (its
// mark naming the document in another folder) and "renamed 1" (by the name
// it had then), in that order; then, where known, the folder its document
// lay in ("folder-device", "folder-inode") and the document's file its save
// was to replace ("replaced-device", "replaced-inode", "replaced-written",
// "replaced-born").
namespace recordlayout {
constexpr std::string_view kHead = "vazoduzaz-ave unfinished save ";
constexpr std::string_view kWaitingHead = "vazoduzaz-ave waiting version ";
constexpr int kForm = 4;
constexpr int kWaitingForm = 2;  // laid out as an unfinished save's
constexpr uint64_t kMostHashes = (1u << 20) / 17;
}  // namespace recordlayout

struct Record {
  bool waiting = false;
  int64_t made = 0, size = 0, modified = 0, copySize = 0, saved = 0;
  bool ending = false, earlierMark = false, older = false, copied = false, moved = false, renamed = false;
  uint64_t device = 0, inode = 0;
  uint64_t folderDevice = 0, folderInode = 0;  // a kept version's folder; both 0: none
  bool replaced = false;  // the file its save was to replace, as these give it
  uint64_t replacedDevice = 0, replacedInode = 0;
  int64_t replacedWritten = 0, replacedBorn = 0;
  std::vector<uint64_t> blocks, copyBlocks;
  std::string path;
};

std::string hex16(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string write(const Record& r) {
  const int form = r.waiting ? recordlayout::kWaitingForm : recordlayout::kForm;
  std::string t = std::string(r.waiting ? recordlayout::kWaitingHead : recordlayout::kHead) + std::to_string(form) + "\n";
  const auto number = [&t](const char* word, const std::string& value) { t += std::string(word) + " " + value + "\n"; };
  const auto hashes = [&](const char* word, const std::vector<uint64_t>& list) {
    number(word, std::to_string(list.size()));
    for (uint64_t h : list) t += hex16(h) + "\n";
  };
  number("made", std::to_string(r.made));
  number("device", std::to_string(r.device));
  number("inode", std::to_string(r.inode));
  number("size", std::to_string(r.size));
  number("modified", std::to_string(r.modified));
  hashes("blocks", r.blocks);
  number("copy-size", std::to_string(r.copySize));
  hashes("copy-blocks", r.copyBlocks);
  if (r.waiting && r.saved > 0) number("saved", std::to_string(r.saved));
  if (r.waiting && r.ending) number("ending", "1");
  if (r.waiting && r.earlierMark) number("earlier-mark", "1");
  if (r.waiting && r.older) number("older", "1");
  if (r.waiting && r.copied) number("copied", "1");
  if (r.waiting && r.moved) number("moved", "1");
  if (r.waiting && r.renamed) number("renamed", "1");
  if (r.waiting && (r.folderDevice != 0 || r.folderInode != 0)) {
    number("folder-device", std::to_string(r.folderDevice));
    number("folder-inode", std::to_string(r.folderInode));
  }
  if (r.waiting && r.replaced) {
    number("replaced-device", std::to_string(r.replacedDevice));
    number("replaced-inode", std::to_string(r.replacedInode));
    number("replaced-written", std::to_string(r.replacedWritten));
    number("replaced-born", std::to_string(r.replacedBorn));
  }
  return t + "path " + r.path;
}

// Reads the text's next line, "<word> <number>", into v: a decimal of at
// most 19 or 20 digits as it is written, in the type's range.
template <class T>
bool number(std::string_view& text, std::string_view word, T& v) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, word.size()) != word || text.size() <= word.size() ||
      text[word.size()] != ' ')
    return false;
  std::string_view digits = text.substr(word.size() + 1, end - word.size() - 1);
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) {
    if (std::is_unsigned_v<T>) return false;
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.size() > 20 || (digits[0] == '0' && (digits.size() > 1 || negative))) return false;
  unsigned __int128 magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + unsigned(c - '0');
  }
  const unsigned __int128 most = std::is_unsigned_v<T> ? UINT64_MAX : negative ? uint64_t(INT64_MAX) + 1 : INT64_MAX;
  if (magnitude > most) return false;
  v = negative ? T(-int64_t(magnitude - 1) - 1) : T(uint64_t(magnitude));
  text.remove_prefix(end + 1);
  return true;
}

bool hashes(std::string_view& text, std::string_view word, std::vector<uint64_t>& out) {
  uint64_t count = 0;
  if (!number(text, word, count) || count > recordlayout::kMostHashes) return false;
  for (uint64_t i = 0; i < count; ++i) {
    if (text.size() < 17 || text[16] != '\n') return false;
    uint64_t h = 0;
    for (size_t k = 0; k < 16; ++k) {
      const char c = text[k];
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
      h = h << 4 | uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    out.push_back(h);
    text.remove_prefix(17);
  }
  return true;
}

std::optional<Record> read(std::string_view text) {
  Record r;
  if (text.substr(0, recordlayout::kHead.size() + 2) == std::string(recordlayout::kHead) + std::to_string(recordlayout::kForm) + "\n") {
    text.remove_prefix(recordlayout::kHead.size() + 2);
  } else if (text.substr(0, recordlayout::kWaitingHead.size() + 2) ==
             std::string(recordlayout::kWaitingHead) + std::to_string(recordlayout::kWaitingForm) + "\n") {
    r.waiting = true;
    text.remove_prefix(recordlayout::kWaitingHead.size() + 2);
  } else {
    return std::nullopt;
  }
  if (!number(text, "made", r.made) || !number(text, "device", r.device) || !number(text, "inode", r.inode) ||
      !number(text, "size", r.size) || !number(text, "modified", r.modified) || !hashes(text, "blocks", r.blocks) ||
      r.size < 0)
    return std::nullopt;
  if (!number(text, "copy-size", r.copySize) || !hashes(text, "copy-blocks", r.copyBlocks) || r.copySize < 0)
    return std::nullopt;
  if (r.waiting && text.substr(0, 6) == "saved " && (!number(text, "saved", r.saved) || r.saved <= 0))
    return std::nullopt;
  const auto flag = [&](std::string_view word, bool& value) {
    if (!r.waiting || text.size() <= word.size() || text.substr(0, word.size()) != word || text[word.size()] != ' ')
      return true;
    int one = 0;
    if (!number(text, word, one) || one != 1) return false;
    value = true;
    return true;
  };
  if (!flag("ending", r.ending) || !flag("earlier-mark", r.earlierMark) || !flag("older", r.older) ||
      !flag("copied", r.copied) || !flag("moved", r.moved) || !flag("renamed", r.renamed))
    return std::nullopt;
  if (r.waiting && text.substr(0, 14) == "folder-device " &&
      (!number(text, "folder-device", r.folderDevice) || !number(text, "folder-inode", r.folderInode)))
    return std::nullopt;
  if (r.waiting && text.substr(0, 16) == "replaced-device ") {
    r.replaced = true;
    if (!number(text, "replaced-device", r.replacedDevice) || !number(text, "replaced-inode", r.replacedInode) ||
        !number(text, "replaced-written", r.replacedWritten) || !number(text, "replaced-born", r.replacedBorn))
      return std::nullopt;
  }
  if (text.substr(0, 5) != "path ") return std::nullopt;
  r.path = std::string(text.substr(5));
  if (r.path.empty() || r.path[0] != '/' || r.path.find('\0') != std::string::npos) return std::nullopt;
  return r;
}

bool same(const platform::SafetyCopy& c, const Record& r) {
  return (c.kind == platform::CopyKind::WaitingVersion) == r.waiting && c.made == r.made && c.started.device == r.device && c.started.inode == r.inode &&
         c.started.size == r.size && c.started.modified == r.modified && c.started.blocks == r.blocks &&
         c.copySize == r.copySize && c.copyBlocks == r.copyBlocks && c.saved == r.saved && c.ending == r.ending &&
         c.left.earlierMark == r.earlierMark && c.left.older == r.older && c.left.copied == r.copied && c.left.moved == r.moved && c.left.renamed == r.renamed && c.folder.device == r.folderDevice &&
         c.folder.inode == r.folderInode && c.left.replaced.has_value() == r.replaced &&
         (!r.replaced || (c.left.replaced->device == r.replacedDevice && c.left.replaced->inode == r.replacedInode &&
                          c.left.replaced->modifiedNs == r.replacedWritten && c.left.replaced->bornNs == r.replacedBorn)) &&
         c.document == r.path;
}

// Takes the next eight bytes (fewer at the end) as a number.
uint64_t take(const uint8_t*& data, size_t& size) {
  uint64_t v = 0;
  const size_t n = size < 8 ? size : 8;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<platform::SafetyCopy> copy = platform::parseSafetyCopyRecord(bytes);
  const std::optional<Record> want = read(bytes);
  check(copy.has_value() == want.has_value());
  if (copy) check(same(*copy, *want));

  // A record as the writer could make it, every field from the bytes.
  Record r;
  r.made = int64_t(take(data, size));
  r.device = take(data, size);
  r.inode = take(data, size);
  r.size = int64_t(take(data, size) >> 1);
  r.modified = int64_t(take(data, size));
  r.copySize = int64_t(take(data, size) >> 1);
  const uint64_t counts = take(data, size);
  r.waiting = counts >> 6 & 1;
  r.saved = r.waiting ? int64_t(counts >> 8 & 0xffffffff) : 0;
  r.ending = r.waiting && (counts >> 40 & 1);
  r.earlierMark = r.waiting && (counts >> 41 & 1);
  r.older = r.waiting && (counts >> 42 & 1);
  r.copied = r.waiting && (counts >> 43 & 1);
  r.moved = r.waiting && (counts >> 45 & 1);
  r.renamed = r.waiting && (counts >> 46 & 1);
  if (r.waiting && (counts >> 44 & 1)) {
    r.folderDevice = take(data, size);
    r.folderInode = take(data, size);
  }
  r.replaced = r.waiting && (counts >> 47 & 1);
  if (r.replaced) {
    r.replacedDevice = take(data, size);
    r.replacedInode = take(data, size);
    r.replacedWritten = int64_t(take(data, size));
    r.replacedBorn = int64_t(take(data, size));
  }
  const size_t blocks = size_t(counts % 8);
  for (size_t i = 0; i < blocks; ++i) r.blocks.push_back(take(data, size));
  const size_t copyBlocks = size_t(take(data, size) % 8);
  for (size_t i = 0; i < copyBlocks; ++i) r.copyBlocks.push_back(take(data, size));
  // The rest is the path, as a real one is: absolute, without a NUL.
  r.path = "/" + std::string(reinterpret_cast<const char*>(data), size);
  std::erase(r.path, '\0');
  platform::SafetyCopy made;
  made.kind = r.waiting ? platform::CopyKind::WaitingVersion : platform::CopyKind::UnfinishedSave;
  made.made = r.made;
  made.started.device = r.device;
  made.started.inode = r.inode;
  made.started.size = r.size;
  made.started.modified = r.modified;
  made.started.blocks = r.blocks;
  made.copySize = r.copySize;
  made.copyBlocks = r.copyBlocks;
  made.saved = r.saved;
  made.ending = r.ending;
  made.left = {r.earlierMark, r.older, r.copied, r.moved, r.renamed, std::nullopt};
  if (r.replaced) {
    platform::FileIdentity& id = made.left.replaced.emplace();
    id.device = r.replacedDevice;
    id.inode = r.replacedInode;
    id.modifiedNs = r.replacedWritten;
    id.bornNs = r.replacedBorn;
  }
  made.folder = {r.folderDevice, r.folderInode};
  made.document = r.path;
  const std::string written = platform::safetyCopyRecordText(made);
  check(written == write(r));
  const auto again = platform::parseSafetyCopyRecord(written);
  check(again.has_value() && same(*again, r));
  return 0;
}
