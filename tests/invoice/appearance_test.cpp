// The company info that the company info dialog loads and saves, checked on
// the bytes of the saved file, and its picture preview.
#include "invoice/appearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/textmoney.h"
#include "invoice/logo.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"

namespace {

using Strings = std::vector<std::string>;

std::string filebytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `width` bytes: the text, then 0x00.
std::string field(std::string_view text, size_t width) {
  std::string f(text);
  f.resize(width, '\0');
  return f;
}

// With a blank document open, every service faked.
class CompanyInfoTest : public fixtures::LedgerTest {};

TEST_F(CompanyInfoTest, SaveWritesTheElevenValuesAtTheirOffsets) {
  const std::string path = givefile();
  invoice::CompanyInfo info;
  info.block.lines = {"Acme Caf\xC3\xA9", "1 Main St", "Suite 2", "Springfield",
                      "555-1234",         "a@b.c",     "acme.example"};
  info.block.backchoice = 1;          // "Light Blue", with a custom colour chosen before
  info.block.customcolor = 0x123456;  // kept all the same
  info.logoname = "brand";
  info.usecustompicture = true;
  EXPECT_EQ(invoice::savecompanyinfo(info), CXM::Result::Done);

  const std::string bytes = filebytes(path);
  ASSERT_EQ(bytes.size(), 1600000u);
  struct Case {
    size_t offset;
    std::string want;
  };
  const std::vector<Case> cases = {
      {1218489, std::string("\x56\x34\x12\x00", 4)},  // custom colour, BB GG RR 00
      {1218493, std::string("\x01\x00\x00\x00", 4)},  // background choice
      {1218497, std::string("\x01", 1)},              // use the custom picture
      {1218498, field("brand", 32)},
      {1218530, field("Acme Caf\x8E", 47)},  // Mac Roman
      {1218621, field("1 Main St", 47)},
      {1218668, field("Suite 2", 47)},
      {1218715, field("Springfield", 47)},
      {1218762, field("555-1234", 47)},
      {1218809, field("a@b.c", 47)},
      {1218856, field("acme.example", 47)},
  };
  for (const Case& c : cases) EXPECT_EQ(bytes.substr(c.offset, c.want.size()), c.want) << c.offset;

  // Read back, every value is as given.
  const invoice::CompanyInfo back = invoice::companyinfoof(CXM::mydf);
  EXPECT_EQ(back.block.lines, info.block.lines);
  EXPECT_EQ(back.block.backchoice, 1);
  EXPECT_EQ(back.block.customcolor, 0x123456u);
  EXPECT_EQ(back.logoname, "brand");
  EXPECT_TRUE(back.usecustompicture);
}

TEST_F(CompanyInfoTest, SavingEmptyValuesClearTheFieldsAndAShortTextLeavesNoTail) {
  givefile();
  CXM::mydf.setcompnameoninvoice(std::string(47, 'x'));
  CXM::mydf.setcomplogofilename(std::string(32, 'y'));
  CXM::mydf.setusecustompicture(true);
  invoice::CompanyInfo info;
  info.block.lines[0] = "Zed";
  EXPECT_EQ(invoice::savecompanyinfo(info), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.compnameoninvoice(), "Zed");
  EXPECT_EQ(CXM::mydf.complogofilename(), "");
  EXPECT_FALSE(CXM::mydf.usecustompicture());
  EXPECT_EQ(filebytes(*CXM::thedocfolderitem).substr(1218530, 47), field("Zed", 47));
}

// A document from elsewhere may hold another byte than 1 for "use the
// picture": it reads as set, and saving it unchanged keeps it set.
// The picture byte reads as every boolean byte does, yes only for 1 (the
// repair on open stores any other value as 0), and an unchanged Save keeps
// that reading.
TEST_F(CompanyInfoTest, ThePictureByteReadsOnlyOneAsSetThroughAnUnchangedSave) {
  const std::string path = givefile();
  for (uint8_t byte : {uint8_t(2), uint8_t(0xFF), uint8_t(1), uint8_t(0)}) {
    CXM::mydf.wbytes()[1218497] = byte;
    const invoice::CompanyInfo info = invoice::companyinfoof(CXM::mydf);
    EXPECT_EQ(info.usecustompicture, byte == 1) << int(byte);
    EXPECT_EQ(invoice::savecompanyinfo(info), CXM::Result::Done);
    EXPECT_EQ(filebytes(path)[1218497], byte == 1 ? 1 : 0) << int(byte);
  }
}

TEST(LogoNameAsStored, ThroughMacRomanAndCutToItsField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"brand", "brand"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},     // é has a Mac Roman form
      {"Logo\xC5\x82", "Logo?"},          // ł has none
      {std::string(40, 'a'), std::string(32, 'a')},
      {"", ""},
      {std::string("lo\0go\tname\x01", 12), "logo name"},  // as its field stores it
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(invoice::logonameasstored(typed), stored) << typed;
}

TEST_F(CompanyInfoTest, PreviewFindsAPictureExactlyWhenThePrintoutWill) {
  platform.folders.application = dir.path().string();
  auto& pictures = platform.pictures;
  dir.write("Logo?.jpg", "jpeg");
  dir.write("brand.jpg", "jpeg");
  pictures.pictures[std::filesystem::canonical(dir.file("Logo?.jpg")).string()] = {200, 100};
  pictures.pictures[std::filesystem::canonical(dir.file("brand.jpg")).string()] = {100, 50};

  for (const char* typed : {"Logo\xC5\x82", "brand", "brand.jpg", "missing", "", "../brand"}) {
    invoice::CompanyInfo info;
    info.logoname = typed;
    info.usecustompicture = true;
    invoice::putcompanyinfo(CXM::mydf, info);
    const bool preview = invoice::previewlogo(typed) != nullptr;
    const bool printed = invoice::documentlogo(CXM::mydf) != nullptr;
    EXPECT_EQ(preview, printed) << typed;
  }
  EXPECT_NE(invoice::previewlogo("Logo\xC5\x82"), nullptr);
  EXPECT_EQ(invoice::previewlogo("brand.jpg"), nullptr);  // looked up as "brand.jpg.jpg"
}

TEST(LogoPreview, DrawsThePictureAsTheBlockDoesOrSaysNotFound) {
  struct Case {
    double w, h;  // 0: no picture
    Strings calls;
  };
  const Strings before = {"color FFFFFF", "fillRect 0,0,270,125", "color 000000"};
  const Strings frame = {"color 000000", "drawRect 0,0,270,125"};
  const std::vector<Case> cases = {
      {200, 100, {"picture logo 35,12.5"}},
      {100, 50, {"picture logo 85,37.5"}},
      {270, 125, {"picture logo 0,0"}},
      {400, 200, {"picturePart logo 0,0 from 0,0,270,125"}},
      {0, 0, {"text 55,60|(Custom Picture Not Found)"}},
  };
  for (const Case& c : cases) {
    fakes::RecordingGraphics g;
    g.surfaceWidth = 270;
    g.surfaceHeight = 125;
    fakes::FakePicture pic("logo", c.w, c.h);
    invoice::drawlogopreview(g, c.w > 0 ? &pic : nullptr);
    Strings want = before;
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(g.calls, want) << c.w << "x" << c.h;
    EXPECT_TRUE(g.callsStartingWith("font").empty());  // the context's own font
  }
}

TEST(ColorSwatch, FillsAndFramesTheWholeCanvas) {
  fakes::RecordingGraphics g;
  g.surfaceWidth = 73;
  g.surfaceHeight = 20;
  invoice::drawcolorswatch(g, 0xFFCC33);
  EXPECT_EQ(g.calls, (Strings{"color FFCC33", "fillRect 0,0,73,20", "color 000000", "drawRect 0,0,73,20"}));
}

}  // namespace
