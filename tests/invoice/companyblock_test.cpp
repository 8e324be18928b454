// The company block and the lookup of the custom company picture.
#include "invoice/companyblock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "document/textmoney.h"
#include "invoice/logo.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"

namespace {

using Strings = std::vector<std::string>;

invoice::CompanyBlock sampleblock() {
  invoice::CompanyBlock b;
  b.lines = {"Acme", "1 Main St", "", "Springfield", "555-1234", "a@b.c", "acme.example"};
  b.backchoice = 0;
  b.customcolor = 0x123456;
  return b;
}

TEST(CompanyBlock, TextVariantFillsFramesAndCentresSevenLinesFromItsOrigin) {
  fakes::RecordingGraphics g;  // 0.6 x size per character: "Acme" in 15 is 36 wide
  g.lineHeight = 15;
  invoice::drawcompanyblocktext(g, 2, 2, sampleblock());
  EXPECT_EQ(g.calls, (Strings{"color CCCCCC", "fillRect 2,2,270,125", "color 000000",
                              "drawRect 2,2,270,125", "font System", "size 15",
                              "text 119,22|Acme", "text 96.5,37|1 Main St",
                              "text 87.5,67|Springfield", "text 101,87|555-1234",
                              "text 114.5,102|a@b.c", "text 83,117|acme.example"}));
}

// A line that fills the block (47 characters, 0.6 x 15 each: 423 wide) is
// drawn smaller to keep inside the frame (270 less a pen at either side),
// at the same size on the invoice's page and on a wider canvas (the company
// info window's preview); a block cut by the page's left edge keeps its
// lines on the page (its middle 35 from the edge: 70 of room, 2 points).
TEST(CompanyBlock, ALineTooWideKeepsInsideTheFrameWhereverTheBlockStands) {
  invoice::CompanyBlock b = sampleblock();
  b.lines[0] = std::string(47, 'W');
  struct Case {
    double left, pagewidth;
    double size, textleft;
  };
  // 268 of room: 9.5 points, 267.9 wide.
  for (const Case& c : {Case{2, 592, 9.5, 3.05}, Case{100, 900, 9.5, 101.05},
                        Case{-100, 592, 2, 6.8}}) {
    SCOPED_TRACE(c.left);
    fakes::RecordingGraphics g;
    g.surfaceWidth = c.pagewidth;
    invoice::drawcompanyblocktext(g, c.left, 2, b);
    ASSERT_FALSE(g.drawn.empty());
    EXPECT_DOUBLE_EQ(g.drawn[0].size, c.size);
    EXPECT_NEAR(g.drawn[0].left, c.textleft, 1e-9);
    EXPECT_GE(g.drawn[0].left, std::max(c.left + 1, 0.0));
    EXPECT_LE(g.drawn[0].right, c.left + invoice::kCompanyBlockWidth - 1);
  }
}

// The lines stand 15 apart.  Their glyphs decide the size, not the font's
// lines (1.2 x the size, 18 at 15): tall letters and descenders reaching
// 0.94 of the size (14.1 at 15) stand clear at 15; glyphs reaching 1.1 of
// it meet until 13.5 (14.85).  All seven at one size, each centred on its
// baseline, their ink boxes joining those of the page.
TEST(CompanyBlock, LinesWhoseGlyphsWouldMeetAllStepDownUntilTheyStandClear) {
  struct Case {
    const char* what;
    std::optional<double> above, below;
    double size;
  };
  const Case cases[] = {
      {"letters of the block's own", {}, {}, 15},
      {"glyphs 1.1 of the size high", 0.8, 0.3, 13.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::RecordingGraphics g;
    g.inkAbove = c.above;
    g.inkBelow = c.below;
    std::vector<print::TextBox> placed = {{0, 200, 10, 210}};
    invoice::drawcompanyblocktext(g, 2, 2, sampleblock(), placed);
    ASSERT_EQ(g.drawn.size(), 6u);
    for (const auto& t : g.drawn) {
      EXPECT_EQ(t.size, c.size) << t.text;
      EXPECT_DOUBLE_EQ(t.left + t.right, 2 * 137) << t.text;
    }
    EXPECT_EQ(g.textSize(), 15);
    ASSERT_EQ(placed.size(), 7u);
    for (size_t i = 0; i < g.drawn.size(); ++i) {
      EXPECT_DOUBLE_EQ(placed[i + 1].top, g.drawn[i].inkTop);
      EXPECT_DOUBLE_EQ(placed[i + 1].bottom, g.drawn[i].inkBottom);
    }
  }
}

TEST(CompanyBlock, BackgroundByChoice) {
  for (auto [choice, want] : std::vector<std::pair<int64_t, platform::Color>>{
           {0, 0xCCCCCC}, {1, 0x99FFFF}, {2, 0x123456}, {7, 0x123456}, {-1, 0x123456}})
    EXPECT_EQ(invoice::companyblockbackground(choice, 0x123456), want) << choice;
}

TEST(CompanyBlock, AtAnotherOriginEverythingMovesWithIt) {
  fakes::RecordingGraphics g;
  invoice::CompanyBlock b;
  b.lines[6] = "www";
  invoice::drawcompanyblocktext(g, 0, 0, b);
  EXPECT_EQ(g.callsStartingWith("fillRect"), Strings{"fillRect 0,0,270,125"});
  EXPECT_EQ(g.texts(), Strings{"www"});
  EXPECT_EQ(g.callsStartingWith("text"), Strings{"text 121.5,115|www"});
}

TEST(CompanyBlock, PicturePlacementCentresSmallAndCropsLarge) {
  struct Case {
    double w, h;
    std::string drawn;
  };
  const std::vector<Case> cases = {
      {100, 50, "picture logo.jpg 87,39.5"},
      {270, 125, "picture logo.jpg 2,2"},
      {200, 100, "picture logo.jpg 37,14.5"},
      {271, 10, "picturePart logo.jpg 2,2 from 0,0,270,125"},
      {10, 126, "picturePart logo.jpg 2,2 from 0,0,270,125"},
      {400, 200, "picturePart logo.jpg 2,2 from 0,0,270,125"},
  };
  for (const Case& c : cases) {
    fakes::RecordingGraphics g;
    fakes::FakePicture pic("logo.jpg", c.w, c.h);
    invoice::CompanyBlock b = sampleblock();
    std::vector<print::TextBox> placed;
    invoice::drawcompanyblock(g, 2, 2, b, &pic, placed);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(g.calls, (Strings{c.drawn, "color 000000", "drawRect 2,2,270,125"}))
        << c.w << "x" << c.h;
  }
}

// With a blank document open, every service faked.
class InDocument : public fixtures::LedgerTest {};

TEST_F(InDocument, CompanyBlockReadFromTheDocument) {
  auto& df = CXM::mydf;
  df.setcompnameoninvoice(CXM::domyencoding("Caf\xC3\xA9 Ltd"));
  df.setwebsiteline("web");
  df.setinvoicebackcolorchoice(2);
  df.setinvoicecustomcolor(0xFFCC33);
  const invoice::CompanyBlock b = invoice::companyblockof(df);
  EXPECT_EQ(b.lines[0], "Caf\xC3\xA9 Ltd");
  EXPECT_EQ(b.lines[6], "web");
  EXPECT_EQ(b.backchoice, 2);
  EXPECT_EQ(b.customcolor, 0xFFCC33u);
}

TEST(LogoName, OnlyPlainNames) {
  for (const char* good : {"logo", "My Logo", "a.b", "x-1_2", "caf\xC3\xA9"})
    EXPECT_TRUE(invoice::isplainlogoname(good)) << good;
  for (const char* bad : {"", ".hidden", "..", "../logo", "a/b", "/etc/passwd", "a\\b", "a..b",
                          "tab\tname", "sub/"})
    EXPECT_FALSE(invoice::isplainlogoname(bad)) << bad;
}

TEST(LogoLookup, ARegularFileDirectlyInTheFolderOnly) {
  fakes::TempDir dir;
  const std::string folder = dir.path().string();
  dir.write("logo.jpg", "x");
  std::filesystem::create_directory(dir.path() / "adir.jpg");
  std::filesystem::create_directory(dir.path() / "sub");
  dir.write("sub/inner.jpg", "x");
  ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);
  fakes::TempDir outside;
  outside.write("far.jpg", "x");
  std::filesystem::create_symlink(outside.file("far.jpg"), dir.path() / "away.jpg");
  std::filesystem::create_symlink(dir.file("logo.jpg"), dir.path() / "near.jpg");
  const std::string canonicallogo = std::filesystem::canonical(dir.file("logo.jpg")).string();

  EXPECT_EQ(invoice::logofilein(folder, "logo"), canonicallogo);
  EXPECT_EQ(invoice::logofilein(folder, "near"), canonicallogo);  // a link that stays inside
  for (const char* missing : {"nothing", "logo.jpg", "adir", "pipe", "away", "sub/inner",
                              "../" /* not plain */, ""})
    EXPECT_EQ(invoice::logofilein(folder, missing), std::nullopt) << missing;
  EXPECT_EQ(invoice::logofilein(folder + "/nofolder", "logo"), std::nullopt);
}

TEST_F(InDocument, DocumentLogoAsksTheLoaderOnlyForAPlainExistingName) {
  platform.folders.application = dir.path().string();
  auto& pictures = platform.pictures;
  dir.write("brand.jpg", "jpeg bytes");
  const std::string path = std::filesystem::canonical(dir.file("brand.jpg")).string();
  pictures.pictures[path] = {100, 50};
  auto& df = CXM::mydf;

  df.setcomplogofilename("brand");
  df.setusecustompicture(false);
  EXPECT_EQ(invoice::documentlogo(df), nullptr);  // the text is wanted
  df.setusecustompicture(true);
  auto logo = invoice::documentlogo(df);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width(), 100);
  df.setcomplogofilename("");
  EXPECT_EQ(invoice::documentlogo(df), nullptr);
  df.setcomplogofilename("../brand");
  EXPECT_EQ(invoice::documentlogo(df), nullptr);
  EXPECT_EQ(pictures.asked, Strings{path});

  // A file that does not decode is not found either.
  dir.write("broken.jpg", "not a picture");
  df.setcomplogofilename("broken");
  EXPECT_EQ(invoice::documentlogo(df), nullptr);

  // Only 1 asks for the picture, as the company dialog reads the byte.
  df.setcomplogofilename("brand");
  df.wbytes()[1218497] = 2;
  EXPECT_EQ(invoice::documentlogo(df), nullptr);
}

// Installed, the program lies in a system folder: the user's data folder for
// the program is looked in next, with the same checks.
TEST_F(InDocument, LogoBesideTheProgramFirstThenInTheUsersDataFolder) {
  fakes::TempDir program, data;
  platform.folders.application = program.path().string();
  platform.folders.data = data.path().string();
  auto& pictures = platform.pictures;
  auto give = [&](const fakes::TempDir& folder, const char* name, double width) {
    pictures.pictures[std::filesystem::canonical(folder.write(name, "jpeg")).string()] = {width, 50};
  };
  give(data, "mine.jpg", 100);
  give(program, "both.jpg", 200);
  give(data, "both.jpg", 300);
  fakes::TempDir outside;
  give(outside, "far.jpg", 400);
  std::filesystem::create_symlink(outside.file("far.jpg"), data.path() / "away.jpg");
  std::filesystem::create_directory(data.path() / "adir.jpg");
  ASSERT_EQ(::mkfifo(data.file("pipe.jpg").c_str(), 0600), 0);

  auto width = [](std::string_view name) {
    const auto logo = invoice::findlogo(name);
    return logo ? logo->width() : 0.0;
  };
  EXPECT_EQ(width("mine"), 100);  // none beside the program
  EXPECT_EQ(width("both"), 200);  // the program's own comes first
  for (const char* refused : {"away", "adir", "pipe", "../far", "nothing"})
    EXPECT_EQ(width(refused), 0) << refused;
  EXPECT_EQ(pictures.asked.size(), 2u);  // nothing refused reached the loader

  // The stored name finds it for the printout too.
  CXM::mydf.setcomplogofilename("mine");
  CXM::mydf.setusecustompicture(true);
  ASSERT_NE(invoice::documentlogo(CXM::mydf), nullptr);
  // No data folder at all: not found, and nothing else happens.
  platform.folders.data = data.file("missing");
  EXPECT_EQ(invoice::documentlogo(CXM::mydf), nullptr);
}

}  // namespace
