// The printed invoice page, from the recording Graphics.
#include "invoice/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "invoice/quickcommands.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using namespace invoice;

class InvoicePage : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    fixtures::LedgerTest::SetUp();
    auto& df = CXM::mydf;
    const platform::Color shades[11] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006,
                                        0x000007, 0x000008, 0x000009, 0x00000A, 0x00000B};
    df.setshadepage(shades[0]);
    df.setshadedate(shades[1]);
    df.setshadebilltotitle(shades[2]);
    df.setshadebilltolines(shades[3]);
    df.setshadesalesmantitle(shades[4]);
    df.setshadesalesman(shades[5]);
    df.setshadeshippedviatitle(shades[6]);
    df.setshadeshippedvia(shades[7]);
    df.setshadetermstitle(shades[8]);
    df.setshadeterms(shades[9]);
    df.setshadedescription(shades[10]);
    df.setcompnameoninvoice("Acme");
    ps.setFixedWidthFontName("Courier");
    ps.setinvoicedataprintsize(10);
    ps.setInvoiceFieldNamePrintFont("Helvetica");
    ps.setinvoicefieldnameprintsize(9);
    form = formfromtemplate(df, 0);
    form[DateText] = "March 5, 2024";
    form[AmountText(0)] = "12.50";
    form[AmountText(12)] = "1";
    form[TotalAmountText] = "13.50";
    form[DescriptionText(12)] = "last line";
  }
  Strings draw(double W, double H, const platform::Picture* logo = nullptr) {
    g.surfaceWidth = W;
    g.surfaceHeight = H;
    drawinvoicepage(g, form, CXM::mydf, ps, logo);
    return g.calls;
  }
  CXM::ThePrefsStruct ps;
  InvoiceForm form;
  fakes::RecordingGraphics g;
};

TEST_F(InvoicePage, ElevenAreasFilledThenFramedAllButThePage) {
  const Strings calls = draw(612, 792);
  const Strings head(calls.begin(), calls.begin() + 32);
  EXPECT_EQ(head, (Strings{
      "color 000001", "fillRect 2,2,608,788",
      "color 000002", "fillRect 287,52,323,75", "color 000000", "drawRect 287,52,323,75",
      "color 000003", "fillRect 2,142,608,30", "color 000000", "drawRect 2,142,608,30",
      "color 000004", "fillRect 2,172,608,80", "color 000000", "drawRect 2,172,608,80",
      "color 000005", "fillRect 2,267,130,30", "color 000000", "drawRect 2,267,130,30",
      "color 000006", "fillRect 2,297,130,30", "color 000000", "drawRect 2,297,130,30",
      "color 000007", "fillRect 132,267,150,30", "color 000000", "drawRect 132,267,150,30",
      "color 000008", "fillRect 132,297,150,30", "color 000000", "drawRect 132,297,150,30",
      "color 000009", "fillRect 282,267,328,30"}));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "fillRect 2,342,608,448"), calls.end());
}

TEST_F(InvoicePage, ValuesCaptionsAndTitleAtTheirPlaces) {
  draw(612, 792);
  const Strings texts = g.callsStartingWith("text ");
  // Courier 10: 6 per character; Helvetica 24: 14.4 per character.
  const Strings want = {
      // the text company block: only the name is filled in
      "text 119,22|Acme",
      // values
      "text 395,70|March 5, 2024", "text 575,410|12.50", "text 10,590|last line",
      "text 599,590|1", "text 10,630|Amount Due:", "text 575,630|13.50",
      // captions, the date area's one unit below their values
      "text 294,71|Date:", "text 294,91|Invoice#:", "text 294,111|Customer#:",
      "text 10,162|Bill To:", "text 295,162|Ship To:", "text 10,286|Salesperson:",
      "text 137,286|Shipped Via:", "text 290,286|Terms:", "text 10,360|Description:",
      // the title ends at W - 12
      "text 499.2,37|INVOICE"};
  EXPECT_EQ(texts, want);
  // Fonts in order: the block, the values, the captions, the title.
  EXPECT_EQ(g.callsStartingWith("font "),
            (Strings{"font System", "font Courier", "font Helvetica", "font Helvetica"}));
  EXPECT_EQ(g.callsStartingWith("size "), (Strings{"size 15", "size 10", "size 9", "size 24"}));
}

TEST_F(InvoicePage, APaperChangedInThePrintDialogMovesTheRightEdgeToo) {
  draw(595, 842);  // A4 after a Letter page setup
  const Strings texts = g.texts();
  const Strings placed = g.callsStartingWith("text ");
  EXPECT_NE(std::find(placed.begin(), placed.end(), "text 558,630|13.50"), placed.end());
  EXPECT_NE(std::find(placed.begin(), placed.end(), "text 482.2,37|INVOICE"), placed.end());
  const Strings fills = g.callsStartingWith("fillRect");
  EXPECT_EQ(fills.front(), "fillRect 2,2,591,838");
  EXPECT_EQ(fills[10], "fillRect 2,342,591,498");
  EXPECT_EQ(fills[11], "fillRect 2,2,270,125");  // the block, after the areas
}

TEST_F(InvoicePage, EmptyFormStillDrawsAreasAndBlock) {
  form = InvoiceForm{};
  draw(612, 792);
  EXPECT_EQ(g.callsStartingWith("fillRect").size(), 12u);  // 11 areas and the block
  EXPECT_EQ(g.callsStartingWith("drawRect").size(), 11u);
  EXPECT_EQ(g.texts(), Strings{"Acme"});
}

TEST_F(InvoicePage, LogoTakesThePlaceOfTheTextBlock) {
  fakes::FakePicture small("logo.jpg", 100, 50), large("big.jpg", 600, 90);
  draw(612, 792, &small);
  EXPECT_EQ(g.callsStartingWith("picture"), Strings{"picture logo.jpg 87,39.5"});
  EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "fillRect 2,2,270,125"), 0);
  EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "drawRect 2,2,270,125"), 1);
  EXPECT_EQ(g.texts().front(), "March 5, 2024");
  g.calls.clear();
  draw(612, 792, &large);
  EXPECT_EQ(g.callsStartingWith("picture"), Strings{"picturePart big.jpg 2,2 from 0,0,270,125"});
}

TEST_F(InvoicePage, TextsAsTheRecordWouldHoldThem) {
  form[BillTo1Text] = "Stra\xC3\x9F" "e \xE6\x97\xA5";  // ß is Mac Roman, the other is not
  draw(612, 792);
  const Strings texts = g.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Stra\xC3\x9F" "e ?"), texts.end());
}

TEST_F(InvoicePage, PrintIsOnePortraitPageOnThePrintersAreaWithTheDocumentsPicture) {
  CXM::ps = ps;
  auto& printer = platform.printer;
  printer.chosenInPageSetup = platform::Orientation::Landscape;
  printer.chosenInPrintDialog = platform::Orientation::Landscape;
  printer.portraitWidth = 595;  // A4 chosen in the print dialog
  printer.portraitHeight = 842;
  // The document's picture, beside the program.
  platform.folders.application = dir.path().string();
  CXM::mydf.setcomplogofilename("brand");
  CXM::mydf.setusecustompicture(true);
  dir.write("brand.jpg", "jpeg");
  platform.pictures.pictures[std::filesystem::canonical(dir.file("brand.jpg")).string()] = {100, 50};

  EXPECT_EQ(printinvoice(form), print::JobResult::Printed);
  EXPECT_EQ(printer.pageCount(), 1);
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Portrait);
  const fakes::FakePicture logo("brand.jpg", 100, 50);
  EXPECT_EQ(printer.page(1), draw(595, 842, &logo));

  // Cancelling either dialog prints nothing.
  printer.confirmPrint = false;
  EXPECT_EQ(printinvoice(form), print::JobResult::PrintCancelled);
  printer.confirmPageSetup = false;
  EXPECT_EQ(printinvoice(form), print::JobResult::SetupCancelled);
  EXPECT_EQ(printer.pageCount(), 1);
}

// The values at the largest size on A4, in Courier as the paper measures it
// (a character 0.6 x the size; tall letters and descenders reach 0.94 of it):
// lines 15 apart hold the glyphs of 15.5 (14.6 high) but not of 16, so
// every value is drawn at 15.5, each at its place, though Courier's lines
// (1.133 x the size) would overlap from 14; the description no longer runs
// into its amount, nor the date into the invoice number.  The captions step
// down on their own, until "Customer#:" at 294 ends before its value at 395:
// 19.5.
TEST_F(InvoicePage, AtTheLargestSizeTheValuesStepDownTogetherUntilTheirGlyphsStandClear) {
  ps.setinvoicedataprintsize(24);
  ps.setinvoicefieldnameprintsize(24);
  g.paperwidths = true;
  form[DateText] = "December 12, 2026";
  form[InvoiceNumberText] = "2026-117";
  form[CustomerNumberText] = "C-0042";
  const char* billto[] = {"Harbor Lights Hotel", "Attn: Catering Office", "1200 Shore Road",
                          "Portland ME 04101"};
  for (int k = 0; k < 4; ++k) form[BillToText(k)] = billto[k];
  form[DescriptionText(0)] = "Pastries for breakfast buffet (Dec)";
  form[AmountText(0)] = "1249.99";
  draw(595.28 - 20, 841.89 - 20);
  struct Want {
    std::string text;
    double left, baseline;
  };
  const double R = 595.28 - 20 - 7;  // where the amounts end
  const Want values[] = {
      {"December 12, 2026", 395, 70}, {"2026-117", 395, 90}, {"C-0042", 395, 110},
      {"Harbor Lights Hotel", 10, 195}, {"Attn: Catering Office", 10, 210},
      {"1200 Shore Road", 10, 225}, {"Portland ME 04101", 10, 240},
      {"Pastries for breakfast buffet (Dec)", 10, 410}, {"1249.99", R - 7 * 0.6 * 15.5, 410},
  };
  for (const Want& w : values) {
    const auto t = std::find_if(g.drawn.begin(), g.drawn.end(),
                                [&](const auto& d) { return d.text == w.text; });
    ASSERT_NE(t, g.drawn.end()) << w.text;
    EXPECT_EQ(t->font, "Courier");
    EXPECT_EQ(t->size, 15.5) << w.text;
    EXPECT_NEAR(t->left, w.left, 1e-9) << w.text;
    EXPECT_NEAR(t->top, w.baseline - 0.833 * 15.5, 1e-9) << w.text;
  }
  std::set<double> captions;
  for (const auto& t : g.drawn)
    if (t.font == "Helvetica" && t.text != "INVOICE") captions.insert(t.size);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(*captions.begin(), 19.5);
}

}  // namespace

namespace {

// A total line as long as its field takes keeps a blank before the total
// amount on its line, at the values' size or smaller; so does a line's
// description before its amount.
TEST_F(InvoicePage, ALineAsLongAsItsFieldKeepsABlankBeforeItsAmount) {
  g.paperwidths = true;
  form[TotalLineText] = std::string(79, 'W');
  form[TotalAmountText] = "-12,999,999.87";
  form[DescriptionText(3)] = std::string(size_t(formfields()[size_t(DescriptionText(3))].width), 'M');
  form[AmountText(3)] = "-999,999.99";
  draw(595.28 - 20, 841.89 - 20);
  for (const auto& [line, amount] : {std::pair{form[TotalLineText], form[TotalAmountText]},
                                     std::pair{form[DescriptionText(3)], form[AmountText(3)]}}) {
    const auto find = [&](const std::string& text) {
      const auto t = std::find_if(g.drawn.begin(), g.drawn.end(),
                                  [&](const auto& d) { return d.text == text; });
      EXPECT_NE(t, g.drawn.end()) << text;
      return *t;
    };
    const auto left = find(line), right = find(amount);
    EXPECT_EQ(left.top + 0.833 * left.size, right.top + 0.833 * right.size);  // one baseline
    EXPECT_LE(left.right + 0.6 * right.size, right.left + 1e-9) << left.size << " " << right.size;
  }
}

}  // namespace
