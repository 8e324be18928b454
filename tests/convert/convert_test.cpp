/*
 * Checks the conversion of old records first on records in memory and then through the complete
 * version 7 converter. The first tests call CXM::makeversion10 and CXM::copydf7 directly. copydf7
 * copies a version 7 record into a current one and returns false if it had to hold a count to its
 * list, but leaves the judging of values to the converter. The Convert7 tests queue dialog
 * answers, run the converter and look at the messages, the written file and globals such as
 * CXM::mydf and CXM::period.
 */
#include <gtest/gtest.h>

#include "document/cleantexts.h"

#include "document/file_messages.h"

#include <memory>

#include "convert/convert.h"
#include "document/tables.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/ledger_fixture.h"
#include "support/old_documents.h"
#include "support/raw_text.h"
#include "support/temp_dir.h"

using namespace vz;

// makeversion10 works on the record in place and judges nothing, so a record full of arbitrary
// bytes is good enough here and reveals a stray write wherever it lands.
TEST(ConvertVersion8And9, OnlyTheVersionAndThePercentagesChange) {
  auto before = std::make_unique<BigDataFork>();
  // The product wraps at 256. As 7 is odd, each run of 256 bytes holds every byte value once, so a
  // field overwritten with a constant is bound to show.
  for (size_t i = 0; i < BigDataFork::kSize; ++i) before->wbytes()[i] = uint8_t(i * 7 + 3);
  before->setdfversion(800);
  auto after = std::make_unique<BigDataFork>(*before);
  CXM::makeversion10(*after);

  const uint8_t* a = after->cbytes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a), 4), std::string("\xE8\x03\x00\x00", 4));
  // The double 100.0 with its low byte first. The length is given because the literal begins with
  // zero bytes.
  const std::string hundred("\x00\x00\x00\x00\x00\x00\x59\x40", 8);
  for (int acct = 0; acct < 108; ++acct) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a) + 1513312 + 8 * acct, 8), hundred);
  }
  size_t differing = 0;
  for (size_t i = 0; i < BigDataFork::kSize; ++i) {
    // The 864 bytes are 108 percentages of 8 bytes each, the same range that the loop above has
    // checked value by value.
    bool inChangedFields = i < 4 || (i >= 1513312 && i < 1513312 + 864);
    if (!inChangedFields) {
      // ASSERT stops at the first wrong byte; a shifted record would otherwise report more than a
      // million failures.
      ASSERT_EQ(a[i], before->cbytes()[i]) << "byte " << i;
    } else if (a[i] != before->cbytes()[i]) {
      ++differing;
    }
  }
  // Shows that the conversion changed something. The version alone guarantees it: 800 is 20 03 00
  // 00 and 1000 is E8 03 00 00, so the first byte differs.
  EXPECT_GT(differing, 0u);
}

// The target gets values of its own before the copy, so the test can tell fields that are copied
// from fields that must be left as they were.
TEST(ConvertVersion7, CopiesFieldByField) {
  auto src = fixtures::smalldocument7();
  auto df = std::make_unique<BigDataFork>();
  // The version, the names of accounts 102 and 103, the budget of 103 and the percentages must
  // survive the copy. The caller therefore has to prepare the target as a current document first.
  df->setdfversion(1000);
  df->setacctnames(102, "Current 102");
  df->setacctnames(103, "Current 103");
  df->setthebudget(103, 0);
  df->settheacctmodpercent(5, 100.0);
  ASSERT_TRUE(CXM::copydf7(*src, *df));

  EXPECT_EQ(df->dfversion(), 1000);
  EXPECT_EQ(df->fiscalstartmonth(), 6);
  EXPECT_TRUE(df->taxincluded());
  EXPECT_EQ(df->thetax1rate(), 0.05);
  EXPECT_EQ(df->thetax2rate(), 0.07);
  EXPECT_EQ(df->thetax1name(), "GST");
  EXPECT_EQ(df->thetax2name(), "PST");
  EXPECT_EQ(df->fiscalyear(), 2004);
  // Byte 0x8A is above the control range and passes unchanged. Cleaning texts must not touch such
  // letters.
  EXPECT_EQ(df->compname(), "Acme \x8A Tools");
  // The name on invoices is filled from the one company name of the old record.
  EXPECT_EQ(df->compnameoninvoice(), "Acme \x8A Tools");
  EXPECT_EQ(df->addressline1(), "1 Main St");
  EXPECT_EQ(df->addressline2(), "");
  EXPECT_EQ(df->addressline3(), "Springfield");
  EXPECT_EQ(df->telephoneline(), "555-0100");
  EXPECT_EQ(df->emailline(), "a@b.c");
  EXPECT_EQ(df->websiteline(), "www.b.c");
  EXPECT_EQ(df->acctnames(0), "Old 0");
  EXPECT_EQ(df->acctnames(101), "Old 101");
  EXPECT_EQ(df->acctnames(102), "Current 102") << "slot 102 keeps its current name";
  EXPECT_EQ(df->acctnames(103), "Current 103");
  // Names and budgets end at different slots: the last name copied is 101, while the last budget
  // copied is 102.
  EXPECT_EQ(df->thebudget(102), 1102) << "but its old budget";
  EXPECT_EQ(df->thebudget(103), 0);
  EXPECT_EQ(df->theacctmodpercent(5), 100.0);

  EXPECT_EQ(df->oldentries(0).thecomment(), "Rent");
  // Slot 99 is copied although the count is only 2. The texts are taken from the whole list and
  // not just from its counted part; the payment type in slot 49 shows the same.
  EXPECT_EQ(df->oldentries(99).thecomment(), "Last");
  EXPECT_EQ(df->oldentries(0).theaccount(), 0);
  EXPECT_EQ(df->numoldentries(), 2);
  EXPECT_TRUE(df->freezecomments());
  EXPECT_EQ(df->oldpaymenttypes(0), "Visa");
  EXPECT_EQ(df->oldpaymenttypes(49), "Cash");
  EXPECT_EQ(df->numoldpaymenttypes(), 2);

  // Entries: the eight fields, unchecked, reserved bytes left clear; the
  // empty slot inside month 3 closes up; slots past 309 stay empty.
  ONEENTRY e = std::as_const(*df).stuff(CXM::getstuffindex(1, 1));
  // Index (1, 1) is the second entry of the first month, since months count from 1 and slots from
  // 0.
  EXPECT_EQ(e.theday(), 31);
  EXPECT_EQ(e.thetype(), 2);
  EXPECT_EQ(e.thecomment(), "c1-1");
  EXPECT_EQ(e.checknum(), "#1");
  EXPECT_EQ(e.theaccount(), 70);
  EXPECT_EQ(e.theamount(), 25000);
  EXPECT_EQ(e.thetax1amount(), 2500);
  EXPECT_EQ(e.thetax2amount(), 1250);
  EXPECT_FALSE(e.thecheckmark());
  EXPECT_EQ(e.itemexpansionint1(), 0);
  // The text c3-2 has moved to slot 1 because the empty slot before it is dropped. Slot 2 is then
  // empty, which type 0 marks.
  EXPECT_EQ(std::as_const(*df).stuff(CXM::getstuffindex(3, 1)).thecomment(), "c3-2");
  EXPECT_EQ(std::as_const(*df).stuff(CXM::getstuffindex(3, 2)).thetype(), 0);
  EXPECT_EQ(std::as_const(*df).stuff(CXM::getstuffindex(2, 0)).thetype(), 0);

  EXPECT_EQ(df->numinvoices(), 2);
  OneInvoiceType inv = std::as_const(*df).invoices(1);
  EXPECT_EQ(inv.invoicenumber(), "INV-7");
  EXPECT_EQ(inv.billto4(), "Bill four");
  EXPECT_EQ(inv.shipto1(), "Ship one");
  EXPECT_EQ(inv.terms(), "Net 30");
  EXPECT_EQ(inv.line(0), "first line");
  EXPECT_EQ(inv.line(9), "tenth line");
  EXPECT_EQ(inv.linetotals(9), "9.99");
  for (int l = 10; l < 13; ++l) {
    EXPECT_EQ(inv.line(l), "");
    EXPECT_EQ(inv.linetotals(l), "");
  }
  EXPECT_EQ(inv.totalline(), "Total");
  EXPECT_EQ(inv.totallinetotal(), "19.98");
  EXPECT_EQ(inv.p_docname(), "INVOICE");
  EXPECT_EQ(inv.p_descriptionname(), "What");

  EXPECT_EQ(df->backupcount(), 4);
  EXPECT_EQ(df->lastbackupjday(), 16000);
  EXPECT_EQ(df->complogofilename(), "logo");
  EXPECT_EQ(df->lastinvoicenumber(), 41);
  // The copy leaves the totals at 0 because the converter works them out again from the entries.
  EXPECT_EQ(df->currtotals(CXM::getctindex(1, 5)), 0) << "old month totals are not copied";
  EXPECT_EQ(std::as_const(*df).mileage(0).miles_business(), 0) << "nor the mileage log";
}

// Texts of an old document holding line breaks or control bytes take the
// rule every text now stored takes.
TEST(ConvertVersion7, TextsAreStoredOnOneLineWithoutControlBytes) {
  using fixtures::puttextasitstands;
  auto src = fixtures::smalldocument7();
  // The control characters go through the old layouts unfiltered, so that copydf7 is what cleans
  // them. As above, the last number is the index in the list, so the account name written here
  // with 21, 5 is read back as acctnames(5).
  puttextasitstands(*src, kDocument7Layout, "compname", "Acme\r\nTools\x01");
  puttextasitstands(*src, kDocument7Layout, "thetax1name", "G\tS");
  puttextasitstands(*src, kDocument7Layout, "acctnames", "Old\v5\x7f", 21, 5);
  puttextasitstands(*src, kDocument7Layout, "oldcomments", "Rent\x1c", 50, 0);
  puttextasitstands(*src, kDocument7Layout, "oldpaymenttypes", "\x1bVisa", 10, 0);
  puttextasitstands(src->stuff(0), kEntry7Layout, "thecomment", "Paid\nin\fcash");
  puttextasitstands(src->stuff(0), kEntry7Layout, "checknum", "#0\r");
  puttextasitstands(src->invoices(1), kInvoice7Layout, "line", "first\x1eline\x02", 79, 0);
  auto df = std::make_unique<BigDataFork>();
  // Cleaning a text does not make the result false; that is kept for counts. The converter reports
  // mended texts separately.
  ASSERT_TRUE(CXM::copydf7(*src, *df));
  EXPECT_EQ(df->compname(), "Acme Tools");
  EXPECT_EQ(df->compnameoninvoice(), "Acme Tools");
  EXPECT_EQ(df->thetax1name(), "G S");
  EXPECT_EQ(df->acctnames(5), "Old 5");
  EXPECT_EQ(df->oldentries(0).thecomment(), "Rent ");
  EXPECT_EQ(df->oldpaymenttypes(0), "Visa");
  const ONEENTRY e = std::as_const(*df).stuff(CXM::getstuffindex(1, 0));
  EXPECT_EQ(e.thecomment(), "Paid in cash");
  // The CR at the end turns into a blank, and the blank is not trimmed.
  EXPECT_EQ(e.checknum(), "#0 ");
  EXPECT_EQ(std::as_const(*df).invoices(1).line(0), "first line");
}

// Guards the edges of the last old month. An old month has 310 slots, so month 12 starts at 11 *
// 310, and its last entry must arrive at slot 309 of the new month.
TEST(ConvertVersion7, FullMonthKeepsAll310Entries) {
  auto src = std::make_unique<BigDataFork7>();
  for (int i = 0; i < 310; ++i) {
    // The type must not be 0, or the slot would count as empty and the entries after it would move
    // up.
    src->stuff(11 * 310 + i).setthetype(1);
    src->stuff(11 * 310 + i).settheaccount(1);
    src->stuff(11 * 310 + i).settheamount(i);
  }
  auto df = std::make_unique<BigDataFork>();
  ASSERT_TRUE(CXM::copydf7(*src, *df));
  EXPECT_EQ(std::as_const(*df).stuff(CXM::getstuffindex(12, 309)).theamount(), 309);
  // A new month has room beyond 310 entries. Slot 310 must stay empty, which shows that the copy
  // stopped at the old month's end.
  EXPECT_EQ(std::as_const(*df).stuff(CXM::getstuffindex(12, 310)).thetype(), 0);
}

TEST(ConvertVersion7, DamagedCountsAreHeldBackAndEntriesCopiedAsTheyStand) {
  struct Case {
    const char* what;
    void (*damage)(BigDataFork7&);
    void (*check)(const BigDataFork&);
  };
  // Each count is held to the nearest end of its list: 101 comments become 100, -3 becomes 0, 51
  // payment types become 50 and 1 << 30 invoices become 50. Unchecked, such a count would let
  // later code run past the list.
  const Case cases[] = {
      {"comment count", [](BigDataFork7& d) { d.setnumoldcomments(101); },
       [](const BigDataFork& df) { EXPECT_EQ(df.numoldentries(), 100); }},
      {"negative comment count", [](BigDataFork7& d) { d.setnumoldcomments(-3); },
       [](const BigDataFork& df) { EXPECT_EQ(df.numoldentries(), 0); }},
      {"payment type count", [](BigDataFork7& d) { d.setnumoldpaymenttypes(51); },
       [](const BigDataFork& df) { EXPECT_EQ(df.numoldpaymenttypes(), 50); }},
      {"invoice count", [](BigDataFork7& d) { d.setnuminvoices(1 << 30); },
       [](const BigDataFork& df) { EXPECT_EQ(df.numinvoices(), 50); }},
  };
  for (const Case& c : cases) {
    auto src = fixtures::smalldocument7();
    c.damage(*src);
    auto df = std::make_unique<BigDataFork>();
    // False does not mean that the copy was given up. It tells the caller that a count was
    // changed, and the record can still be used.
    EXPECT_FALSE(CXM::copydf7(*src, *df)) << c.what;
    c.check(*df);
  }
  // Entries and the first month are copied as they stand, whatever they
  // hold: the converter judges the converted record as a whole.
  auto src = fixtures::smalldocument7();
  // The result below is still true, because these values are no counts. Type 3 and first month 12
  // are ones that the complete converter refuses in DamagedEntriesAreRefusedNamingTheFile.
  src->stuff(0).settheaccount(51);
  src->stuff(1).setthetype(3);
  src->setfiscalstartmonth(12);
  auto df = std::make_unique<BigDataFork>();
  EXPECT_TRUE(CXM::copydf7(*src, *df));
  EXPECT_EQ(std::as_const(*df).stuff(0).theaccount(), 51);
  EXPECT_EQ(std::as_const(*df).stuff(1).thetype(), 3);
  EXPECT_EQ(df->fiscalstartmonth(), 12);
}

namespace {

const char* const kSuccess =
    "Conversion Successful. Your updated and newly named Vazoduzaz Ave v10 document is now ready for use.";
const char* const kRead7Error =
    "Error reading old Vazoduzaz Ave v7 document. Conversion halted. No files have been modified or created.";

// Runs the version 7 converter against fake dialogs and a temporary folder, starting from the
// state of a program with no document open.
class Convert7 : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::docflag = 0;  // the converters run with no document open
    // Serves as a marker: a finished conversion leaves the period at 12, while a refused or
    // cancelled one must leave it at 0.
    CXM::period = 0;
  }
  // Uses the fixed name old.cx7, which the expected messages quote. A later call in the same test
  // replaces the file, and the returned path goes into the dialog answers.
  std::string putOld(const BigDataFork7& d) { return dir.write("old.cx7", d.StringValue()); }
};

}  // namespace

// Follows one conversion from the dialogs to the file. Unlike versions 8 and 9, which keep their
// record apart from a few fields, a version 7 document is copied into a new record and its totals
// are worked out again.
TEST_F(Convert7, RecomputesEveryMonthAndWritesOnce) {
  auto old = fixtures::smalldocument7();
  const std::string oldPath = putOld(*old);
  const std::string newPath = dir.file("new.cx10");
  platform.files.answers = {oldPath, newPath};

  CXM::convertZOR7DocToZOR10();

  ASSERT_EQ(platform.files.opens.size(), 1u);
  EXPECT_EQ(platform.files.opens[0].title, "Select the Vazoduzaz Ave v7 file to convert...");
  EXPECT_EQ(platform.files.opens[0].filter.at(0).extension, ".cx7");
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(platform.files.saves[0].suggestedName, "YourCompany-Books-CX10-2004");
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_EQ(fakes::TempDir::read(oldPath), old->StringValue()) << "the old file is only read";
  EXPECT_EQ(CXM::docflag, 0);
  // The recomputing goes through the months in order and ends with the twelfth, which the file
  // also records as its last saved month.
  EXPECT_EQ(CXM::period, 12);
  EXPECT_EQ(CXM::thedocfolderitem, newPath);

  auto df = std::make_unique<BigDataFork>();
  df->setStringValue(fakes::TempDir::read(newPath));
  // Comparing the file with the record in memory shows that nothing was changed after the write.
  EXPECT_EQ(*df, CXM::mydf) << "the file holds the converted record";
  EXPECT_EQ(df->dfversion(), 1000);
  EXPECT_EQ(df->lastsavedmonth(), 12);
  EXPECT_EQ(df->compname(), "Acme \x8A Tools");
  // The stale old totals are gone; every month holds what its entries add up to.
  EXPECT_EQ(df->currtotals(CXM::getctindex(1, 5)), 10000);
  EXPECT_EQ(df->currtax1totals(CXM::getctindex(1, 5)), 1000);
  EXPECT_EQ(df->currtax2totals(CXM::getctindex(1, 5)), 500);
  EXPECT_EQ(df->currtotals(CXM::getctindex(1, 70)), 25000);
  EXPECT_EQ(df->currtotals(CXM::getctindex(3, 5)), 500);
  EXPECT_EQ(df->currtotals(CXM::getctindex(3, 6)), 700);
  // Slot 51 adds up accounts 5 and 6 of the month: 500 + 700 = 1200.
  EXPECT_EQ(df->currtotals(CXM::getctindex(3, 51)), 1200);
  // Months without entries must have zero in all 108 slots, or figures of another month or of the
  // old document have slipped in.
  for (int64_t slot = 0; slot < 108; ++slot) {
    EXPECT_EQ(df->currtotals(CXM::getctindex(2, slot)), 0) << slot;
    EXPECT_EQ(df->currtotals(CXM::getctindex(12, slot)), 0) << slot;
  }
  // Month 1 brings 10000 and month 3 brings 500 for account 5, which makes 10500.
  EXPECT_EQ(CXM::totals[5], 10500) << "year-to-date through month 12";
  // What the old format has no room for starts as in a new document.
  EXPECT_EQ(df->acctnames(103), CXM::acctnames[103]);
  EXPECT_EQ(df->acctnames(102), CXM::acctnames[102]);
  EXPECT_EQ(df->mileageunits(), 0);
  EXPECT_EQ(df->theacctmodpercent(107), 100.0);
  EXPECT_EQ(df->numoldpaymenttypes(), 2);
  EXPECT_EQ(df->oldpaymenttypes(0), "Visa");
  EXPECT_EQ(df->monthcolors(0), CXM::monthcolors[0]);
}

// A longer file converts from its first 500,000 bytes, as the readers of
// versions 8 and 9 take theirs; what follows the record is never read.
TEST_F(Convert7, ALongerFileIsConvertedFromItsRecord) {
  auto old = fixtures::smalldocument7();
  // The file is 1,100,000 bytes long: the 500,000 of the record and 600,000 bytes of 0x7F, which
  // must have no effect on the result.
  const std::string oldPath = dir.write("long.cx7", old->StringValue() + std::string(600000, '\x7F'));
  platform.files.answers = {oldPath, dir.file("new.cx10")};
  CXM::convertZOR7DocToZOR10();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
  EXPECT_EQ(platform.dialogs.beeps, 0);
  auto df = std::make_unique<BigDataFork>();
  df->setStringValue(fakes::TempDir::read(dir.file("new.cx10")));
  EXPECT_EQ(df->compname(), "Acme \x8A Tools");
  EXPECT_EQ(df->currtotals(CXM::getctindex(1, 70)), 25000);
}

// Covers the ways a conversion ends before anything is written. The number of beeps tells them
// apart: none after a cancelled dialog, one for a missing file and two for a file that is refused
// with a message.
TEST_F(Convert7, RefusalsAndCancellations) {
  // Has the size and layout of version 7 and differs only in its version number, so the refusal
  // can come from nothing else.
  auto v8 = fixtures::smalldocument7();
  v8->setdfversion(800);
  // A July year ending in 1960 starts in 1959, which the calendar cannot date.
  auto july1960 = fixtures::smalldocument7();
  july1960->setfiscalyear(1960);
  auto noyear = fixtures::smalldocument7();
  noyear->setfiscalyear(76785725);
  // Builds the expected refusal; the message quotes the file name without its folder.
  auto undated = [](const char* name) {
    return std::string("The file \"") + name +
           "\" cannot be opened because it is damaged: its fiscal year does not lie within the years "
           "1960 to 2100. Conversion halted. No files have been modified or created.";
  };
  struct Case {
    const char* what;
    // The first answer goes to the open dialog and the second to the save dialog. An empty list
    // cancels the first, and a single answer cancels the second.
    std::deque<std::optional<std::string>> answers;
    int beeps;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"open dialog cancelled", {}, 0, {}},
      {"missing file", {dir.file("gone.cx7")}, 1, {}},
      {"other version", {dir.write("v8.cx7", v8->StringValue())}, 2, {kRead7Error}},
      {"short file", {dir.write("short.cx7", fixtures::smalldocument7()->StringValue().substr(0, 400000))}, 2, {kRead7Error}},
      {"fiscal year 1960 from July", {dir.write("1960.cx7", july1960->StringValue())}, 2, {undated("1960.cx7")}},
      {"fiscal year 76785725", {dir.write("noyear.cx7", noyear->StringValue())}, 2, {undated("noyear.cx7")}},
      {"save dialog cancelled",
       {putOld(*fixtures::smalldocument7())},
       0,
       {"User halted conversion. No changes were made, no files have been modified."}},
  };
  for (const Case& c : cases) {
    platform.files.answers = c.answers;
    platform.dialogs.messages.clear();
    platform.dialogs.beeps = 0;
    // Cleared in each round so that the check below speaks for this case alone.
    CXM::thedocfolderitem.reset();
    CXM::convertZOR7DocToZOR10();
    EXPECT_EQ(platform.dialogs.beeps, c.beeps) << c.what;
    EXPECT_EQ(platform.dialogs.messages, c.messages) << c.what;
    EXPECT_FALSE(CXM::thedocfolderitem.has_value()) << c.what;
    // This also holds for the cancelled save dialog: the months are worked out only after a new
    // file has been named.
    EXPECT_EQ(CXM::period, 0) << c.what << ": nothing recomputed";
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.cx10")));
}

TEST_F(Convert7, TheOldFileIsNeverTheTarget) {
  auto old = fixtures::smalldocument7();
  const std::string oldPath = putOld(*old);
  // The second answer names the old file and is refused. The save dialog then comes up again,
  // finds no answer left and counts as cancelled, hence the two messages.
  platform.files.answers = {oldPath, oldPath};
  CXM::convertZOR7DocToZOR10();
  ASSERT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_NE(platform.dialogs.messages[0].find("cannot replace the old document"), std::string::npos);
  EXPECT_EQ(platform.dialogs.messages[1],
            "User halted conversion. No changes were made, no files have been modified.");
  EXPECT_EQ(fakes::TempDir::read(oldPath), old->StringValue());
}

// A count beyond its list and a text with a line break do not stop a version 7 conversion. Both
// are mended and reported in one message before the success message.
TEST_F(Convert7, DamagedCountsAndTextsAreSetRightSaidOnceAndTheRestConverts) {
  auto old = fixtures::smalldocument7();
  old->setnumoldcomments(500);  // held to 100
  fixtures::puttextasitstands(*old, vz::kDocument7Layout, "compname", "Acme\r\nTools");
  const std::string newPath = dir.file("new.cx10");
  platform.files.answers = {putOld(*old), newPath};
  CXM::convertZOR7DocToZOR10();
  EXPECT_EQ(platform.dialogs.beeps, 0);
  // The count is described in general words without its value, since copydf7 returns only true or
  // false. The messages for versions 8 and 9 give the old and the new number.
  EXPECT_EQ(platform.dialogs.messages,
            (std::vector<std::string>{
                CXM::mendedmessage("old.cx7", {"a number of saved invoices, remembered comments or payment types "
                                               "beyond its list (now held to it)",
                                               CXM::kOldTextsMended}),
                kSuccess}));
  EXPECT_EQ(CXM::mydf.compname(), "Acme Tools");
  EXPECT_EQ(CXM::mydf.numoldentries(), 100);
  // The entries are still added up as in an undamaged document.
  EXPECT_EQ(CXM::mydf.currtotals(CXM::getctindex(1, 70)), 25000);
}

// An old document holding a value that no version writes is refused as the
// document reader refuses one, naming the file; nothing is written.
TEST_F(Convert7, DamagedEntriesAreRefusedNamingTheFile) {
  // Fiscal year 2004 starts in July, so month 1 is July 2003 and month 3 is September 2003. Index
  // 2 * 310 + 2 is the third slot of month 3, yet the message says entry 2, because the empty slot
  // before it has closed up by the time the values are judged. Amounts are in hundredths:
  // -100000000 reads -1000000.00. A tax rate has to be a fraction, such as 0.07 and not 7.
  const struct {
    const char* what;
    void (*damage)(BigDataFork7&);
    std::string why;
  } cases[] = {
      {"account 4000", [](BigDataFork7& d) { d.stuff(0).settheaccount(4000); },
       "entry 1 of July 2003 has the account 4000, a value Vazoduzaz Ave never writes"},
      {"type 3 after an empty slot", [](BigDataFork7& d) { d.stuff(2 * 310 + 2).setthetype(3); },
       "entry 2 of September 2003 has the type 3, a value Vazoduzaz Ave never writes"},
      {"day 0", [](BigDataFork7& d) { d.stuff(1).settheday(0); },
       "entry 2 of July 2003 has the day 0, a value Vazoduzaz Ave never writes"},
      {"first month 12", [](BigDataFork7& d) { d.setfiscalstartmonth(12); },
       "the first month of its fiscal year is stored as 12, a value Vazoduzaz Ave never writes"},
      {"amount -100000000", [](BigDataFork7& d) { d.stuff(1).settheamount(-100000000); },
       "entry 2 of July 2003 has the amount -1000000.00, a value Vazoduzaz Ave never writes"},
      {"tax rate 7 (a percentage)", [](BigDataFork7& d) { d.setthetax1rate(7.0); },
       "the rate of tax #1 is stored as 7, a value Vazoduzaz Ave never writes"},
  };
  for (const auto& c : cases) {
    auto old = fixtures::smalldocument7();
    c.damage(*old);
    platform.files.answers = {putOld(*old), dir.file("new.cx10")};
    platform.dialogs.messages.clear();
    platform.dialogs.beeps = 0;
    CXM::convertZOR7DocToZOR10();
    EXPECT_EQ(platform.dialogs.messages,
              std::vector<std::string>{"The file \"old.cx7\" cannot be opened because it is damaged: " + c.why +
                                       ". Conversion halted. No files have been modified or created."})
        << c.what;
    EXPECT_EQ(platform.dialogs.beeps, 2) << c.what;
    // The list is not cleared between rounds, so one save dialog in any round would fail this and
    // the later ones.
    EXPECT_EQ(platform.files.saves.size(), 0u) << c.what << ": no save dialog";
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.cx10")));
}

// The save error is the only message here. Its wording differs from that of the version 8
// converter, which adds that the conversion is halted and the old document unchanged.
TEST_F(Convert7, NewFileThatCannotBeCreated) {
  platform.files.answers = {putOld(*fixtures::smalldocument7()), dir.file("no-such-folder/new.cx10")};
  CXM::convertZOR7DocToZOR10();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the Vazoduzaz Ave document \"new.cx10\" "
                                     "because its folder does not exist."});
  EXPECT_EQ(platform.lifecycle.quits, 0);
}

// Makes the write fail at the rename, the step that gives the file its final name. Nothing may
// then exist under the new name, and the converter must not add a second message to the save
// error.
TEST_F(Convert7, FailedFinalWriteSaysSoOnce) {
  const std::string newPath = dir.file("new.cx10");
  platform.files.answers = {putOld(*fixtures::smalldocument7()), newPath};
  ::platform::testing::failSafeWritesAt(::platform::testing::FailAt::Rename);
  // The failure is lifted straight after this call and before the ASSERT, because an early return
  // would otherwise leave it switched on for later tests.
  CXM::convertZOR7DocToZOR10();
  ::platform::testing::failSafeWritesAt(::platform::testing::FailAt::None);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u) << "only the save error, no second message";
  // rfind with position 0 finds the text only at the very start, so this checks how the message
  // begins.
  EXPECT_EQ(platform.dialogs.messages[0].rfind("Error trying to save", 0), 0u);
  EXPECT_EQ(platform.lifecycle.quits, 0);
  EXPECT_FALSE(std::filesystem::exists(newPath));
}

// The converter opens nothing: the new file is neither known nor held once
// it is written.  That file deleted, or another put in its place, its name
// chosen again for a new document (in a dialog that asks before it replaces
// a file) is written without a question about a changed file.
TEST_F(Convert7, TheConvertedFileIsNeitherKnownNorHeldAfterwards) {
  // The two rounds differ in what stands at the path when the new document is created: nothing, or
  // a file of 100 bytes that the program did not write.
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another file in its place" : "deleted");
    const std::string newPath = dir.file("new.cx10");
    platform.files.answers = {putOld(*fixtures::smalldocument7()), newPath};
    CXM::convertZOR7DocToZOR10();
    ASSERT_EQ(platform.dialogs.messages, std::vector<std::string>{kSuccess});
    // If the converter had kept the file as known, the later save to the same path would notice
    // that it was gone or different and ask about it.
    EXPECT_FALSE(::platform::documentFile().known().has_value());
    EXPECT_FALSE(::platform::documentLock().held()) << "another copy of the program may open it";
    std::filesystem::remove(newPath);
    if (another) dir.write("new.cx10", std::string(100, 'x'));

    // Empties messages, questions and beeps, so that the check for questions sees only what
    // creating the new document brings up.
    platform.dialogs = {};
    (void)CXM::book().startnewdocument();
    (void)CXM::book().setupnewdocument(2021, 0, "Fresh", 0);
    platform.files.answers = {newPath};
    EXPECT_EQ(CXM::book().createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace), CXM::Result::Done);
    // The streamed questions[0] is evaluated only if the check fails, and then the list has at
    // least one element.
    EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions[0];
    auto df = std::make_unique<BigDataFork>();
    df->setStringValue(fakes::TempDir::read(newPath));
    EXPECT_EQ(df->compname(), "Fresh");
    EXPECT_EQ(::platform::documentFile().path(), newPath) << "the new document's file, as written";
    // In contrast to the converter, creating a document does open it, so its file is known from
    // then on.
    EXPECT_TRUE(::platform::documentFile().known().has_value());
    (void)CXM::book().closedocument();
    // The next round needs the path to be free again, and the document has been closed first
    // because that round expects no known file and no held lock after its conversion.
    std::filesystem::remove(newPath);
  }
}
