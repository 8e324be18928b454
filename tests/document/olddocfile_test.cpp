/*
 * Pins the byte layout of the version 7 records, then checks which files the readers for versions
 * 7, 8 and 9 accept. The fixture writes a file of a chosen size whose first four bytes hold a
 * version number, and a reader is given that file and a record to fill. An outcome is judged by
 * the returned flag, by the record's contents and by the number of beeps the platform's dialogs
 * counted. That count adds up, so it is set back to 0 before a read whose beeps are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "document/olddocfile.h"
#include "support/module_fixture.h"

using namespace vz;
namespace fs = std::filesystem;

namespace {

class OldDocFile : public fixtures::ModuleTest {
 protected:
  OldDocFile() : ModuleTest(Start::StateOnly) {}

  // Writes in binary mode so that sizes stay exact. The stream is a temporary and closes at the
  // end of its statement, so the file is complete before its path is returned. A name used again
  // replaces the earlier file.
  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
  }
  // The version goes in low byte first: 700 is 0x2BC, so the file starts BC 02 00 00. The rest is
  // zero except a closing 'z', which shows whether a read reached the last byte. The size must be
  // over 4, or the 'z' would overwrite part of the version.
  static std::string withVersion(size_t size, int32_t version) {
    std::string b(size, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(uint32_t(version) >> (8 * i));
    b[size - 1] = 'z';
    return b;
  }

  fs::path folder = dir.path();
};

}  // namespace

TEST(Records7, SizesAndOffsets) {
  EXPECT_EQ(ONEENTRY7::kSize, 93u);
  EXPECT_EQ(OneInvoiceType7::kSize, 1986u);
  EXPECT_EQ(ONEMILEAGE7::kSize, 29u);
  EXPECT_EQ(BigDataFork7::kSize, 500000u);

  auto d = std::make_unique<BigDataFork7>();
  d->setfiscalyear(2003);
  d->setcompname("Acme");
  d->setacctnames(102, "last");
  d->stuff(1).settheaccount(-2);
  d->invoices(1).setline(9, "ninth");
  d->invoices(49).setp_descriptionname("D");
  d->mileage(371).setmileage7int(7);
  d->setlastinvoicenumber(0x01020304);
  // The filler starts at 469940, and 469940 + 30060 = 500000, so it ends exactly with the record.
  d->setdf7expansionbytes(std::string(30060, 'x'));
  const uint8_t* b = d->cbytes();
  EXPECT_EQ(b[55], 2003 & 0xFF);
  EXPECT_EQ(b[56], 2003 >> 8);
  EXPECT_EQ(b[59], 'A');
  EXPECT_EQ(b[388 + 21 * 102], 'l');
  // Entry 1 starts 93 bytes after entry 0, and its account lies 68 bytes in. -2 is stored as FE FF
  // FF FF, so the first byte is 0xFE.
  EXPECT_EQ(b[13828 + 93 + 68], 0xFE);
  EXPECT_EQ(b[359792 + 1986 + 442 + 79 * 9], 'n');
  EXPECT_EQ(b[359792 + 1986 * 49 + 1755], 'D');
  EXPECT_EQ(b[459116 + 29 * 371], 7);
  EXPECT_EQ(b[469936], 0x04);
  EXPECT_EQ(b[469939], 0x01);
  EXPECT_EQ(b[469940], 'x');
  EXPECT_EQ(b[499999], 'x');
  EXPECT_THROW(d->stuff(3720), OutOfBoundsException);
  EXPECT_THROW(d->invoices(0).line(10), OutOfBoundsException);
  EXPECT_THROW(d->acctnames(103), OutOfBoundsException);
}

TEST_F(OldDocFile, Version7ReaderRefusesEveryBadFile) {
  struct Case {
    const char* what;
    CXM::FileRef file;
    // The count tells the refusals apart: 0 for a missing file, 1 for no choice or a folder, 2 for
    // contents that are too short or of another version.
    int beeps;
  };
  const Case cases[] = {
      {"no file chosen", std::nullopt, 1},
      {"missing file", (folder / "gone.cx7").string(), 0},
      {"a folder", folder.string(), 1},
      {"empty", write("empty.cx7", ""), 2},
      {"short", write("short.cx7", withVersion(499999, 700)), 2},
      {"version 8", write("v8.cx7", withVersion(500000, 800)), 2},
      {"current document", write("v10.cx7", withVersion(1600000, 1000)), 2},
  };
  for (const Case& c : cases) {
    auto df = std::make_unique<BigDataFork7>();
    // A marker that shows whether a refused read touched the caller's record.
    df->setcompname("before");
    platform.dialogs.beeps = 0;
    EXPECT_FALSE(CXM::readdocfile7(*df, c.file)) << c.what;
    EXPECT_EQ(platform.dialogs.beeps, c.beeps) << c.what;
    // A whole record of another version is read before its version is tested.
    if (std::string(c.what) != "version 8" && std::string(c.what) != "current document") {
      EXPECT_EQ(df->compname(), "before") << c.what;
    }
  }
  // A record exactly, or a longer file read up to its record: the bytes
  // after 500,000 are never looked at.
  std::string longer = withVersion(500000, 700) + "tail";
  // The record's last byte becomes 'y' and the tail starts one byte later, so a read that is off
  // by one shows up in the check of byte 499999.
  longer[499999] = 'y';
  const std::pair<const char*, std::string> good[] = {{"exact", withVersion(500000, 700)},
                                                      {"longer", longer},
                                                      {"a megabyte more", withVersion(500000, 700) + std::string(1 << 20, '\xFF')}};
  for (const auto& [what, bytes] : good) {
    auto df = std::make_unique<BigDataFork7>();
    platform.dialogs.beeps = 0;
    EXPECT_TRUE(CXM::readdocfile7(*df, write("good.cx7", bytes))) << what;
    EXPECT_EQ(platform.dialogs.beeps, 0) << what;
    EXPECT_EQ(df->dfversion(), 700) << what;
    EXPECT_EQ(df->cbytes()[499999], uint8_t(bytes[499999])) << what;
  }
}

TEST_F(OldDocFile, Version8And9ReadersTakeOnlyTheirOwnVersion) {
  struct Case {
    int32_t version;
    size_t size;
    bool v8, v9;
  };
  const Case cases[] = {
      {800, 1600000, true, false},
      {900, 1600000, false, true},
      {1000, 1600000, false, false},
      {700, 500000, false, false},
      {800, 1599999, false, false},
      // A longer file is read up to the record and judged by its version.
      {800, 1600010, true, false},
      {900, 1600010, false, true},
      {1000, 1600010, false, false},
  };
  for (const Case& c : cases) {
    const CXM::FileRef file = write("old.cx", withVersion(c.size, c.version));
    platform.dialogs.beeps = 0;
    // Both readers get the same file. The right version is not enough: 800 in a file of 1599999
    // bytes, one short of the record, is refused by both with two beeps.
    EXPECT_EQ(CXM::readdocfile8(CXM::mydf, file), c.v8) << c.version << " " << c.size;
    EXPECT_EQ(platform.dialogs.beeps, c.v8 ? 0 : 2);
    platform.dialogs.beeps = 0;
    EXPECT_EQ(CXM::readdocfile9(CXM::mydf, file), c.v9) << c.version << " " << c.size;
    EXPECT_EQ(platform.dialogs.beeps, c.v9 ? 0 : 2);
  }
  platform.dialogs.beeps = 0;
  EXPECT_FALSE(CXM::readdocfile8(CXM::mydf, std::nullopt));
  EXPECT_EQ(platform.dialogs.beeps, 1);
}
