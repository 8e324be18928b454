// The company and tax information dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "document/numbers.h"
#include "settings/company.h"
#include "support/settings_fixture.h"

namespace {

using settings::CompanyField;
using settings::CompanyInfo;

// Company settings make a round trip here: getcompanyinfo turns the document record CXM::mydf into
// a CompanyInfo for the dialog, and savecompanyinfo checks that copy and writes it back. Rates
// travel as text in between, so the tests start with how ratetext prints them. Several tests take
// the record's bytes with StringValue before a save and compare them afterwards, which shows that
// an unchanged or refused save alters nothing. The fixture names the company and both taxes before
// each test, because a save with an empty company name is refused.
class Company : public fixtures::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    CXM::mydf.setcompname("Acme");
    CXM::mydf.setthetax1name("GST");
    CXM::mydf.setthetax2name("PST");
  }
};

TEST(RateText, IsTheShortestPlainDecimalThatReadsBack) {
  struct Case {
    double rate;
    const char* text;
  };
  // 1e-9 must come out as nine plain decimals, not in exponent form, and whole rates carry no
  // point at this level.
  const Case cases[] = {{0.0, "0"},         {1.0, "1"},           {0.05, "0.05"},
                        {0.0875, "0.0875"}, {0.12345678, "0.12345678"}, {0.1, "0.1"},
                        {1e-9, "0.000000001"}, {2.5, "2.5"},      {-0.05, "-0.05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(settings::ratetext(c.rate), c.text);
  }
  // A value that needs more than six significant digits keeps them all.
  const double third = 1.0 / 3.0;
  // The comparison is exact, not approximate: the text has to hold enough digits for 1/3 to read
  // back as the very same double.
  EXPECT_EQ(CXM::leadingnumber(settings::ratetext(third)), third);
  EXPECT_EQ(settings::ratetext(std::nan("")), "0");
  EXPECT_EQ(settings::ratetext(-0.0), "-0");  // keeps its sign bit
}

TEST_F(Company, AnUnchangedSaveWritesTheSameValues) {
  // 1/3 has no finite decimal form and 0.12345678 needs eight digits, so a rate rounded for
  // display would change the record on an unchanged save.
  for (double rate : {0.0875, 0.12345678, 0.05, 1.0 / 3.0, 0.0}) {
    SCOPED_TRACE(rate);
    CXM::mydf.setthetax1rate(rate);
    // Half the first rate keeps the two fields apart in the nonzero rounds, so a mix-up of the two
    // would change the record.
    CXM::mydf.setthetax2rate(rate / 2);
    CXM::mydf.setshowgross(true);
    const std::string before = CXM::mydf.StringValue();
    const CompanyInfo shown = settings::getcompanyinfo();
    EXPECT_EQ(shown.compname, "Acme");
    EXPECT_TRUE(shown.showgross);
    EXPECT_FALSE(shown.hidetta);
    const auto r = settings::savecompanyinfo(shown);
    EXPECT_EQ(r.refused, CompanyField::None);
    EXPECT_EQ(r.saved, CXM::Result::Done);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary record.
    EXPECT_TRUE(CXM::mydf.StringValue() == before);
    EXPECT_TRUE(filematchesmemory());
  }
}

// A boolean byte reads as yes only when it is 1, in the dialog as in the
// lists and exports (the repair on open stores any other value as 0).
TEST_F(Company, ABoxReadsItsByteAsEveryReaderDoesAndKeepsItUnlessChanged) {
  CXM::mydf.wbytes()[31] = 2;  // showgross, as another program may have stored it
  CXM::mydf.wbytes()[32] = 7;  // hidetta
  CompanyInfo shown = settings::getcompanyinfo();
  EXPECT_FALSE(shown.showgross);
  EXPECT_FALSE(shown.hidetta);
  const std::string before = CXM::mydf.StringValue();
  // Both boxes read as off and are handed back as off, so neither counts as changed and the stored
  // 2 and 7 survive.
  ASSERT_EQ(settings::savecompanyinfo(shown).saved, CXM::Result::Done);
  EXPECT_TRUE(CXM::mydf.StringValue() == before) << "an unchanged Save keeps both bytes";

  // Just this box now differs from what the document reads: byte 31 goes from 2 to 1, while
  // hidetta is still off on both sides and keeps its 7.
  shown.showgross = true;
  ASSERT_EQ(settings::savecompanyinfo(shown).saved, CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.cbytes()[31], 1);
  EXPECT_EQ(CXM::mydf.cbytes()[32], 7) << "a box not changed keeps its byte";
  shown.hidetta = true;
  ASSERT_EQ(settings::savecompanyinfo(shown).saved, CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.cbytes()[32], 1);
}

// The dialog adds a point to a whole rate: ratetext gives "0" and "1", the field shows "0." and
// "1.". Save has to read that form back, which the 0.0 round of the unchanged save relies on.
TEST_F(Company, RatesShowTheirPoint) {
  CXM::mydf.setthetax1rate(0.0);
  CXM::mydf.setthetax2rate(1.0);
  const CompanyInfo shown = settings::getcompanyinfo();
  EXPECT_EQ(shown.tax1rate, "0.");
  EXPECT_EQ(shown.tax2rate, "1.");
}

// The checks run name, first rate, second rate, and stop at the first failure. Rows with two
// faults pin that order: an empty name with rate "2" reports the name, and "-0.1" with "1.5"
// reports the first rate.
TEST_F(Company, SaveRefusesInTheOrderOfTheChecks) {
  struct Case {
    const char* what;
    std::string name, rate1, rate2;
    CompanyField refused;
    const char* message = nullptr;  // a rate the reader refuses: its words
  };
  // Blanks around a number are tolerated and blanks inside are not: " 19 " reads as 19 and is
  // refused for its range, while "0.0 5" is refused as text. The upper bound has no tolerance, so
  // 1 passes and 1.00000001 fails. The hints divide by 100, so "5,5" suggests 0.055.
  const Case cases[] = {
      {"empty name before a bad rate", "", "2", "0", CompanyField::CompanyName},
      {"blanks are a name", "   ", "0", "0", CompanyField::None},
      // A number outside 0 to 1, in the dialog's own words.
      {"rate 1 before rate 2", "A", "-0.1", "1.5", CompanyField::TaxRate1},
      {"a percentage written as a number", "A", "1.5", "0", CompanyField::TaxRate1},
      {"a whole percentage", "A", " 19 ", "0", CompanyField::TaxRate1},
      {"then rate 2, out of range", "A", "0.05", "1.00000001", CompanyField::TaxRate2},
      // Any other text, in the reader's words with the fraction meant.
      {"a decimal comma", "A", "5,5", "0", CompanyField::TaxRate1,
       "Error: \"5,5\" is not taken: a percentage as a fraction: one digit, the point and eight decimals (0.055 "
       "for 5,5%). Please correct."},
      {"a percent sign", "A", "0", "19 %", CompanyField::TaxRate2,
       "Error: \"19 %\" is not taken: a percentage as a fraction: one digit, the point and eight decimals (0.19 "
       "for 19%). Please correct."},
      {"a mark typed inside the rate", "A", "0.0 5", "0", CompanyField::TaxRate1,
       "Error: \"0.0 5\" is not taken: a percentage as a fraction: one digit, the point and eight decimals (0.05 "
       "for 5%). Please correct."},
      {"bounds included", "A", "0", "1", CompanyField::None},
      {"empty rate reads 0", "A", "", "0.05", CompanyField::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.dialogs.messages.clear();
    // Starting from the stored values keeps the fields outside the case valid, so a refusal can
    // come from nothing but the three set below.
    CompanyInfo info = settings::getcompanyinfo();
    info.compname = c.name;
    info.tax1rate = c.rate1;
    info.tax2rate = c.rate2;
    // 0.5 is set after the dialog's copy was taken and is no row's first rate. An accepted save
    // must replace it, and a refused one must leave it.
    CXM::mydf.setthetax1rate(0.5);
    const std::string before = CXM::mydf.StringValue();
    EXPECT_EQ(settings::savecompanyinfo(info).refused, c.refused);
    if (c.refused == CompanyField::None) {
      EXPECT_TRUE(platform.dialogs.messages.empty());
      EXPECT_EQ(CXM::mydf.thetax1rate(), CXM::leadingnumber(c.rate1));
    } else {
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      // A row's own message comes first; without one, the refused field picks between the empty
      // name text and the rate range text.
      EXPECT_EQ(platform.dialogs.messages[0], c.message                                  ? c.message
                                              : c.refused == CompanyField::CompanyName ? settings::kEmptyCompanyMessage
                                                                                       : settings::kTaxRateMessage);
      // A refusal stores nothing at all: with "0.05" and "1.00000001" the first rate is good, yet
      // the document keeps its 0.5.
      EXPECT_TRUE(CXM::mydf.StringValue() == before);
    }
  }
}

TEST_F(Company, SaveStoresAsTypedRetitlesAndRebuildsTheList) {
  // The invoice carries a separate company name, set here to show that saving the company name
  // does not overwrite it.
  CXM::mydf.setcompnameoninvoice("Invoice Name");
  // The fields go in order: company name, two tax names, two rates, showgross, hidetta. The
  // accented letter is two bytes of UTF-8 here and becomes the single byte 8E in the document.
  CompanyInfo info{"Beta \xC3\xA9tudes", "VA", "", "0.2", "0.075", false, true};
  platform.monthly.log.clear();
  const auto r = settings::savecompanyinfo(info);
  EXPECT_EQ(r.saved, CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.compname(), "Beta \x8Etudes");  // Mac Roman
  EXPECT_EQ(CXM::mydf.thetax1name(), "VA");          // short names stay short
  EXPECT_EQ(CXM::mydf.thetax2name(), "");
  EXPECT_EQ(CXM::mydf.thetax2rate(), 0.075);
  EXPECT_TRUE(CXM::mydf.hidetta());
  EXPECT_EQ(CXM::mydf.compnameoninvoice(), "Invoice Name");
  // rfind from position 0 tests for a prefix: the window title begins with the new name, in UTF-8
  // and not in the document's encoding.
  EXPECT_EQ(platform.monthly.title.rfind("Beta \xC3\xA9tudes", 0), 0u);
  EXPECT_NE(platform.monthly.heading.find("VA:T1"), std::string::npos);
  EXPECT_TRUE(filematchesmemory());
}

}  // namespace
