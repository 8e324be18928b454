/*
 * Runs the converters for version 8 and version 9 documents from the open dialog to the written
 * file and checks messages, beeps, dialogs and bytes. A test builds an old record with oldDoc,
 * stores it with put in the fixture's folder, queues paths in platform.files.answers and calls a
 * converter, which takes the first answer for the open dialog and the following ones for the save
 * dialog. An empty queue stands for a cancelled dialog. The fakes and the CXM globals keep their
 * contents between calls inside one test, so the loops clear what they are about to check.
 */
#include <gtest/gtest.h>

#include "document/file_messages.h"

#include <cerrno>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "convert/convert.h"
#include "document/monthsums.h"
#include "platform/safe_file.h"
#include "support/module_fixture.h"
#include "support/raw_text.h"

using namespace vz;
namespace fs = std::filesystem;

namespace {

// Shown when the version or the length of the file rules out a version 8 record. A version 8
// record that holds an impossible value gets a longer message, which names the file.
const char* const kRead8Error =
    "Error reading old Vazoduzaz Ave v8 document. Conversion halted. No files have been modified or created.";
const char* const kSuccess =
    "Conversion Successful. Your updated and newly named Vazoduzaz Ave v10 document is now ready for use.";
const char* const kHalted = "User halted conversion. No changes were made, no files have been modified.";

// Binary mode keeps line-end bytes as they are on disk. A file that cannot be opened yields an
// empty string, so a missing output shows up as a failed size or content check.
std::string readfile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Convert89 : public fixtures::ModuleTest {
 protected:
  Convert89() : ModuleTest(Start::StateOnly) {}
  // The injected write failure is set through a free function and not through the fixture, so it
  // is lifted after each test. This holds even when an ASSERT leaves WriteFailures early.
  void TearDown() override { platform::testing::failSafeWritesAt(platform::testing::FailAt::None); }

  // An old document whose every byte is set, so that any stray change shows;
  // no byte is a control byte, so its texts are as a writer leaves them.
  std::string oldDoc(int32_t version, int32_t fiscalyear = 2021) {
    // The record is over 1.5 million bytes long, so it lives on the heap. In the fill below, i %
    // 223 runs from 0 to 222: 94 gives 0x7E, 95 gives 0x80 because the comparison adds 1, and 222
    // gives 0xFF. That skips 0x7F, the one control character above the blanks.
    auto d = std::make_unique<BigDataFork>();
    // No byte is 0 or a control character, so every text is full and one line.
    for (size_t i = 0; i < BigDataFork::kSize; ++i) d->wbytes()[i] = uint8_t(0x20 + i % 223 + (i % 223 >= 0x5F));
    // Entries, remembered entries, distances, rates and saved checks hold
    // what a writer could have put there (a value none writes refuses the
    // document); the rest stays set.
    for (int64_t i = 0; i < 12000; ++i) {
      // The reference writes straight into the record. Type 0 marks an empty slot, so types 1 and
      // 2 keep these slots in use; days run from 1 to 31, accounts from 0 to 107 and amounts from
      // -500 to 499.
      ONEENTRYRef e = d->stuff(i);
      e.settheday(1 + i % 31);
      e.setthetype(1 + i % 2);
      e.settheaccount(i % 108);
      e.setthecheckmark(i % 3 == 0);
      e.settheamount(i % 1000 - 500);
      e.setthetax1amount(i % 70);
      e.setthetax2amount(i % 90);
    }
    for (int64_t d0 = 0; d0 < 372; ++d0) {
      d->mileage(d0).setmiles_business(d0);
      d->mileage(d0).setmiles_charitable(d0 % 50);
      d->mileage(d0).setmiles_medical(9999);
    }
    // Amounts run from -50000 to 49000 and the second tax from 0 down to -99, so negative values
    // must pass the converter's checks as well.
    for (int64_t i = 0; i < 100; ++i) {
      d->oldentries(i).settheamount(i * 1000 - 50000);
      d->oldentries(i).setthetax1amount(i);
      d->oldentries(i).setthetax2amount(-i);
    }
    // Tax rates are fractions: 0.05 is five percent and 1.0 is accepted here, while the version 7
    // tests see a stored 7 refused.
    d->setthetax1rate(0.05);
    d->setthetax2rate(1.0);
    for (int64_t m = 0; m < 12; ++m) {
      d->setmileagebusinessrate(m, 0.5 + m);
      d->setmileagecharitablerate(m, 0.14);
      d->setmileagemedicalrate(m, 60.0);
    }
    d->setmileageunits(1);
    for (int64_t c = 0; c < 50; ++c) d->checks(c).setprintaddresslines(c % 2);
    // Set after the byte fill, which also covers the four version bytes at the start of the
    // record.
    d->setdfversion(version);
    d->setfiscalyear(fiscalyear);
    // The month counts from 0, so 3 is April. With fiscal year 2021, month 1 is April 2020 and
    // month 2 is May 2020, which the test of the day 32 relies on.
    d->setfiscalstartmonth(3);
    // These counts stay within their lists. A count outside its list would be mended, and a
    // message about it would come before the success message.
    d->setnumoldentries(7);
    d->setnumoldpaymenttypes(21);
    d->setnuminvoices(2);
    d->setnumchecks(1);
    d->setlastsavedmonth(5);
    d->setinvoicebackcolorchoice(1);
    // Conversion clears a set lock byte, so a locked document would differ from its converted copy
    // in one more place than the tests allow.
    d->setdoclocked(false);
    // Boolean bytes of 0 or 1, colours of 24 bits, budgets, the backup and
    // the stored figures as the program keeps them (the repair sets any other
    // value right).
    for (size_t at : {8, 31, 32, 17972, 17973, 17974, 17975, 17976, 1218497}) d->wbytes()[at] = at % 2;
    // Numbers are stored with the low byte first, so offset 3 of each four-byte value is its top
    // byte. Clearing it leaves 24 bits. The loop covers eleven values, from 1218577 to 1218617.
    for (size_t at = 1218577; at <= 1218617; at += 4) d->wbytes()[at + 3] = 0;
    d->wbytes()[1218489 + 3] = 0;
    for (int64_t m = 0; m < 12; ++m) d->setmonthcolors(m, d->monthcolors(m) & 0xFFFFFF);
    for (int64_t a = 0; a < 108; ++a) d->setthebudget(a, a * 12345);
    d->setbackupcount(3);
    d->setlastbackupjday(22000);
    // Comes after the entries are set, since the stored figures are worked out from them. Left
    // with the fill pattern, the figures would be set right during conversion and the byte
    // comparisons would fail.
    CXM::setfiguresfromentries(*d);
    return d->StringValue();
  }
  // Replaces a file of the same name, which lets the loops reuse one. The temporary stream is
  // closed at the end of its statement, so the bytes are on disk before the path is returned.
  std::string put(const std::string& name, const std::string& bytes) {
    fs::path p = folder / name;
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return p.string();
  }

  // Can be initialised from dir because base class members are constructed first.
  fs::path folder = dir.path();
};

}  // namespace

// Both converters must give the same result apart from the titles and extensions of their dialogs.
// Comparing whole files is possible because oldDoc holds nothing that the converter would mend.
TEST_F(Convert89, WritesTheOldRecordAsVersion10UnderTheNewName) {
  struct Case {
    int32_t version;
    void (*convert)();
    const char* openTitle;
    const char* extension;
  };
  const Case cases[] = {
      {800, CXM::convertZOR8DocToZOR10, "Select the Vazoduzaz Ave v8 document to convert...", ".cx8"},
      {900, CXM::convertZOR9DocToZOR10, "Select the Vazoduzaz Ave v9 document to convert...", ".cx9"},
  };
  for (const Case& c : cases) {
    const std::string old = oldDoc(c.version);
    const std::string oldPath = put("old" + std::string(c.extension), old);
    // The version goes into the new name because both rounds share one folder. Otherwise the
    // second round would write over the first one's output.
    const std::string newPath = (folder / ("new" + std::to_string(c.version) + ".cx10")).string();
    platform.files.answers = {oldPath, newPath};
    platform.dialogs.messages.clear();
    platform.files.opens.clear();
    platform.files.saves.clear();

    c.convert();

    // Checked with ASSERT because the next lines index into the list, which would be undefined if
    // no dialog had been shown.
    ASSERT_EQ(platform.files.opens.size(), 1u);
    EXPECT_EQ(platform.files.opens[0].title, c.openTitle);
    ASSERT_EQ(platform.files.opens[0].filter.size(), 1u);
    EXPECT_EQ(platform.files.opens[0].filter[0].extension, c.extension);
    ASSERT_EQ(platform.files.saves.size(), 1u);
    EXPECT_EQ(platform.files.saves[0].title, "Save the newly converted Vazoduzaz Ave v10 document as...");
    EXPECT_EQ(platform.files.saves[0].prompt,
              "(Hint: Include a shortened company name, and the tax year in the filename.)");
    // The year at the end is the fiscal year of the old document, 2021 by default in oldDoc.
    EXPECT_EQ(platform.files.saves[0].suggestedName, "YourCompany-Books-CX10-2021");
    EXPECT_EQ(platform.files.saves[0].filter[0].extension, ".cx10");
    EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
    EXPECT_EQ(platform.dialogs.beeps, 0);
    // The path of the new file stays in the global after a success, although docflag is still 0,
    // meaning that no document is open.
    EXPECT_EQ(CXM::thedocfolderitem, newPath);
    EXPECT_EQ(CXM::docflag, 0);
    EXPECT_EQ(readfile(oldPath), old) << "the old document is only read";

    // Only bytes 0..3 (1000) and the 108 percentages (100.0) differ.
    const std::string written = readfile(newPath);
    ASSERT_EQ(written.size(), old.size());
    // 1000 is 0x3E8, stored as E8 03 00 00. The explicit length is needed because the literal
    // contains zero bytes, at which a plain string constructor would stop.
    EXPECT_EQ(written.substr(0, 4), std::string("\xE8\x03\x00\x00", 4));
    // The eight bytes are the double 100.0 with the low byte first; 108 of them make the 864 bytes
    // compared at offset 1513312.
    std::string hundreds;
    for (int a = 0; a < 108; ++a) hundreds += std::string("\x00\x00\x00\x00\x00\x00\x59\x40", 8);
    EXPECT_EQ(written.substr(1513312, 864), hundreds);
    // Together with the next check this covers the record outside the two changed ranges: bytes 4
    // to 1513311, then from 1514176 to the end.
    EXPECT_EQ(written.substr(4, 1513312 - 4), old.substr(4, 1513312 - 4));
    EXPECT_EQ(written.substr(1513312 + 864), old.substr(1513312 + 864));
  }
}

// Texts another program left with line breaks and control bytes take the
// rule every text now stored takes; nothing else changes.
TEST_F(Convert89, TextsAreStoredOnOneLineWithoutControlBytes) {
  // One row writes the same field twice, with old into the source record and with converted into
  // the expected one.
  struct Text {
    std::function<void(BigDataFork&, std::string_view)> put;
    std::string old, converted;
  };
  using fixtures::puttextasitstands;
  // The last number passed is the element index: 4096, 11 writes what is read back as notes(11).
  // CR LF becomes one blank, as do tab, VT, FF and the bytes 0x1C to 0x1E, while 0x01, 0x05, 0x1B
  // and 0x7F vanish. A break at the end leaves a trailing blank, as in "Visa ". The literal around
  // "cash" is split because the hex escape would otherwise take in the letters c and a. Several
  // rows use the last slot of a list.
  const Text texts[] = {
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d, kDocumentLayout, "compname", t); },
       "Acme\tTools\x01", "Acme Tools"},
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d, kDocumentLayout, "acctnames", t, 21, 16); },
       "Rent\r\nand rates", "Rent and rates"},
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d.stuff(3), kEntryLayout, "thecomment", t); },
       "Paid\vin\x1c" "cash\x7f\x1b", "Paid in cash"},
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d.stuff(11999), kEntryLayout, "checknum", t); },
       "\x05Visa\n", "Visa "},
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d.oldentries(0), kEntryLayout, "thecomment", t); },
       "Lunch\fout", "Lunch out"},
      {[](BigDataFork& d, std::string_view t) {
         puttextasitstands(d.invoices(49), kInvoiceLayout, "line", t, 79, 12);
       },
       "Line\nbreak\x1e", "Line break "},
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d.checks(0), kCheckLayout, "payeeline", t); },
       "Pay\rto\x1d", "Pay to "},
      {[](BigDataFork& d, std::string_view t) {
         puttextasitstands(d.mileage(371), kMileageLayout, "destination", t);
       },
       "Office\tHome", "Office Home"},
      // A note keeps its lines, each break as CR.
      {[](BigDataFork& d, std::string_view t) { puttextasitstands(d, kDocumentLayout, "notes", t, 4096, 11); },
       "one\r\ntwo\nthree\x01\tfour\x0b", "one\rtwo\rthree four\r"},
  };
  auto d = std::make_unique<BigDataFork>();
  d->setStringValue(oldDoc(800));
  // Copied before the texts go in, so the two records differ only by what the rows write.
  auto expected = std::make_unique<BigDataFork>(*d);
  for (const Text& t : texts) {
    t.put(*d, t.old);
    t.put(*expected, t.converted);
  }
  // Applies the version and the percentages to the expected record, the only other changes a
  // conversion may make to this document.
  CXM::makeversion10(*expected);
  const std::string newPath = (folder / "new.cx10").string();
  platform.files.answers = {put("old.cx8", d->StringValue()), newPath};
  // The message accounts for the nine rows as follows: the company name is mentioned by itself,
  // seven one-line texts are counted, and the note falls under the separate phrase about control
  // characters.
  CXM::convertZOR8DocToZOR10();
  // Said once, naming the old file, as opening a document says its mends.
  EXPECT_EQ(platform.dialogs.messages,
            (std::vector<std::string>{
                CXM::mendedmessage("old.cx8", {"line breaks or other control characters in the company name and "
                                               "in 7 more texts (now blanks)",
                                               "control characters in a month's note or another text"}),
                kSuccess}));
  EXPECT_EQ(platform.dialogs.beeps, 0);
  auto written = std::make_unique<BigDataFork>();
  written->setStringValue(readfile(newPath));
  EXPECT_EQ(written->compname(), "Acme Tools");
  EXPECT_EQ(written->notes(11), "one\rtwo\rthree four\r");
  EXPECT_TRUE(*written == *expected) << "only the texts, the version and the percentages change";
}

// The file is named old.cx8 in each case, so its content decides and not its extension. Refusal
// comes before the save dialog, which is why the queued second answer stays unused.
TEST_F(Convert89, RefusedFilesWriteNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    int beeps;
  };
  // The version 8 converter takes neither a version 9 nor a current record. The last row is a
  // proper version 8 record cut to 1,599,999 bytes.
  const Case cases[] = {
      {"version 9", oldDoc(900), 2},
      {"current document", oldDoc(1000), 2},
      {"short", oldDoc(800).substr(0, 1599999), 2},
  };
  for (const Case& c : cases) {
    platform.files.answers = {put("old.cx8", c.bytes), (folder / "new.cx10").string()};
    platform.files.saves.clear();
    platform.dialogs.messages.clear();
    platform.dialogs.beeps = 0;
    CXM::convertZOR8DocToZOR10();
    EXPECT_EQ(platform.dialogs.beeps, c.beeps) << c.what;
    EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kRead8Error}) << c.what;
    EXPECT_TRUE(platform.files.saves.empty()) << c.what;
    EXPECT_FALSE(fs::exists(folder / "new.cx10")) << c.what;
  }
}

// A fiscal year the calendar cannot date comes from a damaged file: refused
// like a damaged current document, naming the file, and nothing written.
// The old documents here start in April, so their first months fall in the
// calendar year before.
TEST_F(Convert89, AnUndatableFiscalYearIsRefusedNamingTheFile) {
  // The rows sit on both sides of the limits. With an April start, 1960 would begin in April 1959
  // and is refused, while 1961 begins in April 1960 and passes; 2100 passes and 2101 does not.
  const struct {
    int32_t version;
    void (*convert)();
    int32_t fiscalyear;
    bool refused;
  } cases[] = {
      {800, CXM::convertZOR8DocToZOR10, 76785725, true},
      {900, CXM::convertZOR9DocToZOR10, -1827671403, true},
      {900, CXM::convertZOR9DocToZOR10, 1960, true},
      {800, CXM::convertZOR8DocToZOR10, 2101, true},
      {800, CXM::convertZOR8DocToZOR10, 1961, false},
      {900, CXM::convertZOR9DocToZOR10, 2100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.fiscalyear));
    // Removes the output of an earlier round, so that finding the file afterwards proves that this
    // round wrote it.
    fs::remove(folder / "new.cx10");
    platform.files.answers = {put("Old Books.cx9", oldDoc(c.version, c.fiscalyear)), (folder / "new.cx10").string()};
    platform.files.saves.clear();
    platform.dialogs.messages.clear();
    platform.dialogs.beeps = 0;
    c.convert();
    if (c.refused) {
      EXPECT_EQ(platform.dialogs.messages,
                std::vector<std::string>{
                    "The file \"Old Books.cx9\" cannot be opened because it is damaged: its fiscal year "
                    "does not lie within the years 1960 to 2100. Conversion halted. No files have been "
                    "modified or created."});
      EXPECT_EQ(platform.dialogs.beeps, 2);
      EXPECT_TRUE(platform.files.saves.empty());
      EXPECT_FALSE(fs::exists(folder / "new.cx10"));
    } else {
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
      EXPECT_TRUE(fs::exists(folder / "new.cx10"));
    }
  }
}

// A value that no version writes refuses the old document the same way.
TEST_F(Convert89, AValueNoVersionWritesIsRefusedNamingTheFile) {
  // getstuffindex takes the month from 1 and the slot from 0, so (2, 7) is entry 8 of the second
  // fiscal month, May 2020. The first month is judged too: 1000 is no month.
  const struct {
    void (*convert)();
    int32_t version;
    void (*damage)(BigDataFork&);
    const char* why;
  } cases[] = {
      {CXM::convertZOR8DocToZOR10, 800, [](BigDataFork& d) { d.stuff(CXM::getstuffindex(2, 7)).settheday(32); },
       "entry 8 of May 2020 has the day 32"},
      {CXM::convertZOR9DocToZOR10, 900, [](BigDataFork& d) { d.setfiscalstartmonth(1000); },
       "the first month of its fiscal year is stored as 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto d = std::make_unique<BigDataFork>();
    // Starting from an acceptable document leaves the damaged field as the one reason to refuse
    // it.
    d->setStringValue(oldDoc(c.version));
    c.damage(*d);
    platform.files.answers = {put("Old Books.cx9", d->StringValue()), (folder / "new.cx10").string()};
    platform.dialogs.messages.clear();
    platform.dialogs.beeps = 0;
    c.convert();
    EXPECT_EQ(platform.dialogs.messages,
              std::vector<std::string>{std::string("The file \"Old Books.cx9\" cannot be opened because it is "
                                                   "damaged: ") +
                                       c.why +
                                       ", a value Vazoduzaz Ave never writes. Conversion halted. No files "
                                       "have been modified or created."});
    EXPECT_EQ(platform.dialogs.beeps, 2);
    // The list is not cleared between rounds, so it must still be empty after both.
    EXPECT_TRUE(platform.files.saves.empty());
    EXPECT_FALSE(fs::exists(folder / "new.cx10"));
  }
}

// Bytes after the record are neither a reason to refuse the file nor copied: the ten extra ones
// are gone from the output, which has the length of the record alone.
TEST_F(Convert89, ALongerFileIsConvertedFromItsRecord) {
  const std::string old = oldDoc(900);
  platform.files.answers = {put("old.cx9", old + "tail bytes"), (folder / "new.cx10").string()};
  CXM::convertZOR9DocToZOR10();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
  const std::string written = readfile((folder / "new.cx10").string());
  ASSERT_EQ(written.size(), old.size());
  EXPECT_EQ(written.substr(4, 1000), old.substr(4, 1000));
}

TEST_F(Convert89, CancellingEitherDialogWritesNothing) {
  // A path left from earlier makes the check below meaningful: the converter must clear it even
  // when the open dialog is cancelled.
  CXM::thedocfolderitem = "/somewhere/else.cx10";
  CXM::convertZOR8DocToZOR10();  // open dialog cancelled
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_FALSE(CXM::thedocfolderitem.has_value());

  platform.files.answers = {put("old.cx8", oldDoc(800))};  // then the save dialog is cancelled
  CXM::convertZOR8DocToZOR10();
  // Cancelling the open dialog is silent, but cancelling the save dialog is confirmed with a
  // message, because a document had already been read.
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kHalted});
  EXPECT_FALSE(CXM::thedocfolderitem.has_value());
  EXPECT_EQ(CXM::mydf.dfversion(), 1000) << "converted in memory, written nowhere";
  // The one file in the folder is old.cx8, so no partial or temporary file was left behind either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(Convert89, TheOldFileIsNeverTheTarget) {
  const std::string old = oldDoc(800);
  const std::string oldPath = put("old.cx8", old);
  // The link has another name but leads to the old file. Comparing path strings alone would miss
  // that, and the old document could be overwritten through it.
  fs::create_symlink(oldPath, folder / "link.cx10");
  const std::string newPath = (folder / "new.cx10").string();
  // One answer for the open dialog and three for the save dialog: the old file itself, the link to
  // it, and a new name that is accepted. Each refusal brings the save dialog back.
  platform.files.answers = {oldPath, oldPath, (folder / "link.cx10").string(), newPath};
  CXM::convertZOR8DocToZOR10();
  ASSERT_EQ(platform.dialogs.messages.size(), 3u);
  EXPECT_NE(platform.dialogs.messages[0].find("cannot replace the old document"), std::string::npos);
  EXPECT_EQ(platform.dialogs.messages[1], platform.dialogs.messages[0]);
  EXPECT_EQ(platform.dialogs.messages[2], kSuccess);
  EXPECT_EQ(platform.files.saves.size(), 3u);
  EXPECT_EQ(readfile(oldPath), old);
  EXPECT_EQ(readfile(newPath).substr(0, 4), std::string("\xE8\x03\x00\x00", 4));
}

TEST_F(Convert89, WriteFailures) {
  const std::string oldPath = put("old.cx8", oldDoc(800));

  // Nothing can be created there: the message says so.
  platform.files.answers = {oldPath, (folder / "no-such-folder" / "new.cx10").string()};
  CXM::convertZOR8DocToZOR10();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the converted document \"new.cx10\" "
                                     "because its folder does not exist. Conversion halted. The "
                                     "old document has not been modified."});
  // A failed save must not end the program.
  EXPECT_EQ(platform.lifecycle.quits, 0);

  // A failing write on a full disk: the message names the reason; the file
  // that was there before is left as it was.
  platform.dialogs.messages.clear();
  // Written before the failure is switched on; put uses a plain stream in either case.
  const std::string target = put("existing.cx10", "keep me");
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Write, ENOSPC);
  platform.files.answers = {oldPath, target};
  CXM::convertZOR8DocToZOR10();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error trying to save the converted document \"existing.cx10\" because the disk is "
            "full. Conversion halted. The old document has not been modified.");
  EXPECT_EQ(platform.lifecycle.quits, 0);
  // The old content survives only if the new bytes do not go straight into the target while the
  // write can still fail.
  EXPECT_EQ(readfile(target), "keep me");
}

// Counts outside their lists are moved to the nearest limit and reported with the old and the new
// value, and the conversion goes on: -1 becomes 0 and 77 becomes 50. The lock byte is cleared
// without a word.
TEST_F(Convert89, DamagedCountsAreHeldAndSaidOnce) {
  auto d = std::make_unique<BigDataFork>();
  d->setStringValue(oldDoc(900));
  d->setnuminvoices(77);
  d->setnumoldentries(-1);
  d->setdoclocked(true);
  const std::string newPath = (folder / "new.cx10").string();
  platform.files.answers = {put("old.cx9", d->StringValue()), newPath};
  CXM::convertZOR9DocToZOR10();
  EXPECT_EQ(platform.dialogs.beeps, 0);
  ASSERT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_EQ(platform.dialogs.messages[0],
            CXM::mendedmessage("old.cx9", {"the number of remembered entries (-1, now 0)",
                                           "the number of saved invoices (77, now 50)"}))
      << "the lock byte is not worth a word";
  EXPECT_EQ(platform.dialogs.messages[1], kSuccess);
  auto written = std::make_unique<BigDataFork>();
  written->setStringValue(readfile(newPath));
  EXPECT_EQ(written->numinvoices(), 50);
  EXPECT_EQ(written->numoldentries(), 0);
  EXPECT_FALSE(written->doclocked());
  // A count that was in range passes through unchanged.
  EXPECT_EQ(written->numchecks(), 1);
}
