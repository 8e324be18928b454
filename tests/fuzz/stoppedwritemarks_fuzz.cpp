// The marks a write leaves on a file (platform/stopped_writes.h): a save's
// temporary's mark and the writing-over mark of a save in place, read by
// their one reader, against a reading of the marks' text done here by hand
// (marklayout below: change it there when a mark's form changes).  Any
// bytes are taken exactly when they are a whole mark of a form the program
// knows, and then give every field this reading gives; a mark taken is
// written again as it reads, and reads back the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invariants.h"
#include "platform/stopped_writes.h"

namespace {

using fuzzcheck::check;

// --- The marks' text --------------------------------------------------------
// A temporary's mark: "vazoduzaz-ave temporary <2, 3 or 4>", then lines
// "stage <made|written|synced>", "inode <decimal of 64 bits>", "born
// <decimal of 64 bits, a '-' allowed>"; from form 3
// "process <pid> <start> <boot>" (the start may hold spaces: the pid ends at
// the first, the boot starts after the last, and they are two), then, each
// where it stands, "mode <octal digits, at most 7777>" and "replaces" with
// four decimal numbers of 64 bits, one space apart; from form 4 "was" and
// 16 lowercase hex digits; "bytes" and 32 lowercase hex digits unless the
// stage is "made"; then "document " and the rest, whatever it holds.  The
// earliest form: "1/" or "2"/"3" and 16 hex digits then "/", then 64 hex
// digits, naming no document.
// The writing-over mark: "vazoduzaz-ave writing over 3", lines "started
// <decimal, at most 2^63-1>", "file <decimal> <decimal> <decimal, at most
// 2^63-1>", "was <32 hex>", "becomes <32 hex>", then "document " and at
// least one byte; it has no other form.  Every
// number as the program writes it: no sign but a '-', no zero in front but
// of a fixed width of hex digits; no value begins or ends with a blank.
namespace marklayout {
constexpr std::string_view kTemporary = "vazoduzaz-ave temporary ";
constexpr std::string_view kWritingOver = "vazoduzaz-ave writing over ";
}  // namespace marklayout

bool hex(std::string_view s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Digits of `base` (8, 10 or 16, lowercase), none but them, within 64 bits;
// in 8 and 10 no zero in front (16 comes in a fixed width).
std::optional<uint64_t> digitsOf(std::string_view s, unsigned base) {
  if (s.empty() || (base != 16 && s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned __int128 v = 0;
  for (char c : s) {
    unsigned d = c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10) : 99;
    if (d >= base) return std::nullopt;
    v = v * base + d;
    if (v > UINT64_MAX) return std::nullopt;
  }
  return uint64_t(v);
}

// The lines of `text`: a cursor that hands out "<word> <value>" lines.
struct Lines {
  std::string_view rest;
  std::optional<std::string_view> take(std::string_view word) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ')
      return std::nullopt;
    const std::string_view value = line.substr(word.size() + 1);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back()))) return std::nullopt;
    rest.remove_prefix(end + 1);
    return value;
  }
  bool next(std::string_view word) const {
    return rest.size() > word.size() && rest.substr(0, word.size()) == word && rest[word.size()] == ' ';
  }
};

struct Temporary {
  int form = 0;
  int stage = 0;
  std::string inode, born, pid, start, boot, hash, document;
  std::optional<uint64_t> mode, was;
  std::optional<std::vector<uint64_t>> replaces;
};

std::optional<Temporary> readTemporary(std::string_view text) {
  Temporary t;
  if (text.substr(0, marklayout::kTemporary.size()) != marklayout::kTemporary) {
    // The earliest form.
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos || !hex(text.substr(slash + 1), 64)) return std::nullopt;
    t.form = 1;
    if (slash == 1 && text[0] == '1') return t;
    if (slash != 17 || (text[0] != '2' && text[0] != '3') || !hex(text.substr(1, 16), 16)) return std::nullopt;
    t.stage = text[0] - '1';
    t.hash = std::string(text.substr(1, 16));
    return t;
  }
  text.remove_prefix(marklayout::kTemporary.size());
  if (text.size() < 2 || text[1] != '\n' || text[0] < '2' || text[0] > '4') return std::nullopt;
  t.form = text[0] - '0';
  Lines lines{text.substr(2)};
  const auto stage = lines.take("stage");
  const auto inode = stage ? lines.take("inode") : std::nullopt;
  const auto born = inode ? lines.take("born") : std::nullopt;
  if (!born) return std::nullopt;
  const char* stages[] = {"made", "written", "synced"};
  t.stage = -1;
  for (int i = 0; i < 3; ++i)
    if (*stage == stages[i]) t.stage = i;
  if (t.stage < 0 || !digitsOf(*inode, 10)) return std::nullopt;
  const bool negative = born->substr(0, 1) == "-";
  const auto bornAt = digitsOf(born->substr(negative ? 1 : 0), 10);
  if (!bornAt || *bornAt > uint64_t(INT64_MAX) + (negative ? 1 : 0) || (negative && *bornAt == 0)) return std::nullopt;
  t.inode = std::string(*inode);
  t.born = std::string(*born);
  if (t.form >= 3) {
    const auto process = lines.take("process");
    if (!process) return std::nullopt;
    const size_t first = process->find(' '), last = process->rfind(' ');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    t.pid = std::string(process->substr(0, first));
    t.start = std::string(process->substr(first + 1, last - first - 1));
    t.boot = std::string(process->substr(last + 1));
    if (lines.next("mode")) {
      const auto mode = lines.take("mode");
      t.mode = mode ? digitsOf(*mode, 8) : std::nullopt;
      if (!t.mode || *t.mode > 07777) return std::nullopt;
    }
    if (lines.next("replaces")) {
      const auto replaces = lines.take("replaces");
      if (!replaces) return std::nullopt;
      std::vector<uint64_t> numbers;
      size_t at = 0;
      for (int i = 0; i < 4; ++i) {
        const size_t space = replaces->find(' ', at);
        const bool last4 = i == 3;
        if (last4 != (space == std::string_view::npos)) return std::nullopt;
        const auto n = digitsOf(replaces->substr(at, last4 ? std::string_view::npos : space - at), 10);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
        at = space + 1;
      }
      t.replaces = numbers;
    }
    if (t.form >= 4 && lines.next("was")) {
      const auto was = lines.take("was");
      if (!was || !hex(*was, 16)) return std::nullopt;
      t.was = digitsOf(*was, 16);
    }
  }
  if (t.stage != 0) {
    const auto hash = lines.take("bytes");
    if (!hash || !hex(*hash, 32)) return std::nullopt;
    t.hash = std::string(*hash);
  }
  if (lines.rest.substr(0, 9) != "document ") return std::nullopt;
  t.document = std::string(lines.rest.substr(9));
  return t;
}

bool same(const platform::TemporaryMark& m, const Temporary& t) {
  bool ok = m.form == t.form && int(m.stage) == t.stage && m.inode == t.inode && m.born == t.born &&
            m.pid == t.pid && m.start == t.start && m.boot == t.boot && m.hash == t.hash && m.document == t.document &&
            m.was == t.was && m.mode.has_value() == t.mode.has_value() && (!t.mode || *m.mode == *t.mode) &&
            m.replaces.has_value() == t.replaces.has_value();
  if (ok && t.replaces)
    ok = m.replaces->device == (*t.replaces)[0] && m.replaces->inode == (*t.replaces)[1] &&
         uint64_t(m.replaces->modifiedNs) == (*t.replaces)[2] && uint64_t(m.replaces->bornNs) == (*t.replaces)[3];
  return ok;
}

struct WritingOver {
  uint64_t started = 0;
  uint64_t device = 0, inode = 0, born = 0;
  std::string was, becomes, document;
};

std::optional<WritingOver> readWritingOver(std::string_view text) {
  WritingOver w;
  if (text.substr(0, marklayout::kWritingOver.size()) != marklayout::kWritingOver) return std::nullopt;
  text.remove_prefix(marklayout::kWritingOver.size());
  if (text.size() < 2 || text[1] != '\n' || text[0] != '3') return std::nullopt;
  Lines lines{text.substr(2)};
  const auto started = lines.take("started");
  const auto when = started ? digitsOf(*started, 10) : std::nullopt;
  if (!when || *when > uint64_t(INT64_MAX)) return std::nullopt;
  w.started = *when;
  const auto file = lines.take("file");
  const size_t first = file ? file->find(' ') : std::string_view::npos;
  const size_t second = first == std::string_view::npos ? first : file->find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto device = digitsOf(file->substr(0, first), 10);
  const auto inode = digitsOf(file->substr(first + 1, second - first - 1), 10);
  const auto born = digitsOf(file->substr(second + 1), 10);
  if (!device || !inode || !born || *born > uint64_t(INT64_MAX)) return std::nullopt;
  w.device = *device;
  w.inode = *inode;
  w.born = *born;
  const auto was = lines.take("was");
  if (!was || !hex(*was, 32)) return std::nullopt;
  w.was = std::string(*was);
  const auto becomes = lines.take("becomes");
  if (!becomes || !hex(*becomes, 32)) return std::nullopt;
  w.becomes = std::string(*becomes);
  if (lines.rest.size() <= 9 || lines.rest.substr(0, 9) != "document ") return std::nullopt;
  w.document = std::string(lines.rest.substr(9));
  return w;
}

bool same(const platform::WritingOverMark& m, const WritingOver& w) {
  return uint64_t(m.started) == w.started && m.file.device == w.device && m.file.inode == w.inode &&
         uint64_t(m.file.bornNs) == w.born && m.was == w.was && m.becomes == w.becomes && m.document == w.document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const auto temporary = platform::temporaryMarkOf(bytes);
  const auto wantTemporary = readTemporary(bytes);
  check(temporary.has_value() == wantTemporary.has_value());
  if (temporary) {
    check(same(*temporary, *wantTemporary));
    // Written again in the current form (a mark of the earliest form names
    // no document, and is never written), it reads back as it was.
    if (!temporary->earliest()) {
      const auto again = platform::temporaryMarkOf(platform::temporaryMarkText(*temporary));
      check(again.has_value() || wantTemporary->form == 2);
      Temporary now = *wantTemporary;
      now.form = 4;
      if (wantTemporary->form == 2) {
        // The second form keeps no process: written as the current one, its
        // process line is blanks only, no line of the program's.
        check(!again);
      } else {
        check(again && same(*again, now));
      }
    }
  }

  const auto over = platform::writingOverMarkOf(bytes);
  const auto wantOver = readWritingOver(bytes);
  check(over.has_value() == wantOver.has_value());
  if (over) {
    check(same(*over, *wantOver));
    const auto again = platform::writingOverMarkOf(platform::writingOverMarkText(*over));
    check(again && same(*again, *wantOver));
  }
  return 0;
}
