// The lines of the program's records of a write in progress: what the
// program writes reads back, and a line written otherwise in any way (a
// blank more after its word, a number in capitals, with a zero in front or
// a sign) is no record of the program's.
#include <gtest/gtest.h>

#include <string>

#include "platform/stopped_writes.h"

namespace {

// `text` with its first `from` made `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  // A search text that isn't there fails the test but doesn't end it, so the text goes back
  // unchanged: replace() at npos would throw. The unchanged record then reads as valid, and the
  // caller's refusal check fails too.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(RecordLines, ReadOnlyWhatTheProgramWrites) {
  platform::TemporaryMark mark;
  mark.stage = platform::TemporaryStage::Synced;
  mark.inode = "1234";
  mark.born = "1765000000123456789";
  mark.pid = "4242";
  mark.start = "1234567";
  mark.boot = "5d1f0c2e-8a61-4b0e-9f3c-2a7d6e4b1c90";
  mark.mode = 0644;
  platform::FileIdentity replaced{2049, 5678};
  replaced.modifiedNs = 1765000000123456789;
  mark.replaces = replaced;
  // The zeros in front matter: the value is written in full as 00ab0123456789cd, sixteen digits,
  // which the rows on capitals and on a missing digit edit below.
  mark.was = 0x00ab0123456789cdULL;
  mark.hash = "0123456789abcdef0123456789abcdef";
  // The path ends in a blank on purpose, so a reader that trims its line's end would give back
  // another path.
  mark.document = "/home/ann/Books 2021.cx10 ";
  const std::string temporary = platform::temporaryMarkText(mark);
  const auto read = platform::temporaryMarkOf(temporary);
  // Asserted, not expected: read is dereferenced next, and the refusals below prove something only
  // if the unedited text is accepted.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->mode, mark.mode);
  EXPECT_EQ(read->was, mark.was);
  EXPECT_EQ(read->document, mark.document) << "the last word's rest is the path, blanks and all";

  platform::WritingOverMark over;
  over.started = 1765000000;
  over.file = platform::FileIdentity{2049, 5678};
  over.was = std::string(32, 'a');
  over.becomes = std::string(32, '0');
  over.document = "/home/ann/Books.cx10";
  const std::string writingOver = platform::writingOverMarkText(over);
  ASSERT_TRUE(platform::writingOverMarkOf(writingOver));

  // Each row makes one edit to a text just read back, so a refusal comes from that edit alone.
  // Only the first match is changed; a newline in front of the word ties it to the start of a
  // line. The last row's number is 2 to the 64th, one more than 64 unsigned bits hold.
  const struct {
    const char* what;
    // Picks both the record to edit and its reader: true for the temporary's mark, false for the
    // writing-over mark.
    bool temporaryMark;
    std::string from, to;
  } refused[] = {
      {"two blanks after the word", true, "\ninode ", "\ninode  "},
      {"a tab after the word's blank", true, "\nborn ", "\nborn \t"},
      {"a blank at the value's end", true, "1c90\n", "1c90 \n"},
      {"a blank at a number's end", false, "started 1765000000\n", "started 1765000000 \n"},
      {"a carriage return at the line's end", true, "mode 644\n", "mode 644\r\n"},
      {"hexadecimal in capitals", true, "was 00ab0123456789cd", "was 00AB0123456789CD"},
      {"hexadecimal one digit short", true, "was 00ab0123456789cd", "was 0ab0123456789cd"},
      {"a leading zero", true, "\ninode 1234", "\ninode 01234"},
      {"a leading zero in octal", true, "mode 644", "mode 0644"},
      {"a plus sign", false, "started 1765000000", "started +1765000000"},
      {"a negative number", false, "started 1765000000", "started -1765000000"},
      {"a number with a zero in front", false, "file 2049 ", "file 02049 "},
      {"a word for a number", true, "\ninode 1234", "\ninode l234"},
      {"a number past its type", true, "replaces 2049", "replaces 18446744073709551616"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    if (c.temporaryMark) EXPECT_FALSE(platform::temporaryMarkOf(edited(temporary, c.from, c.to)));
    else EXPECT_FALSE(platform::writingOverMarkOf(edited(writingOver, c.from, c.to)));
  }
}

}  // namespace
