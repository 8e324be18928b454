// Every printout of the program, from a document filled to the brim (the
// longest company name, account names, comments, descriptions and addresses,
// the widest amounts), printed on the papers the print dialogs offer: no
// text, line or box lies beyond an edge of the printable page and no two
// texts' glyphs meet, or the paper is too small for the printout and the
// user is told before anything prints.  Texts are measured the way the
// paper's fonts measure them (fakes::RecordingGraphics::paperwidths); a text
// takes its characters' width (its blanks at either end take none) and its
// ink's height, from the top of its highest glyph to the foot of its lowest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "accounts/accountreports.h"
#include "checks/checklayout.h"
#include "checks/checkprinting.h"
#include "checks/checkwords.h"
#include "document/neverwritten.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "document/textmoney.h"
#include "invoice/form.h"
#include "invoice/layout.h"
#include "mileage/printouts.h"
#include "print/fitting.h"
#include "print/forms.h"
#include "print/monthlylisting.h"
#include "print/oldforms.h"
#include "print/printjob.h"
#include "ledger/monthlylist.h"
#include "ledger/textline.h"
#include "search/reportprint.h"
#include "search/search.h"
#include "support/ledger_fixture.h"
#include "support/offered_papers.h"
#include "support/print_fakes.h"

namespace {

using Answer = platform::Dialogs::Answer;

// A paper the print dialogs offer, in portrait, with the printing's 10
// points of margin on every side unless the user chose others (`marginx`
// at either side, `marginy` at top and bottom).
constexpr double kMargin = 10;
struct Paper {
  const char* name;
  double width, height;
  double marginx = kMargin, marginy = kMargin;
};
// A4 and Letter hold every printout; A5 and Executive are too small for the
// forms, the invoice (A5) and the check.
constexpr Paper kPapers[] = {
    {"A4", 595, 842},
    {"Letter / ANSI A", 612, 792},
    {"A5", 420, 595},
    {"Executive (7.25 x 10.5 in)", 522, 756},
};
constexpr Paper kMorePapers[] = {
    {"Legal", 612, 1008},
    {"B5", 499, 709},
    {"JIS B5", 516, 729},
    {"Executive (7.5 x 10 in)", 540, 720},
};

// `seed` repeated up to n characters: a text as long as its field takes,
// of wide letters.
std::string filled(size_t n, const std::string& seed) {
  std::string s;
  while (s.size() < n) s += seed;
  return s.substr(0, n);
}

invoice::InvoiceForm fullinvoice() {
  invoice::InvoiceForm form;
  const auto& fields = invoice::formfields();
  for (int f = 0; f < invoice::kFormFieldCount; ++f)
    form[invoice::FormField(f)] = filled(size_t(fields[size_t(f)].width), "WMW Quartz Works ");
  for (int i = 0; i < invoice::kFormLines; ++i) form[invoice::AmountText(i)] = "-999,999.99";
  form[invoice::TotalAmountText] = "-999,999,999.99";
  return form;
}

checks::CheckData fullcheck() {
  checks::CheckData c;
  c.date = filled(23, "Wednesday, September 28 ");
  c.payee = filled(39, "WMW Wholesale Widgets ");
  for (auto& line : c.address) line = filled(39, "8888 Wendover Way West ");
  c.amount = "999999.99";
  return c;
}

class EveryPrintout : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    auto& df = CXM::mydf;
    df.setcompname(filled(47, "Wholesale Widgets & Warehousing of West Mount "));
    df.setcompnameoninvoice(filled(47, "Wholesale Widgets & Warehousing of West Mount "));
    df.setaddressline1(filled(47, "8888 Wendover Way West, Suite 1200 "));
    df.setaddressline2(filled(47, "Mount Washington WM 88888 "));
    df.setaddressline3(filled(47, "Western Wollemi Mountains "));
    df.settelephoneline(filled(47, "(888) 888-8888 "));
    df.setemailline(filled(47, "wholesale.widgets@westmountwarehousing.com "));
    df.setwebsiteline(filled(47, "https://www.westmountwarehousing.com/ "));
    // Every other account and entry accented, under descenders and a
    // cedilla: the lines of a listing stand as near as they ever do.
    const std::string accented = CXM::domyencoding("\u00c9cole \u00c0gjpy \u00c7a Warran");
    for (int64_t slot = 0; slot < 108; ++slot) {
      df.setacctnames(slot, slot % 2 ? accented : filled(21, "Maintenance & Warranty "));
      df.setthebudget(slot, 99999999);  // 999,999.99, the most a budget takes
    }
    const std::string comment = filled(50, "Wholesale Widgets, Warehousing & Maintenance ");
    const std::string cedilla =
        CXM::domyencoding("\u00c7a gjpy \u00c9cole \u00c0 Wholesale Widgets & Warehousing Ma");
    const std::string payment = filled(10, "MWMWMWMWMW");
    for (int64_t m = 1; m <= 12; ++m) {
      std::initializer_list<fixtures::Entry> entries = {
          {28, 1, 99999999, 99999999, 99999999, comment, payment},
          {28, 2, -99999999, -99999999, -99999999, comment, payment},
          {28, 68, 99999999, 99999999, 99999999, cedilla, payment},
          {28, 81, -99999999, -99999999, -99999999, comment, payment},
      };
      // Month totals up to 20,999,999.79, twelve months up to 251,999,997.48.
      for (int k = 0; k < 21; ++k) post(m, entries);
      // A cent over the expenses' subtotal of nothing: the widest percentages.
      post(m, {{28, 3, 1, 0, 0, comment, payment}});
      for (int64_t d = 1; d <= 31; ++d) {
        auto rec = df.mileage((m - 1) * 31 + d - 1);
        rec.setdestination(filled(50, "Western Wollemi Mountains Warehouse "));
        rec.setmiles_business(CXM::kLargestDistance);
        rec.setmiles_charitable(CXM::kLargestDistance);
        rec.setmiles_medical(CXM::kLargestDistance);
      }
    }
    CXM::period = 12;
    CXM::numentries = CXM::numentriesinperiod(12);
  }

  struct Printout {
    std::string name;
    std::function<void()> print;
    // Sets every stored text size the printout takes (none when empty).
    std::function<void(int32_t)> storesize = {};
    // A listing: its lines run on from page to page at one size.
    bool listing = false;
  };

  // The stubs' picture, as large as the program's own.
  static constexpr double kDemoWidth = 575, kDemoHeight = 250;

  static std::vector<Printout> printouts() {
    static fakes::FakePicture demo("checkdemo", kDemoWidth, kDemoHeight);
    std::vector<Printout> p = {
        {"monthly listing", [] { CXM::printthemonthlylist(); },
         [](int32_t size) { CXM::ps.setmonthlylistprintsize(size); }, true},
        {"all months", [] { CXM::printallthemonths(); },
         [](int32_t size) { CXM::ps.setmonthlylistprintsize(size); }, true},
        {"accounts listing", [] { CXM::printreport(CXM::accountsprintout(CXM::accountsmonth(12))); },
         [](int32_t size) { CXM::ps.setaccountslistprintsize(size); }, true},
        {"bottom line", [] { CXM::printreport(CXM::bottomlineprintout(CXM::figuresthrough(12), 0)); },
         [](int32_t size) { CXM::ps.setbottomlineprintsize(size); }, true},
        {"bottom line quarter",
         [] { CXM::printreport(CXM::bottomlineprintout(*CXM::bottomlinefigures(4), 4)); },
         [](int32_t size) { CXM::ps.setbottomlineprintsize(size); }, true},
        {"search report",
         [] { CXM::printreport(*CXM::searchdocument(CXM::mydf, {}), CXM::mydf, "12/31/2021"); },
         [](int32_t size) { CXM::ps.setreportslistprintsize(size); }, true},
        {"old expense form", [] { CXM::printinterimexpenseform(); }},
        {"old income form", [] { CXM::printinterimincomeform(); }},
        {"old year of forms", [] { CXM::printfullyearexpenseincomeforms(); }},
        {"old mileage form", [] { CXM::printinterimmileageform(); }},
        {"mileage month", [] { CXM::mileageprint(3); }, {}, true},
        {"mileage year", [] { CXM::domileageprintout(); }, {}, true},
        {"invoice", [] { invoice::printinvoice(fullinvoice()); },
         [](int32_t size) {
           CXM::ps.setinvoicedataprintsize(size);
           CXM::ps.setinvoicefieldnameprintsize(size);
         }},
        // The captions' size from the largest down while the values' goes up.
        {"invoice, sizes crossed", [] { invoice::printinvoice(fullinvoice()); },
         [](int32_t size) {
           CXM::ps.setinvoicedataprintsize(size);
           CXM::ps.setinvoicefieldnameprintsize(CXM::kSmallestFontSize + CXM::kLargestFontSize - size);
         }},
        {"check", [] { checks::printcheck(fullcheck(), false, demo); },
         [](int32_t size) { CXM::ps.setcheckprintsize(size); }},
        {"check, ink saver", [] { checks::printcheck(fullcheck(), true, demo); },
         [](int32_t size) { CXM::ps.setcheckprintsize(size); }},
    };
    for (bool landscape : {false, true}) {
      const std::string way = landscape ? " landscape" : " portrait";
      p.push_back({"transaction form" + way, [landscape] { CXM::printthetransactionform(landscape); }});
      p.push_back({"account list sheet" + way, [landscape] { CXM::printtheaccountlistform(landscape); }});
      p.push_back({"mileage form" + way, [landscape] { CXM::printthemileageentryform(landscape); }});
      p.push_back({"year book" + way, [landscape] { CXM::printthefullyearforms(landscape, true); }});
    }
    return p;
  }

  // Prints one printout on the paper as the user would; what lies beyond an
  // edge of a page, one line per text or shape, and which texts overlap, one
  // line per pair.  The messages shown are left in platform.dialogs.
  std::vector<std::string> printfaults(const Printout& printout, const Paper& paper,
                                       bool printanyway = true) {
    fakes::FakePrinting& printer = platform.printer;
    printer.usePaper(paper.name, paper.width, paper.height, paper.marginx, paper.marginy);
    printer.graphics.paperwidths = true;
    printer.graphics.calls.clear();
    printer.graphics.drawn.clear();
    platform.dialogs.answers.assign(4, Answer::Yes);
    platform.dialogs.buttonAnswers.assign(1, printanyway ? 1 : 0);
    platform.dialogs.messages.clear();
    platform.dialogs.questions.clear();
    printout.print();

    const double W = printer.graphics.surfaceWidth, H = printer.graphics.surfaceHeight;
    std::vector<std::string> faults;
    constexpr double slack = 0.01;
    auto outside = [&](double left, double top, double right, double bottom) {
      return left < -slack || top < -slack || right > W + slack || bottom > H + slack;
    };
    using Drawn = fakes::RecordingGraphics::DrawnText;
    auto shown = [&](const Drawn& t) {
      char box[160];
      std::snprintf(box, sizeof box, "%.1f..%.1f x %.1f..%.1f (%s %g) \"", t.left, t.right, t.top,
                    t.bottom, t.font.c_str(), t.size);
      return box + t.text + "\"";
    };
    std::map<int, std::vector<Drawn>> inked;  // by page
    for (const Drawn& drawn : printer.graphics.drawn) {
      const Drawn t = ink(drawn);
      if (t.right > t.left && outside(t.left, t.top, t.right, t.bottom))
        faults.push_back("beyond " + std::to_string(W) + " x " + std::to_string(H) + ": " + shown(t));
      inked[t.page].push_back(t);
    }
    // Texts overlap when their glyphs would meet: their ink boxes share more
    // than a hair across and down the page.
    for (auto& [page, texts] : inked) {
      std::sort(texts.begin(), texts.end(), [](const Drawn& a, const Drawn& b) { return a.top < b.top; });
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size() && texts[j].top < texts[i].bottom - slack; ++j)
          if (std::min(texts[i].right, texts[j].right) - std::max(texts[i].left, texts[j].left) > slack)
            faults.push_back("on page " + std::to_string(page) + " " + shown(texts[i]) +
                             " overlaps " + shown(texts[j]));
    }
    // Every frame's lines (a pen wide, inside its rectangle), by page: no
    // text's ink may lie on one.
    std::map<int, std::vector<print::TextBox>> frames;
    int page = 0;
    double pen = 1;
    for (const auto& c : printer.graphics.calls) {
      double a, b, w, h;
      char name[64];
      if (std::sscanf(c.c_str(), "page %d", &page) == 1 || std::sscanf(c.c_str(), "pen %lf", &pen) == 1)
        continue;
      if (std::sscanf(c.c_str(), "line %lf,%lf,%lf,%lf", &a, &b, &w, &h) == 4) {
        // Its ink: the pen's width about it, its square ends as far past them.
        const double half = pen / 2;
        if (outside(std::min(a, w) - half, std::min(b, h) - half, std::max(a, w) + half,
                    std::max(b, h) + half))
          faults.push_back(c);
      } else if (std::sscanf(c.c_str(), "drawRect %lf,%lf,%lf,%lf", &a, &b, &w, &h) == 4) {
        if (outside(a, b, a + w, b + h)) faults.push_back(c);
        frames[page].insert(frames[page].end(), {{a, b, a + w, b + pen},
                                                 {a, b + h - pen, a + w, b + h},
                                                 {a, b, a + pen, b + h},
                                                 {a + w - pen, b, a + w, b + h}});
      } else if (std::sscanf(c.c_str(), "fillRect %lf,%lf,%lf,%lf", &a, &b, &w, &h) == 4) {
        if (outside(a, b, a + w, b + h)) faults.push_back(c);
      } else if (std::sscanf(c.c_str(), "picture %63s %lf,%lf", name, &a, &b) == 3 &&
                 std::string(name) == "checkdemo") {
        if (outside(a, b, a + kDemoWidth, b + kDemoHeight)) faults.push_back(c);
      }
    }
    for (auto& [p, texts] : inked)
      for (const Drawn& t : texts)
        for (const print::TextBox& f : frames[p])
          if (t.right > t.left &&
              std::min(t.right, f.right) - std::max(t.left, f.left) > slack &&
              std::min(t.bottom, f.bottom) - std::max(t.top, f.top) > slack)
            faults.push_back("on a frame's line: " + shown(t));
    return faults;
  }

  // The smallest size a text with ink was drawn at in the last printout.
  double smallestdrawn() const {
    double smallest = 0;
    for (const auto& t : platform.printer.graphics.drawn)
      if (t.text.find_first_not_of(' ') != std::string::npos && (smallest == 0 || t.size < smallest))
        smallest = t.size;
    return smallest;
  }

  // Whether the sheet of the last printout on the paper stood wider than
  // tall: turned from its definition in landscape.
  bool sheetwide(const Paper& paper) const {
    return (platform.printer.printedOrientation == platform::Orientation::Landscape) !=
           (paper.width > paper.height);
  }

  // The size a listing's lines took: the one most of its texts were drawn
  // at (a page's title may be drawn smaller on its own).
  static double listingsize(const std::vector<double>& sizes) {
    std::map<double, int> counts;
    for (double size : sizes) ++counts[size];
    double most = 0;
    int count = 0;
    for (const auto& [size, n] : counts)
      if (n > count) {
        most = size;
        count = n;
      }
    return most;
  }

  // The sizes of the texts with ink in the last printout, in the order drawn.
  std::vector<double> inkedsizes() const {
    std::vector<double> sizes;
    for (const auto& t : platform.printer.graphics.drawn)
      if (t.text.find_first_not_of(' ') != std::string::npos) sizes.push_back(t.size);
    return sizes;
  }

  // The question asked before a printout prints too small to read well.
  std::string smallquestion() const {
    for (const std::string& q : platform.dialogs.questions)
      if (q.find("Print it all the same?") != std::string::npos) return q;
    return {};
  }

  // The part of a drawn text's box that its glyphs take: across its
  // characters (the blanks at either end cover nothing; a blank text
  // nothing at all), down its ink.
  fakes::RecordingGraphics::DrawnText ink(fakes::RecordingGraphics::DrawnText t) {
    fakes::RecordingGraphics& g = platform.printer.graphics;
    t.top = t.inkTop;
    t.bottom = t.inkBottom;
    const size_t first = t.text.find_first_not_of(' ');
    if (first == std::string::npos) {
      t.right = t.left;
      return t;
    }
    const std::string font = g.font();
    const double size = g.textSize();
    g.setFont(t.font);
    g.setTextSize(t.size);
    const double start = t.left;
    t.left = start + g.textWidth(std::string_view(t.text).substr(0, first));
    t.right = start + g.textWidth(std::string_view(t.text).substr(0, t.text.find_last_not_of(' ') + 1));
    g.setFont(font);
    g.setTextSize(size);
    return t;
  }

  static std::string listed(const std::vector<std::string>& faults) {
    std::ostringstream shown;
    shown << faults.size() << " faults:";
    for (size_t i = 0; i < faults.size() && i < 3; ++i) shown << "\n  " << faults[i];
    return shown.str();
  }

  // The printout is printed on the paper whole, every text on the page and
  // clear of the others; or the paper is too small for it, the user is told
  // so before anything prints, and printing it there all the same (a printer
  // that claims to hold it) would indeed cut it or run its texts together,
  // or print a text of it smaller than on A4 and Letter; a listing, even
  // with every text at 1 point.
  void expectprintedortold(const Printout& printout, const Paper& paper) {
    fakes::FakePrinting& printer = platform.printer;
    const std::vector<std::string> faults = printfaults(printout, paper);
    const std::vector<std::string> messages = platform.dialogs.messages;
    if (messages.empty()) {
      EXPECT_GT(printer.pageCount(), 0) << "printed nothing";
      EXPECT_TRUE(faults.empty()) << listed(faults);
      return;
    }
    EXPECT_TRUE(smallquestion().empty()) << smallquestion();
    ASSERT_EQ(messages.size(), 1u) << messages[0];
    EXPECT_NE(messages[0].find("does not fit on " + std::string(paper.name) + " paper"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(printer.pageCount(), 0);
    printer.reportedPaper = platform::Paper{"Roll", 1e6, 1e6, 1e6, 1e6};
    if (printout.listing) printer.graphics.largestSize = print::kSmallestSize;
    const bool cut = !printfaults(printout, paper).empty();
    const std::vector<double> sizes = inkedsizes();
    const double least = smallestdrawn();
    printer.reportedPaper.reset();
    printer.graphics.largestSize.reset();
    if (printout.listing) {
      EXPECT_TRUE(cut) << "refused, though it lies whole on the page at 1 point";
    } else if (!cut) {
      EXPECT_TRUE(smaller(printout, sizes, least, floorof(printout))) << "told on a paper that holds it";
    }
  }

  // The sizes a printout takes on A4 and Letter at their usual margins,
  // which its layout is made for: the least of a listing's lines and of its
  // smallest text (a page's title), and of each text of a printout at fixed
  // places (the less of the two papers'); the fewest sheets a listing takes
  // there; nothing from a paper where it does not fit.
  struct Floor {
    double listing = 0, least = 0;
    std::vector<double> texts;
    int sheets = 0;
  };
  // Whether a printout whose texts were drawn at `sizes`, the least
  // `least`, drew a text smaller than `floor`; the last one by default.
  bool smaller(const Printout& printout, const Floor& floor) const {
    return smaller(printout, inkedsizes(), smallestdrawn(), floor);
  }
  static bool smaller(const Printout& printout, const std::vector<double>& sizes, double least,
                      const Floor& floor) {
    if (printout.listing)
      return listingsize(sizes) + 1e-9 < floor.listing || (least > 0 && least + 1e-9 < floor.least);
    if (sizes.size() != floor.texts.size()) return false;
    for (size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] < floor.texts[i]) return true;
    return false;
  }

  Floor floorof(const Printout& printout) {
    Floor floor;
    const std::optional<platform::Orientation> chosen = platform.printer.chosenInPageSetup;
    platform.printer.chosenInPageSetup.reset();
    for (Paper paper : {kPapers[0], kPapers[1]}) {
      printfaults(printout, paper);
      if (!platform.dialogs.messages.empty()) continue;
      const double size = listingsize(inkedsizes()), least = smallestdrawn();
      const int sheets = platform.printer.pageCount();
      floor.listing = floor.listing == 0 ? size : std::min(floor.listing, size);
      floor.least = floor.least == 0 ? least : std::min(floor.least, least);
      floor.sheets = floor.sheets == 0 ? sheets : std::min(floor.sheets, sheets);
      const std::vector<double> sizes = inkedsizes();
      if (floor.texts.empty()) floor.texts = sizes;
      else if (floor.texts.size() == sizes.size())
        for (size_t i = 0; i < sizes.size(); ++i) floor.texts[i] = std::min(floor.texts[i], sizes[i]);
    }
    platform.printer.chosenInPageSetup = chosen;
    return floor;
  }

  // On any paper: the printout prints whole, every text on the sheet, clear
  // of the others and off the frames' lines (or the user is told it does not
  // fit, as expectprintedortold).  A listing that prints smaller than
  // `floor`, or a printout at fixed places a text of which does, does so
  // only after the user was asked, the question naming the paper and the
  // size its lines print at; printed all the same it is whole too; and
  // declined, nothing prints.  Its pages wider than tall when `wide`, taller
  // than wide when not, on a sheet that is not square.
  void expectwholeoraskedortold(const Printout& printout, const Paper& paper, const Floor& floor,
                                std::optional<bool> wide = {}) {
    fakes::FakePrinting& printer = platform.printer;
    const std::vector<std::string> faults = printfaults(printout, paper);
    const std::string question = smallquestion();
    if (wide && paper.width != paper.height && printer.pageCount() > 0) {
      EXPECT_EQ(sheetwide(paper), *wide);
    }
    if (!platform.dialogs.messages.empty()) {
      ASSERT_TRUE(question.empty()) << question;
      expectprintedortold(printout, paper);
      return;
    }
    EXPECT_GT(printer.pageCount(), 0) << "printed nothing";
    EXPECT_TRUE(faults.empty()) << listed(faults);
    const bool many = printout.listing && print::fartoomanysheets(printer.pageCount(), floor.sheets);
    if (question.empty()) {
      EXPECT_FALSE(smaller(printout, floor)) << "a text below its size on A4 and Letter, untold";
      EXPECT_FALSE(many) << printer.pageCount() << " sheets against " << floor.sheets << ", untold";
      return;
    }
    EXPECT_TRUE(smaller(printout, floor) || many) << question;
    EXPECT_NE(question.find(std::string(paper.name) + " paper"), std::string::npos) << question;
    if (printout.listing && listingsize(inkedsizes()) + 1e-9 < floor.listing) {
      char size[64];
      std::snprintf(size, sizeof size, "would print at %g point", listingsize(inkedsizes()));
      EXPECT_NE(question.find(size), std::string::npos) << question;
    }
    if (many) {
      std::string unseparated = question;  // "12,000 sheets"
      unseparated.erase(std::remove(unseparated.begin(), unseparated.end(), ','), unseparated.end());
      EXPECT_NE(unseparated.find("take " + std::to_string(printer.pageCount()) + " sheets"),
                std::string::npos)
          << question;
    }
    printfaults(printout, paper, false);
    EXPECT_EQ(printer.pageCount(), 0) << "printed though declined";
    EXPECT_TRUE(platform.dialogs.messages.empty());
  }

  void expectnofault(const Printout& printout, const Paper& paper) {
    const std::vector<std::string> faults = printfaults(printout, paper);
    EXPECT_GT(platform.printer.pageCount(), 0) << printout.name << " printed nothing";
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
    EXPECT_TRUE(faults.empty()) << listed(faults);
  }
};

TEST_F(EveryPrintout, EveryPaperPrintsItWholeOrIsToldTooSmall) {
  for (const auto* papers : {&kPapers, &kMorePapers}) {
    for (const Paper& paper : *papers) {
      for (const Printout& printout : printouts()) {
        SCOPED_TRACE(printout.name + " on " + paper.name);
        expectprintedortold(printout, paper);
      }
    }
  }
  for (const Paper& paper : {kPapers[0], kPapers[1]})
    for (const Printout& printout : printouts()) {
      SCOPED_TRACE(printout.name + " on " + paper.name);
      expectnofault(printout, paper);
    }
}

// Every paper Qt offers, at the stored sizes' defaults and at the smallest
// and the largest the preferences keep: each printout whole on the sheet or
// told before it prints, and a listing smaller than on A4 and Letter only
// after the user chose to print it so.
TEST_F(EveryPrintout, EveryPaperQtOffersPrintsItWholeOrAsksOrTells) {
  for (int32_t size : {0, CXM::kSmallestFontSize, CXM::kLargestFontSize}) {
    for (const Printout& printout : printouts()) {
      if (size != 0 && !printout.storesize) continue;
      CXM::inittheprefs();
      if (size != 0) printout.storesize(size);
      const Floor floor = floorof(printout);
      for (const fakes::OfferedPaper& offered : fakes::kOfferedPapers) {
        const Paper paper{offered.name, offered.width, offered.height};
        SCOPED_TRACE(printout.name + " at " + (size ? std::to_string(size) : "the default") +
                     " on " + paper.name);
        expectwholeoraskedortold(printout, paper, floor);
      }
    }
  }
}

// Papers and margins the user set up, each measured as it prints: no
// margins, the usual ones, wide ones at the sides (a binding margin), at
// head and foot, or all round, uneven ones; a card and slips of the user's
// own; a wide, short band (an envelope inside 40 mm margins); papers defined
// wider than tall (Ledger, a slip of 210 x 99 mm), set up either way.  Each
// printout prints whole with its pages the way its orientation stands them
// on the sheet's shape (as on A4), or asks before printing smaller than on
// A4 and Letter at their usual margins, or is refused where even 1 point
// would not lie whole inside the margins.
TEST_F(EveryPrintout, EveryMarginAndEveryWayOfAPaperIsMeasuredToo) {
  // The fake printer turns the margins with the paper.
  const Paper papers[] = {
      {"A4", 595, 842, 0, 0},
      {"A4", 595, 842},
      {"A4", 595, 842, 340, 10},  // 120 mm at either side
      {"A4", 595, 842, 283, 10},  // 100 mm
      {"A4", 595, 842, 170, 10},  // 60 mm
      {"Letter / ANSI A", 612, 792, 227, 227},  // 80 mm all round
      {"A3", 842, 1191, 10, 397},  // 140 mm at head and foot
      {"A3", 842, 1191, 397, 10},
      {"A4", 595, 842, 10, 397},
      {"A3", 842, 1191, 200, 200},
      {"Legal", 612, 1008, 100, 150},
      {"B4", 709, 1001, 113, 113},  // 40 mm
      {"Envelope US 10", 297, 684, 113, 113},
      {"JIS B5", 516, 729, 227, 227},
      {"Executive (7.25 x 10.5 in)", 522, 756, 227, 227},
      {"Custom", 283, 425},  // a card of 100 x 150 mm
      {"Custom", 425, 283, 30, 30},
      {"Custom", 1000, 1400, 300, 300},
  };
  const Paper wide[] = {
      {"A4", 595, 842},
      {"Ledger / ANSI B", 1224, 792},
      {"Custom", 595, 281},  // a slip of 210 x 99 mm
  };
  fakes::FakePrinting& printer = platform.printer;
  for (const Printout& printout : printouts()) {
    CXM::inittheprefs();
    printer.chosenInPageSetup.reset();
    const Floor floor = floorof(printout);
    expectnofault(printout, kPapers[0]);
    const bool across = sheetwide(kPapers[0]);
    auto trace = [&](const Paper& paper) {
      return printout.name + " on " + paper.name + " " + std::to_string(paper.width) + " x " +
             std::to_string(paper.height) + " in " + std::to_string(paper.marginx) + ", " +
             std::to_string(paper.marginy);
    };
    for (const Paper& paper : papers) {
      SCOPED_TRACE(trace(paper));
      expectwholeoraskedortold(printout, paper, floor, across);
    }
    for (const Paper& paper : wide) {
      for (auto way : {platform::Orientation::Portrait, platform::Orientation::Landscape}) {
        SCOPED_TRACE(trace(paper) + (way == platform::Orientation::Landscape ? ", set up landscape" : ""));
        printer.chosenInPageSetup = way;
        expectwholeoraskedortold(printout, paper, floor, across);
      }
    }
    printer.chosenInPageSetup.reset();
  }
}

// The same at every text size the preferences keep for a printout, the
// smallest to the largest the font dialog offers.
TEST_F(EveryPrintout, EveryPaperPrintsItWholeOrIsToldTooSmallAtEveryStoredSize) {
  for (int32_t size = CXM::kSmallestFontSize; size <= CXM::kLargestFontSize; ++size) {
    for (const Paper& paper : kPapers) {
      for (const Printout& printout : printouts()) {
        if (!printout.storesize) continue;
        SCOPED_TRACE(printout.name + " at " + std::to_string(size) + " on " + paper.name);
        CXM::inittheprefs();
        printout.storesize(size);
        expectprintedortold(printout, paper);
      }
    }
  }
}

// A check as a landscape gardener writes one: no address line has a
// descender, so its lines 13 apart hold the glyphs of 17 points (tall
// letters 0.73 above the baseline, the rest 0.02 below) but not 17.5.
checks::CheckData gardenerscheck() {
  checks::CheckData c;
  c.date = "September 28, 2021";
  c.payee = "Oak Street Bakehouse";
  c.address = {"Oak Street Bakehouse", "1200 Shore Road", "Portland ME 04101", "Attn: Lara Holt"};
  c.amount = "720.00";
  return c;
}

// Printouts keep their stored sizes wherever the glyphs of their texts do
// not meet, though the fonts' lines (their leading above and below) would
// overlap: the invoice at its defaults prints its values, its captions and
// a company block of two lines at 15; a check's items print at the stored
// size up to the largest at which its address lines' letters stay apart.
TEST_F(EveryPrintout, TheStoredSizesAreKeptWhereTheGlyphsStandClear) {
  auto& df = CXM::mydf;
  df.setcompnameoninvoice("Harbor Landscaping");
  df.setaddressline1("1200 Shore Road, Portland ME");
  for (auto set : {&CXM::BigDataFork::setaddressline2, &CXM::BigDataFork::setaddressline3,
                   &CXM::BigDataFork::settelephoneline, &CXM::BigDataFork::setemailline,
                   &CXM::BigDataFork::setwebsiteline})
    (df.*set)("");
  invoice::InvoiceForm form = invoice::formfromtemplate(df, 0);
  form[invoice::DateText] = "September 28, 2021";
  form[invoice::InvoiceNumberText] = "1042";
  form[invoice::CustomerNumberText] = "C-17";
  const char* billto[] = {"Oak Street Bakehouse", "Attn: Lara Holt", "1200 Shore Road",
                          "Portland ME 04101"};
  for (int k = 0; k < 4; ++k) form[invoice::BillToText(k)] = billto[k];
  form[invoice::TermsText] = "Net 30 days";
  form[invoice::DescriptionText(0)] = "Spring cleanup, hedges and beds (12 hrs)";
  form[invoice::AmountText(0)] = "720.00";
  form[invoice::TotalAmountText] = "720.00";
  CXM::inittheprefs();
  expectnofault({"invoice", [&] { invoice::printinvoice(form); }}, kPapers[1]);
  std::map<std::string, std::set<double>> sizes;  // by font
  for (const auto& t : platform.printer.graphics.drawn)
    if (t.text != "INVOICE") sizes[t.font].insert(t.size);
  EXPECT_EQ(sizes, (std::map<std::string, std::set<double>>{
                       {"System", {15}}, {"Courier", {15}}, {"Helvetica", {15}}}));

  fakes::FakePicture demo("checkdemo", 575, 250);
  for (int32_t size = CXM::kSmallestFontSize; size <= CXM::kLargestFontSize; ++size) {
    SCOPED_TRACE(size);
    CXM::ps.setcheckprintsize(size);
    expectnofault({"check", [&] { checks::printcheck(gardenerscheck(), false, demo); }}, kPapers[1]);
    // The date keeps right of the form's "DATE", 175 from its right end:
    // 18 characters hold 16 points.
    for (const auto& t : platform.printer.graphics.drawn)
      if (t.top < checks::kPartHeight) {
        EXPECT_EQ(t.size, std::min(size, t.text == gardenerscheck().date ? 16 : 17)) << t.text;
      }
  }
}

// The check's preview shows the check as it prints: every item in the
// printed font at the size it prints at (after any step-down), at the
// preview's own places (the date's and the amount's right ends 90 further
// right, the pay-to line 15, the address lines 10 and the words 5, and 15 to
// 25 lower) with the room they have on paper, its items clear of one
// another, and of the form picture's
// captions where the paper leaves them room: the words never run over
// "DOLLARS", a date of the field's 23 characters clears "DATE" at every size.
TEST_F(EveryPrintout, TheChecksPreviewShowsItAsItPrints) {
  struct Offset {
    bool right;       // placed by its right end
    double dx, dy;
  };
  // The form picture's captions, as the preview draws them (9-point sans).
  const print::TextBox kDate{455, 55, 480, 62}, kDollars{601, 120, 643, 127};
  fakes::FakePicture demo("checkdemo", 575, 250), form("checkpic", 676, 258);
  checks::CheckData longdate = gardenerscheck();
  longdate.date = "Wednesday, September 28";
  longdate.amount = "127775.77";  // 72 characters of words: 13 points in the check's 565
  for (const checks::CheckData& check : {fullcheck(), gardenerscheck(), longdate}) {
    for (int32_t size = CXM::kSmallestFontSize; size <= CXM::kLargestFontSize; ++size) {
      SCOPED_TRACE(check.date + " at " + std::to_string(size));
      CXM::ps.setcheckprintsize(size);
      expectnofault({"check", [&] { checks::printcheck(check, false, demo); }}, kPapers[1]);
      std::vector<fakes::RecordingGraphics::DrawnText> printed;  // in the order drawn
      for (const auto& t : platform.printer.graphics.drawn)
        if (t.top < checks::kPartHeight) printed.push_back(t);
      fakes::RecordingGraphics preview;
      preview.paperwidths = true;
      preview.surfaceWidth = 676;
      preview.surfaceHeight = 258;
      checks::drawcheckpreview(preview, check, form);
      ASSERT_EQ(preview.drawn.size(), printed.size());
      // In the order drawn: date, pay-to line, address lines, words, amount.
      std::vector<Offset> offsets = {{true, 90, 15}, {false, 15, 20}};
      offsets.insert(offsets.end(), check.address.size(), {false, 10, 25});
      offsets.insert(offsets.end(), {{false, 5, 20}, {true, 90, 20}});
      std::vector<print::TextBox> inks;
      for (size_t i = 0; i < preview.drawn.size(); ++i) {
        const auto& t = preview.drawn[i];
        const auto& p = printed[i];
        SCOPED_TRACE(t.text);
        ASSERT_EQ(t.text, p.text);
        const Offset& o = offsets.at(i);
        EXPECT_EQ(t.font, p.font);
        EXPECT_EQ(t.size, p.size);
        EXPECT_NEAR(o.right ? t.right : t.left, (o.right ? p.right : p.left) + o.dx, 1e-9);
        EXPECT_NEAR(t.top, p.top + o.dy, 1e-9);
        inks.push_back({t.left, t.inkTop, t.right, t.inkBottom});
      }
      auto meet = [](const print::TextBox& a, const print::TextBox& b) {
        return std::min(a.right, b.right) > std::max(a.left, b.left) &&
               std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
      };
      for (size_t i = 0; i < inks.size(); ++i) {
        for (size_t j = i + 1; j < inks.size(); ++j)
          EXPECT_FALSE(meet(inks[i], inks[j])) << preview.drawn[i].text << " / " << preview.drawn[j].text;
        EXPECT_FALSE(meet(inks[i], kDollars)) << preview.drawn[i].text;
        EXPECT_FALSE(meet(inks[i], kDate)) << preview.drawn[i].text;
      }
    }
  }
}

// The accounts listing steps down as a whole: every line whole, one size for
// all of them (below the stored 9 points on portrait A4 and Letter), every
// line at the same left edge, so the columns stay one under the other.
TEST_F(EveryPrintout, TheAccountsListingStepsDownAsAWhole) {
  const CXM::PrintedReport report = CXM::accountsprintout(CXM::accountsmonth(12));
  ASSERT_EQ(report.textsize, 9);
  for (const Paper& paper : {kPapers[0], kPapers[1]}) {
    SCOPED_TRACE(paper.name);
    EXPECT_TRUE(printfaults({"accounts listing", [&] { CXM::printreport(report); }}, paper)
                    .empty());
    std::set<double> sizes, lefts;
    std::multiset<std::string> texts;
    for (const auto& t : platform.printer.graphics.drawn) {
      sizes.insert(t.size);
      lefts.insert(t.left);
      texts.insert(t.text);
    }
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_LT(*sizes.begin(), 9);
    EXPECT_GE(*sizes.begin(), 4);
    EXPECT_EQ(lefts, std::set<double>{50});
    for (const std::string& line : report.lines) EXPECT_EQ(texts.count(line), 1u) << line;
  }
}

// The monthly listing and the search report at the largest stored size: the
// heading and every line at one size below it (the columns one under the
// other, at one left edge), every line drawn as often as it is listed, the
// lines past a page's bottom on the next pages.
TEST_F(EveryPrintout, AListingAtTheLargestSizeStepsDownAsAWholeAndRunsOnToMorePages) {
  CXM::ps.setmonthlylistprintsize(CXM::kLargestFontSize);
  CXM::ps.setreportslistprintsize(CXM::kLargestFontSize);
  struct Listing {
    std::string name;
    std::function<void()> print;
    std::multiset<std::string> lines;  // each drawn as often as it is here
    std::set<std::string> columned;    // the lines, the headings (and titles) at one size
  };
  std::multiset<std::string> monthlines;
  for (int64_t i = 0; i < CXM::numentries; ++i)
    monthlines.insert(CXM::getstufftextline(CXM::mydf, 12, i, false, true, false));
  std::set<std::string> monthcolumned(monthlines.begin(), monthlines.end());
  monthcolumned.insert(CXM::embedtaxnames(CXM::mydf, CXM::kMonthlyHeadingFull));
  const CXM::SearchReport found = *CXM::searchdocument(CXM::mydf, {});
  const CXM::ReportPrintout report = CXM::reportprintout(found, CXM::mydf, "12/31/2021");
  std::set<std::string> reportcolumned(report.lines.begin(), report.lines.end());
  reportcolumned.insert({report.heading, report.dashes});
  reportcolumned.insert(report.titlelines.begin(), report.titlelines.end());
  const Listing listings[] = {
      {"monthly listing", [] { CXM::printthemonthlylist(); }, monthlines, monthcolumned},
      {"search report", [&] { CXM::printreport(found, CXM::mydf, "12/31/2021"); },
       {report.lines.begin(), report.lines.end()}, reportcolumned},
  };
  for (const Listing& listing : listings) {
    for (const Paper& paper : {kPapers[0], kPapers[1]}) {
      SCOPED_TRACE(listing.name + " on " + paper.name);
      expectnofault({listing.name, listing.print}, paper);
      EXPECT_GT(platform.printer.pageCount(), 1);
      std::set<double> sizes, lefts;
      std::multiset<std::string> texts;
      double largest = 0;
      for (const auto& t : platform.printer.graphics.drawn) {
        largest = std::max(largest, t.size);
        texts.insert(t.text);
        if (!listing.columned.count(t.text)) continue;
        sizes.insert(t.size);
        lefts.insert(t.left);
      }
      EXPECT_LE(largest, CXM::kLargestFontSize);
      ASSERT_EQ(sizes.size(), 1u);
      EXPECT_LT(*sizes.begin(), CXM::kLargestFontSize);
      EXPECT_GE(*sizes.begin(), 8);
      EXPECT_EQ(lefts, std::set<double>{5});
      for (const std::string& line : std::set<std::string>(listing.lines.begin(), listing.lines.end()))
        EXPECT_EQ(texts.count(line), listing.lines.count(line)) << line;
    }
  }
}

// A text that fits at its size keeps it; one that does not is drawn whole at
// the largest size, half a point at a time, that keeps it on the page, and
// the size is put back for the next text.  An anchor past the page's edge
// is moved onto it: a text never has room where there is no page.
TEST_F(EveryPrintout, ATextTooWideForThePageStepsDownUntilItFits) {
  fakes::RecordingGraphics g;  // 612 wide; a character is 0.6 x the size
  struct Case {
    size_t chars;
    double x;
    print::Anchor anchor;
    double size;  // drawn at
    double left;  // its left end
  };
  const Case cases[] = {
      {50, 10, print::Anchor::Left, 12, 10},       // 360 wide: fits
      {100, 10, print::Anchor::Left, 10, 10},      // 720 at 12 > 602; 600 at 10
      {100, 601, print::Anchor::Right, 10, 1},     // ends at 601: 601 room
      {100, 137, print::Anchor::Centre, 4.5, 2},   // room 274: 270 at 4.5
      {47, 306, print::Anchor::Centre, 12, 136.8},  // the middle of the page: fits
      {4000, 10, print::Anchor::Left, print::kSmallestSize, 10},  // never below the floor
      {10, 700, print::Anchor::Right, 12, 540},    // an anchor past the edge moves onto it
      {100, 700, print::Anchor::Right, 10, 12},    // and the room is the page's: 612
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    g.calls.clear();
    g.drawn.clear();
    g.setTextSize(12);
    print::drawonpage(g, std::string(c.chars, 'x'), c.x, 100, c.anchor);
    ASSERT_EQ(g.drawn.size(), 1u);
    EXPECT_EQ(g.drawn[0].text, std::string(c.chars, 'x'));
    EXPECT_DOUBLE_EQ(g.drawn[0].size, c.size);
    EXPECT_NEAR(g.drawn[0].left, c.left, 1e-9);
    EXPECT_EQ(g.textSize(), 12);
  }
  g.drawn.clear();
  print::drawonpage(g, "", 10, 100, print::Anchor::Left);
  EXPECT_TRUE(g.drawn.empty());
}

// A printout of lines at fixed places (a form) is measured as a whole: the
// size steps down until the glyphs of its last line stay above the page's
// bottom, and the context keeps the size it had.
TEST_F(EveryPrintout, AFormTooLongForThePageStepsDownUntilItsLastLineFits) {
  fakes::RecordingGraphics g;  // a line 1.2 x the size
  g.inkAbove = 0.8;
  g.inkBelow = 0.4;
  g.surfaceHeight = 100;
  auto lines = [](int count) {
    return [count](platform::Graphics& m) {
      for (int i = 1; i <= count; ++i) m.drawText("x", 10, i * m.textHeight());
    };
  };
  struct Case {
    int lines;
    double size;
  };
  // The glyphs of n lines end 1.2 n + 0.4 sizes down.
  for (const Case& c : {Case{6, 12}, Case{8, 10}, Case{20, 4}, Case{500, print::kSmallestSize}}) {
    SCOPED_TRACE(c.lines);
    g.setTextSize(12);
    g.calls.clear();
    EXPECT_DOUBLE_EQ(print::fitpagessize(g, 12, lines(c.lines)), c.size);
    EXPECT_EQ(g.textSize(), 12);
    EXPECT_TRUE(g.callsStartingWith("text ").empty());
  }
}

// A printout measured on a page lies whole only where the ink of every text
// does: a text's ink reaches as high as its highest glyph and as low as its
// lowest, wherever in the text they stand, and across its characters but
// not its outer blanks.
TEST_F(EveryPrintout, AMeasuredTextReachesAsFarAsItsFurthestGlyphEveryWay) {
  fakes::RecordingGraphics fonts;  // 10 points: a character 6 wide
  fonts.paperwidths = true;
  fonts.setFont("Courier");
  fonts.setTextSize(10);
  struct Case {
    const char* text;
    double x, y;  // its baseline's left end on a page 100 x 50
    bool beyond;
  };
  // A "g" reaches 2.1 below the baseline, an "x" 0.2; an accented capital
  // 8.4 above it.
  const Case cases[] = {
      {"xxgxx", 10, 48, true},  // the "g" past the foot
      {"xxgxx", 10, 47.9, false},
      {"xxxxx", 10, 49.8, false},
      {"xx\u00c9xx", 10, 8, true},  // the accent past the head
      {"xx\u00c9xx", 10, 8.4, false},
      {"  xxxxxxxx  ", 40, 30, false},  // its ink ends at 100, its blanks at 112
      {"  xxxxxxxx  ", 41, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.x) + ", " + std::to_string(c.y));
    const print::Measured m = print::measure(fonts, 100, 50, [&](platform::Graphics& g) {
      g.drawText("xxxxx", 10, 25);  // whole in the page
      g.drawText(c.text, c.x, c.y);
    });
    EXPECT_EQ(m.beyond, c.beyond);
    EXPECT_EQ(m.smallest, 10);
  }
}

// A block of texts at fixed places is drawn at the largest size, half a
// point at a time, at which no two of its texts' glyphs meet and none meets
// a text already on the page: lines a fixed step apart step down until
// their ink fits the step (glyphs that only touch stand clear), texts on one
// line until they no longer run into one another (their outer blanks take no
// room).  The font's lines, higher than the ink, decide nothing.  All of the
// block at that one size, once; its ink boxes join the page's; the context
// keeps its size.
TEST_F(EveryPrintout, ABlockAtFixedPlacesStepsDownAsOneUntilItsGlyphsStandClear) {
  fakes::RecordingGraphics g;  // a character 0.6, a line 1.2 x the size
  g.inkAbove = 0.8;            // glyphs 1.0 x the size high
  g.inkBelow = 0.2;
  using Draw = std::function<void(platform::Graphics&)>;
  auto rows = [](double step) -> Draw {
    return [step](platform::Graphics& m) {
      for (int i = 0; i < 3; ++i) m.drawText("abc", 10, 100 + step * i);
    };
  };
  auto row = [](std::string left, std::string right) -> Draw {
    return [left, right](platform::Graphics& m) {
      print::drawonpage(m, left, 10, 100, print::Anchor::Left);
      print::drawonpage(m, right, 200, 100, print::Anchor::Right);
    };
  };
  const print::TextBox above{0, 0, 200, 50};
  struct Case {
    const char* what;
    Draw draw;
    std::vector<print::TextBox> placed;
    double size;
  };
  const Case cases[] = {
      {"lines 30 apart hold 24", rows(30), {}, 24},
      {"lines 15 apart: the glyphs of 15 touch, its lines (18) would overlap", rows(15), {}, 15},
      {"lines 14.2 apart", rows(14.2), {}, 14},
      {"lines 15 apart, as far from what stands left of them", rows(15), {{0, 0, 10, 200}}, 15},
      {"20 + 10 characters in 190", row(std::string(20, 'x'), std::string(10, 'y')), {}, 10.5},
      {"outer blanks take no room", row("xxxxx" + std::string(15, ' '), "     y"), {}, 24},
      {"below a text already there: 0.8 x 12.5 reaches it", [](platform::Graphics& m) {
         m.drawText("abc", 10, 60);
       }, {above}, 12.5},
      {"never clear", [](platform::Graphics& m) {
         m.drawText("abc", 10, 60);
         m.drawText("abc", 10, 60);
       }, {}, print::kSmallestSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.drawn.clear();
    g.setTextSize(12);
    std::vector<print::TextBox> placed = c.placed;
    EXPECT_DOUBLE_EQ(print::drawclear(g, 24, c.draw, placed), c.size);
    EXPECT_EQ(g.textSize(), 12);
    ASSERT_FALSE(g.drawn.empty());
    for (const auto& t : g.drawn) EXPECT_DOUBLE_EQ(t.size, c.size) << t.text;
    ASSERT_EQ(placed.size(), c.placed.size() + g.drawn.size());
    for (size_t i = 0; i < g.drawn.size(); ++i) {
      EXPECT_DOUBLE_EQ(placed[c.placed.size() + i].top, g.drawn[i].inkTop);
      EXPECT_DOUBLE_EQ(placed[c.placed.size() + i].bottom, g.drawn[i].inkBottom);
    }
  }
}

}  // namespace
