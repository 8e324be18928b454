/*
 * Checks that a document survives being saved and reopened, and that opening refuses or repairs
 * damaged ones. The tests set the shared thedocfolderitem to a path in a private folder, then call
 * readdocfile or saveeverything. Refusals are judged by the result together with the beeps and
 * messages the fake dialogs collected, while repairs are judged by the fields of the record that
 * was read. The SafeFile tests exercise the platform layer directly, without a document: links,
 * permissions, read limits and status codes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "core_fixture.h"
#include "document/calendar.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "platform/safe_file.h"

using namespace CXM;
namespace fs = std::filesystem;

// Shared helpers for the document tests: sampleBytes builds a filled record as a string, which
// tests can save, cut short or alter byte by byte, and open points the program at a path and reads
// it.
class DocFile : public CoreTest {
 protected:
  // A new document with something in every kind of field.
  std::string sampleBytes() {
    // Starting from initadf gives the sample a valid version and fiscal year, so a test that
    // damages one thing is refused for that reason and no other.
    BigDataFork df;
    initadf(df);
    df.setcompname("Oak Street Bakery");
    df.setthetax1rate(0.05);
    for (int64_t i = 0; i < 1000; ++i) {  // a full last month: the record's last entry is used
      auto e = df.stuff(getstuffindex(12, i));
      e.settheday(31);
      e.setthetype(2);
      e.setthecomment("Slot " + std::to_string(i));
      e.settheaccount(70);
      e.settheamount(i - 123);
    }
    // A long note and a text in an expansion field put data outside the ledger too, so the
    // comparison of saved bytes covers more than entries.
    df.setnotes(11, std::string(4096, 'n'));
    df.setdf_expansion6("tail");
    // The month's totals, as its recomputation stores them.
    setfiguresfromentries(df);
    // The amounts are i - 123 for i from 0 to 999. The sum of i is 499500 and 123 is taken off
    // 1000 times, which gives 376500.
    EXPECT_EQ(df.currtotals(getctindex(12, 70)), 499500 - 123000);
    return df.StringValue();
  }
  // The path has to be set before the read, since readdocfile takes only the record to fill. The
  // result comes back as a word so that tables of cases can name the outcome they expect.
  std::string open(const std::string& path, BigDataFork& df) {
    thedocfolderitem = path;
    return readdocfile(df) ? "opened" : "refused";
  }
};

TEST_F(DocFile, WriteThenReadGivesTheSameBytes) {
  const std::string bytes = sampleBytes();
  // saveeverything takes no arguments: it writes the shared mydf to the path in thedocfolderitem,
  // so both are set first.
  mydf.setStringValue(bytes);
  thedocfolderitem = dir.file("Books.cx10");
  ASSERT_EQ(saveeverything(), CXM::Result::Done);
  EXPECT_EQ(fs::file_size(dir.file("Books.cx10")), 1600000u);
  EXPECT_EQ(fakes::TempDir::read(dir.file("Books.cx10")), bytes);

  BigDataFork back;
  EXPECT_EQ(open(dir.file("Books.cx10"), back), "opened");
  EXPECT_EQ(back.StringValue(), bytes);
  EXPECT_EQ(platform.dialogs.beeps, 0);
  // Nothing but the document is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(DocFile, BadFilesAreRefused) {
  const std::string good = sampleBytes();
  std::string v900 = good;
  // The version is stored low byte first, so 0x84 0x03 reads as 3 * 256 + 132 = 900. The two bytes
  // above are zero already, as they are for 1000.
  v900[0] = char(0x84), v900[1] = char(0x03);  // 900
  std::string v1234 = good;
  v1234[0] = char(0xD2), v1234[1] = char(0x04);  // 1234
  // Version 1000, fiscal years the calendar cannot date: far off, or a July
  // year whose first months fall in 1959.
  auto withyear = [&](int32_t startmonth0, int32_t year) {
    // Going through a record changes just the two fiscal fields and keeps the rest of the good
    // sample, its length included.
    BigDataFork df;
    df.setStringValue(good);
    df.setfiscalstartmonth(startmonth0);
    df.setfiscalyear(year);
    return df.StringValue();
  };
  // Bytes of no document behind a right version.
  std::mt19937 random(24);
  // The fixed seed gives the same bytes on each run. Copying the first four bytes from the good
  // sample gets the noise past the version check, so it is the fiscal year that must stop it.
  std::string noise(kDocFileSize, '\0');
  for (char& b : noise) b = char(random());
  noise.replace(0, 4, good.substr(0, 4));
  const std::string start = "The file \"f.cx10\" cannot be opened because ";
  const std::string undated = start + "it is damaged: its fiscal year does not lie within the years 1960 to 2100.";
  const std::string shortened = start + "it is damaged: it is shorter than a Vazoduzaz Ave document.";
  const struct {
    const char* name;
    std::string bytes;
    const char* result;
    int beeps;
    std::string message;
  } cases[] = {
      {"empty", "", "refused", 2, start + "it is empty."},
      {"short with version 1000", good.substr(0, 1599999), "refused", 2, shortened},
      {"only the version", good.substr(0, 4), "refused", 2, shortened},
      {"version 900", v900, "refused", 2,
       start + "it is a Vazoduzaz Ave v9 document. Convert it to a v10 document with the File "
               "menu first."},
      {"no known version", v1234, "refused", 2, start + "it is not a Vazoduzaz Ave document."},
      {"text", "706\n1\tRent\n", "refused", 2, start + "it is not a Vazoduzaz Ave document."},
      {"fiscal year 76785725", withyear(11, 76785725), "refused", 2, undated},
      {"July year 1960", withyear(6, 1960), "refused", 2, undated},
      {"January year 2101", withyear(0, 2101), "refused", 2, undated},
      {"noise with version 1000", noise, "refused", 2, undated},
      {"longer than a record", good + "extra bytes", "opened", 0, ""},
  };
  // The cases also pin the order of the checks. The "text" case is both short and of no known
  // version, and it must be reported as no document rather than as a shortened one, so the version
  // is judged before the length.
  for (const auto& c : cases) {
    // The fakes keep counting across the loop, so each case starts from no beeps and no messages.
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    BigDataFork df;
    EXPECT_EQ(open(dir.write("f.cx10", c.bytes), df), c.result) << c.name;
    EXPECT_EQ(platform.dialogs.beeps, c.beeps) << c.name;
    if (std::string(c.result) == "opened") {
      // Bytes behind the end of the record are dropped: the record read equals the sample without
      // "extra bytes".
      EXPECT_EQ(df.StringValue(), good) << c.name;
      EXPECT_TRUE(platform.dialogs.messages.empty()) << c.name;
    } else {
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{c.message}) << c.name;
    }
  }
}

// A refusal for the version comes after the bytes are in the record, so the version and company
// name of the refused document can still be read from it.
TEST_F(DocFile, AWrongVersionLeavesTheBytesRead) {
  std::string bytes = sampleBytes();
  bytes[0] = char(0x84), bytes[1] = char(0x03);
  BigDataFork df;
  EXPECT_EQ(open(dir.write("v9.cx9", bytes), df), "refused");
  EXPECT_EQ(df.dfversion(), 900);
  EXPECT_EQ(df.compname(), "Oak Street Bakery");
}

TEST_F(DocFile, MissingOrUnreadableFiles) {
  BigDataFork df;
  // With no path set the read fails with a beep but no message, which is why the list of messages
  // at the end starts with the missing file.
  thedocfolderitem.reset();
  EXPECT_FALSE(readdocfile(df));
  EXPECT_EQ(platform.dialogs.beeps, 1);

  EXPECT_EQ(open(dir.file("no-such-file.cx10"), df), "refused");
  EXPECT_EQ(platform.dialogs.beeps, 2);

  // Neither a folder, nor a pipe (which would wait for a writer for ever),
  // nor a file the user may not read is opened; each says why.
  fs::create_directory(dir.file("folder.cx10"));
  ASSERT_EQ(::mkfifo(dir.file("pipe.cx10").c_str(), 0600), 0);
  const std::string locked = dir.write("private.cx10", "x");
  fs::permissions(locked, fs::perms::none);
  // The superuser can read a file whatever its permission bits say, so under root the private file
  // is skipped and its message, kept last in the list for this, is taken off.
  const bool root = ::geteuid() == 0;
  for (const char* name : {"folder.cx10", "pipe.cx10", "private.cx10"}) {
    if (root && std::string(name) == "private.cx10") continue;
    EXPECT_EQ(open(dir.file(name), df), "refused") << name;
  }
  // Still 2: the folder, the pipe and the private file each add a message but no beep.
  EXPECT_EQ(platform.dialogs.beeps, 2);
  std::vector<std::string> told = {
      "The file \"no-such-file.cx10\" cannot be opened because it does not exist.",
      "The file \"folder.cx10\" cannot be opened because it is a folder.",
      "The file \"pipe.cx10\" cannot be opened because it is not a regular file.",
      "The file \"private.cx10\" cannot be opened because you do not have permission to read it."};
  if (root) told.pop_back();
  EXPECT_EQ(platform.dialogs.messages, told);
}

TEST_F(DocFile, DamagedCountsAreRepairedOnOpen) {
  BigDataFork df;
  initadf(df);
  // Each value lies outside its range. Counts move to the nearer limit, so 101 becomes 100 and -3
  // becomes 0, while a bad month or colour choice falls back to 0: month 13 does not become 12.
  // The lock is a valid value, yet it is cleared on opening.
  df.setnumoldentries(101);
  df.setnumoldpaymenttypes(-3);
  df.setnuminvoices(51);
  df.setnumchecks(1 << 30);
  df.setlastsavedmonth(13);
  df.setinvoicebackcolorchoice(7);
  df.setdoclocked(true);
  const std::string path = dir.write("damaged.cx10", df.StringValue());

  BigDataFork back;
  ASSERT_EQ(open(path, back), "opened");
  EXPECT_EQ(back.numoldentries(), 100);
  EXPECT_EQ(back.numoldpaymenttypes(), 0);
  EXPECT_EQ(back.numinvoices(), 50);
  EXPECT_EQ(back.numchecks(), 50);
  EXPECT_EQ(back.lastsavedmonth(), 0);
  EXPECT_EQ(back.invoicebackcolorchoice(), 0);
  EXPECT_FALSE(back.doclocked());

  // Values in range are left alone.
  df.setnumoldentries(100);
  // These sit exactly on the limits, where a wrong comparison would change them. The other fields
  // of df still hold their damaged values, so only the four set here are checked.
  df.setnumchecks(0);
  df.setlastsavedmonth(12);
  df.setfiscalstartmonth(11);
  ASSERT_EQ(open(dir.write("fine.cx10", df.StringValue()), back), "opened");
  EXPECT_EQ(back.numoldentries(), 100);
  EXPECT_EQ(back.numchecks(), 0);
  EXPECT_EQ(back.lastsavedmonth(), 12);
  EXPECT_EQ(back.fiscalstartmonth(), 11);
}

TEST(SafeFile, KeepsPermissionsAndFollowsLinks) {
  fakes::TempDir dir;
  const std::string real = dir.write("real.cx10", "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir.file("link.cx10"));
  // Writing through the link must change the file it points to. Replacing the link itself would
  // leave the old text in the real file.
  ASSERT_EQ(platform::writeFileSafely(dir.file("link.cx10"), "new"), platform::WriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(dir.file("link.cx10")));
  EXPECT_EQ(fakes::TempDir::read(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A new file gets the permissions any new file gets.
  const mode_t mask = ::umask(022);
  // The mask is fixed to 022 around this call so that the expected bits do not depend on the
  // user's setting: 0666 without 022 is 0644.
  ASSERT_EQ(platform::writeFileSafely(dir.file("new.txt"), "text"), platform::WriteStatus::Ok);
  ::umask(mask);
  EXPECT_EQ(fs::status(dir.file("new.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  // A folder as the target and an empty path both fail, but with different statuses that callers
  // can tell apart.
  EXPECT_EQ(platform::writeFileSafely(dir.path().string(), "x"), platform::WriteStatus::Failed);
  EXPECT_EQ(platform::writeFileSafely("", "x"), platform::WriteStatus::CannotCreate);
}

TEST(SafeFile, ReadsUpToALimit) {
  fakes::TempDir dir;
  const std::string p = dir.write("f", "0123456789");
  auto r = platform::readFileUpTo(p, 4);
  EXPECT_EQ(r.status, platform::ReadStatus::Ok);
  EXPECT_EQ(r.data, "0123");
  EXPECT_TRUE(r.truncated);
  // A limit equal to the file's length is not a truncation; only bytes left unread, as with the
  // limit of 4 above, set the flag.
  r = platform::readFileUpTo(p, 10);
  EXPECT_EQ(r.data, "0123456789");
  EXPECT_FALSE(r.truncated);
  EXPECT_EQ(platform::readFileUpTo(dir.file("none"), 4).status, platform::ReadStatus::Missing);
  EXPECT_EQ(platform::readFileUpTo(dir.path().string(), 4).status, platform::ReadStatus::Folder);
  EXPECT_EQ(platform::fileNameOf("/a/b/Books-2021.cx10"), "Books-2021.cx10");
}

// A used entry after an empty slot (a damaged file) would show as a ghost
// row and be overwritten by the next new entry; every reader closes it up.
TEST_F(DocFile, MonthsWithGapsAreClosedUpOnRead) {
  BigDataFork df;
  initadf(df);
  // Fills one slot as a used entry. The nonzero type is what marks it as used; the comment lets
  // the test follow the entry to its new slot.
  auto put = [&](int64_t month, int64_t slot, const char* comment) {
    auto e = df.stuff(getstuffindex(month, slot));
    e.settheday(3);
    e.setthetype(1);
    e.settheaccount(5);
    e.setthecomment(comment);
  };
  // Slots 0, 2 and 999 must end up as 0, 1 and 2 in the same order, which covers a small gap as
  // well as the last slot of a month.
  put(1, 0, "a");
  put(1, 2, "b");
  put(1, 999, "c");
  put(7, 500, "only");
  put(12, 0, "x");
  put(12, 1, "y");
  // A slot whose type says empty holds nothing that counts, whatever else it holds.
  df.stuff(getstuffindex(3, 0)).settheday(9);
  // Read into mydf because numentriesinperiod takes only a month and counts in the shared
  // document.
  ASSERT_EQ(open(dir.write("gaps.cx10", df.StringValue()), mydf), "opened");

  const struct {
    int64_t month;
    std::vector<std::string> comments;  // slots 0..n-1, then empty
  } expected[] = {{1, {"a", "b", "c"}}, {7, {"only"}}, {12, {"x", "y"}}, {3, {}}};
  for (const auto& m : expected) {
    SCOPED_TRACE(m.month);
    EXPECT_EQ(numentriesinperiod(m.month), int64_t(m.comments.size()));
    for (size_t i = 0; i < m.comments.size(); ++i)
      EXPECT_EQ(mydf.stuff(getstuffindex(m.month, int64_t(i))).thecomment(), m.comments[i]);
    // No used slot after an empty one.
    bool empty = false;
    // Once an empty slot has been seen, no later one may be used. The walk covers all 1000 slots,
    // so an entry left behind far down the month is found too.
    for (int64_t i = 0; i < 1000; ++i) {
      const bool used = mydf.stuff(getstuffindex(m.month, i)).thetype() != 0;
      EXPECT_FALSE(empty && used) << i;
      empty = empty || !used;
    }
  }
  // The slots moved away from are empty through and through.
  EXPECT_TRUE(mydf.stuff(getstuffindex(1, 999)).thecomment().empty());
  // The entry moved to slot 0 had day 3, so a day of 0 here shows that the old slot was emptied
  // and not merely copied from.
  EXPECT_EQ(mydf.stuff(getstuffindex(7, 500)).theday(), 0);
  // Entries already in place are not touched.
  EXPECT_EQ(mydf.stuff(getstuffindex(12, 1)).thecomment(), "y");
}
