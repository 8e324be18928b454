// The invoice shading: the eleven colours loaded and saved, the schemes and
// their cycle, random colours from a scripted source, and the miniature.
#include "invoice/shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"
#include "support/chooser_fakes.h"

namespace {

using invoice::Shades;
using Strings = std::vector<std::string>;

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, so
// the size checks below fail instead of the read.
std::string filebytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShadingSave : public fixtures::LedgerTest {};

TEST_F(ShadingSave, ElevenColoursInTheDocumentsOrderStoredLittleEndian) {
  const std::string path = givefile();
  Shades s{};
  // Colour i has red i, green 0x20 + i and blue 0x40 + i. The three ranges do not overlap for
  // eleven areas, so a swapped area or a swapped channel changes the bytes found.
  for (size_t i = 0; i < invoice::kShadeCount; ++i) s[i] = platform::rgb(int(i), 0x20 + int(i), 0x40 + int(i));
  EXPECT_EQ(invoice::saveshades(s), CXM::Result::Done);
  const std::string bytes = filebytes(path);
  // Saving writes the whole record, whose size is fixed, and not just the shades.
  ASSERT_EQ(bytes.size(), 1600000u);
  for (size_t i = 0; i < invoice::kShadeCount; ++i) {
    const std::string want = {char(0x40 + i), char(0x20 + i), char(i), '\0'};  // BB GG RR 00
    // The first shade starts at byte 1218577 and each takes four bytes, so the last, area 10,
    // starts at 1218617.
    EXPECT_EQ(bytes.substr(1218577 + 4 * i, 4), want) << i;
  }
  // The named fields tie both ends of the order to the array: index 0 is the page, index 10 the
  // description, whose colour is 0x0A, 0x2A, 0x4A.
  EXPECT_EQ(CXM::mydf.shadepage(), 0x002040u);
  EXPECT_EQ(CXM::mydf.shadedescription(), 0x0A2A4Au);
  EXPECT_EQ(invoice::shadesof(CXM::mydf), s);
}

TEST_F(ShadingSave, ANewDocumentIsWhiteAndSavingUnchangedStillWrites) {
  const std::string path = givefile();
  EXPECT_EQ(invoice::shadesof(CXM::mydf), invoice::whiteshades());
  // The colours saved are the ones just read, so nothing differs; the full-sized file shows that
  // equal colours do not skip the write.
  EXPECT_EQ(invoice::saveshades(invoice::shadesof(CXM::mydf)), CXM::Result::Done);
  EXPECT_EQ(filebytes(path).size(), 1600000u);
}

TEST(ShadingSchemes, TitleBarsAndValueAreasTakeTheirGroupsColour) {
  struct Case {
    platform::Color background, titles, values;
  };
  const Case table[9] = {
      {0xCCCCCC, 0xCCCCCC, 0xCCCCCC}, {0xFFFFFF, 0xCCCCCC, 0xCCCCCC}, {0xCCCCCC, 0xFFFFFF, 0xFFFFFF},
      {0xCCCCCC, 0xAAFFFF, 0xAAFFFF}, {0xFFFFFF, 0xCCCCCC, 0xFFCC99}, {0xFFFFFF, 0xCCCCCC, 0xCCCCFF},
      {0xFFFFFF, 0xCCCCCC, 0xFFCCCC}, {0xAAAAAA, 0xCCCCFF, 0xCCFFCC}, {0xFFFFFF, 0xCCCCFF, 0xFF9999},
  };
  for (int64_t n = 0; n < 9; ++n) {
    const Case& c = table[n];
    // For scheme 4 the page is FFFFFF, the titles at 2, 4, 6 and 8 are CCCCCC, and the six
    // remaining areas are FFCC99.
    const platform::Color t = c.titles, v = c.values;
    // page, date, bill-to title, bill-to lines, salesperson title, value,
    // shipped-via title, value, terms title, value, description
    const Shades want = {c.background, v, t, v, t, v, t, v, t, v, v};
    EXPECT_EQ(invoice::shadingscheme(n), want) << n;
  }
}

TEST(ShadingSchemes, ApplyingRunsTheCycleZeroToEightAndRoundAgain) {
  Shades s = invoice::whiteshades();
  int64_t idea = 0;
  std::vector<int64_t> seen;
  // Ten presses go one past the nine schemes, so both the step from 8 back to 0 and the step after
  // it are seen.
  for (int press = 0; press < 10; ++press) {
    // applyscheme paints the scheme it is given and returns the next one, so the index passed in
    // is kept for the comparison.
    const int64_t applied = idea;
    idea = invoice::applyscheme(s, idea);
    EXPECT_EQ(s, invoice::shadingscheme(applied));
    seen.push_back(idea);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
  EXPECT_EQ(s, invoice::shadingscheme(0));  // the tenth press applied scheme 0
}

TEST(RandomShades, ThreeDrawsPerColourInAreaOrderEachTruncatedTimes255) {
  fakes::FakeRandomSource source;
  // Area 0: 0, 0.5, just below 1; area 1: 0.1, 0.2, 0.3; the rest 0.
  source.numbers = {0.0, 0.5, std::nextafter(1.0, 0.0), 0.1, 0.2, 0.3};
  // Eleven areas with three components each take 33 numbers; the padding makes every area after
  // the second black.
  source.numbers.resize(33, 0.0);
  const Shades s = invoice::randomshades(source);
  EXPECT_EQ(source.draws, 33);
  // 0.5 times 255 is 127.5, cut to 127. The largest double below 1 gives just under 255, cut to
  // 254.
  EXPECT_EQ(s[0], platform::rgb(0, 127, 254));  // never 255
  // The products are 25.5, 51 and 76.5, and the fractions are dropped, not rounded.
  EXPECT_EQ(s[1], platform::rgb(25, 51, 76));
  for (size_t i = 2; i < invoice::kShadeCount; ++i) EXPECT_EQ(s[i], 0u) << i;
  // The top byte must stay clear, since it is stored as the fourth byte, 00, of each colour.
  for (platform::Color c : s) EXPECT_EQ(c & 0xFF000000u, 0u);
}

TEST(RandomShades, ASourceOutsideItsRangeStillGivesComponentsOf0To254) {
  fakes::FakeRandomSource source;
  // Numbers below 0 count as 0 and those from 1 up give 254. NaN needs its own care: it fails
  // every ordered comparison, and converting it to an integer is undefined in C++.
  source.numbers = {-0.5, 1.0, std::numeric_limits<double>::quiet_NaN(), 7.0};
  source.numbers.resize(33, 0.0);
  const Shades s = invoice::randomshades(source);
  EXPECT_EQ(s[0], platform::rgb(0, 254, 0));
  EXPECT_EQ(s[1], platform::rgb(254, 0, 0));
}

TEST(ShadingMiniature, SampleLinesOfEveryArea) {
  using invoice::SampleLine;
  using L = std::vector<SampleLine>;
  // Only the date area is given a date to show; the other areas are asked with an empty one.
  EXPECT_EQ(invoice::shadesamplelines(invoice::ShadeDate, "12/5/26"),
            (L{{5, 20, "Date:           12/5/26"},
               {5, 35, "Invoice#:       123456789012345"},
               {5, 50, "Customer#:      123456789012345"}}));
  EXPECT_EQ(invoice::shadesamplelines(invoice::ShadeBillToTitle, ""),
            (L{{5, 20, "Bill To:                          Ship To:"}}));
  const L lines = invoice::shadesamplelines(invoice::ShadeBillToLines, "");
  // A wrong count ends the test here, before the indexing below could read past the end.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], (SampleLine{5, 46, "Anytown, NH 12345                 Anytown, NH 12345"}));
  EXPECT_EQ(lines[3], (SampleLine{5, 61, "USA                               USA"}));
  // The second column starts after 34 characters on both.
  EXPECT_EQ(lines[1].text.find("123", 1), 34u);
  const std::vector<std::pair<invoice::Shade, std::string>> single = {
      {invoice::ShadeSalespersonTitle, "Salesperson:"}, {invoice::ShadeShippedViaTitle, "Shipped Via"},
      {invoice::ShadeTermsTitle, "Terms:"},             {invoice::ShadeSalesperson, "123456789012"},
      {invoice::ShadeShippedVia, "123456789012345"},    {invoice::ShadeTerms, "12345678901234567890"}};
  for (const auto& [area, text] : single)
    EXPECT_EQ(invoice::shadesamplelines(area, ""), (L{{5, 20, text}})) << text;
  // The page is the one area without sample text.
  EXPECT_TRUE(invoice::shadesamplelines(invoice::ShadePage, "").empty());

  const L description = invoice::shadesamplelines(invoice::ShadeDescription, "");
  ASSERT_EQ(description.size(), 10u);
  for (size_t i = 0; i < 9; ++i) {
    // The nine item lines are 17 apart, from 17 down to 153.
    EXPECT_EQ(description[i].y, 17.0 * double(i) + 17) << i;
    EXPECT_EQ(description[i].text, description[0].text);
  }
  // The amount due stands at 204, three steps of 17 below the last item line, which leaves two
  // lines blank.
  EXPECT_EQ(description[9].y, 204);
  // Both amounts end at the 67th character.
  EXPECT_EQ(description[0].text.size(), 67u);
  EXPECT_EQ(description[9].text.size(), 67u);
  EXPECT_EQ(description[9].text.rfind("Amount Due:", 0), 0u);
}

TEST(ShadingMiniature, AnAreaIsFilledFramedAndLabelledInCourier14) {
  fakes::RecordingGraphics g;
  // The size is set before drawing because the fill and the frame cover the whole surface.
  g.surfaceWidth = 305;
  g.surfaceHeight = 65;
  invoice::drawshadearea(g, invoice::ShadeDate, 0xAAFFFF, "1/2/26");
  // The calls are compared in order: the fill comes first, since it would cover a frame or text
  // drawn before it, and the colour then goes back to black, or both would vanish in the fill.
  EXPECT_EQ(g.calls, (Strings{"color AAFFFF", "fillRect 0,0,305,65", "color 000000", "drawRect 0,0,305,65",
                              "font Courier", "size 14", "text 5,20|Date:           1/2/26",
                              "text 5,35|Invoice#:       123456789012345",
                              "text 5,50|Customer#:      123456789012345"}));
}

TEST(ShadingMiniature, AStripIsOnlyFilledAndTheCompanyAreaShowsTheStoredBackground) {
  fakes::RecordingGraphics strip;
  strip.surfaceWidth = 18;
  strip.surfaceHeight = 69;
  invoice::drawshadestrip(strip, 0x123456);
  EXPECT_EQ(strip.calls, (Strings{"color 123456", "fillRect 0,0,18,69"}));

  // Choices 0 and 1 have fills of their own; 2 and 5 both show the stored colour.
  for (auto [choice, fill] : std::vector<std::pair<int64_t, std::string>>{
           {0, "color CCCCCC"}, {1, "color 99FFFF"}, {2, "color 654321"}, {5, "color 654321"}}) {
    fakes::RecordingGraphics g;
    g.surfaceWidth = 258;
    g.surfaceHeight = 100;
    // The stored colour is passed for every choice, so the first two cases also show that it is
    // ignored there.
    invoice::drawshadecompanyarea(g, choice, 0x654321);
    EXPECT_EQ(g.calls, (Strings{fill, "fillRect 0,0,258,100", "color 000000", "drawRect 0,0,258,100",
                                "font Courier", "size 14", "text 10,30|To customize this area...",
                                "text 10,50|please see the...", "text 10,70|Invoice Company Info dialog"}))
        << choice;
  }
}

}  // namespace
