#include "print/printjob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "document/cxm.h"
#include "document/plain_write.h"
#include "document/textmoney.h"
#include "platform/platform.h"
#include "print/fitting.h"

namespace print {

std::string cannotstartmessage(const std::string& destination) {
  return "The printout could not be started on \"" + destination +
         "\". Please check the printer, or the folder of the file, and try again.";
}

std::string failedmessage(const std::string& destination) {
  return "Printing on \"" + destination + "\" failed. The printout may be incomplete.";
}

std::string papernotofferedmessage(const std::string& destination, const platform::Paper& paper) {
  char size[64];
  std::snprintf(size, sizeof size, " (%.0f x %.0f points)", std::min(paper.width, paper.height),
                std::max(paper.width, paper.height));
  return "\"" + destination + "\" has no " + (paper.name.empty() ? "paper" : paper.name + " paper") +
         size + " and would print on another paper. Nothing was printed.\n\nPlease choose a paper "
         "the printer has in the page set-up and print again.";
}

bool holds(const platform::Paper& paper, const PageNeed& need) {
  // Sizes come rounded from the printing system: a tenth of a point is slack.
  constexpr double slack = 0.1;
  return paper.printableWidth + slack >= need.width && paper.printableHeight + slack >= need.height;
}

Margins marginsof(const platform::Paper& paper) {
  return {std::max(0.0, paper.width - paper.printableWidth),
          std::max(0.0, paper.height - paper.printableHeight)};
}

platform::Paper sheet(const std::string& name, double width, double height,
                      platform::Orientation orientation, const Margins& margins) {
  const double shorter = std::min(width, height), longer = std::max(width, height);
  const bool across = orientation == platform::Orientation::Landscape;
  const double w = across ? longer : shorter, h = across ? shorter : longer;
  return {name, w, h, std::max(0.0, w - margins.across), std::max(0.0, h - margins.down),
          margins.across / 2, margins.down / 2};
}

namespace {

platform::Paper likechosen(const PaperSize& p, platform::Orientation orientation, const Margins& margins) {
  return sheet(p.name, p.width, p.height, orientation, margins);
}

// The chosen sheet, inside other margins.
platform::Paper within(const platform::Paper& chosen, const Margins& margins) {
  platform::Paper p = chosen;
  p.printableWidth = std::max(0.0, p.width - margins.across);
  p.printableHeight = std::max(0.0, p.height - margins.down);
  p.left = margins.across / 2;
  p.top = margins.down / 2;
  return p;
}

std::string papername(const platform::Paper& paper) {
  return paper.name.empty() ? "the paper chosen" : paper.name + " paper";
}

// "5", "5.5"
std::string points(double size) {
  const int64_t tenths = std::llround(size * 10);
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

// "1 point", "5.5 points"
std::string pointsword(double size) { return points(size) + (points(size) == "1" ? " point" : " points"); }

// "the usual margins (3.5 mm)": the widest of them, in millimetres.
std::string usualmargins(double usual) {
  return "the usual margins (" + points(std::max(0.0, usual) * 25.4 / 72) + " mm)";
}

// The margins the papers advised print it in, where they are not the ones
// chosen (or the ones chosen are not the usual ones).
std::string papersmargins(const Advice& advice) {
  return advice.papersatusual    ? " with " + usualmargins(advice.usual)
         : advice.papersatchosen ? " with the margins chosen"
                                 : "";
}

// "640", "12,000"
std::string counted(int n) { return CXM::getfiss(n, 0); }

// "1 sheet", "12,000 sheets"
std::string sheetsword(int sheets) { return counted(sheets) + (sheets == 1 ? " sheet" : " sheets"); }

// What the sheet chosen gives with the usual margins.
std::string atusualmargins(const Advice& advice, const platform::Paper& paper) {
  return "With " + usualmargins(advice.usual) + " it " +
         (advice.size > 0 ? "prints at " + pointsword(advice.size) + " on " : "fits on ") +
         papername(paper) + (advice.sheets > 0 ? " and takes " + sheetsword(advice.sheets) : "") + ".";
}

// What to do instead, as a message's last paragraph.
std::string advicewords(const Advice& advice, const platform::Paper& paper, const char* doing) {
  if (advice.margins)
    return atusualmargins(advice, paper) + " Please choose smaller margins in the page set-up and " +
           doing + ".";
  if (advice.papers.empty())
    return "Please choose a larger paper, or smaller margins in the page set-up, and " +
           std::string(doing) + ".";
  return "Please choose " + advice.papers + " paper" + papersmargins(advice) + " and " + doing + ".";
}

}  // namespace

std::string fittingpapers(platform::Orientation orientation, const Margins& margins,
                          const std::function<bool(const platform::Paper&)>& fits, bool common) {
  std::vector<platform::Paper> fitting;
  for (const PaperSize& p : kPaperSizes) {
    const platform::Paper paper = likechosen(p, orientation, margins);
    if (fits(paper)) fitting.push_back(paper);
  }
  auto smaller = [](const platform::Paper& a, const platform::Paper& b) {
    return a.width * a.height < b.width * b.height;
  };
  std::stable_sort(fitting.begin(), fitting.end(), smaller);
  std::vector<platform::Paper> named(fitting.begin(), fitting.begin() + std::min<size_t>(3, fitting.size()));
  if (common) {
    for (const platform::Paper& p : fitting) {
      const bool isnamed = std::any_of(named.begin(), named.end(),
                                       [&](const platform::Paper& n) { return n.name == p.name; });
      if (!isnamed && (p.name == "A4" || p.name == "Letter")) named.push_back(p);
    }
    std::stable_sort(named.begin(), named.end(), smaller);
  }
  std::string papers;
  for (size_t i = 0; i < named.size(); ++i) {
    if (i > 0) papers += i + 1 == named.size() ? " or " : ", ";
    papers += named[i].name;
  }
  return papers;
}

std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper,
                                const Advice& advice) {
  const bool narrow = paper.printableWidth + 0.1 < need.width;
  const bool short_ = paper.printableHeight + 0.1 < need.height;
  const char* cut = narrow && short_ ? "its right side and its foot"
                    : narrow         ? "its right side"
                                     : "its foot";
  return need.what + " does not fit on " + papername(paper) +
         (advice.margins ? " inside the margins chosen: " : ": ") + cut +
         " would be cut off. Nothing was printed.\n\n" + advicewords(advice, paper, "print again");
}

std::string listingcutmessage(const Listing& listing, const platform::Paper& paper,
                              const Advice& advice) {
  return listing.what + " does not fit on " + papername(paper) +
         (advice.margins ? " inside the margins chosen: its lines would run past them"
                         : ": the sheet is too small for its lines") +
         " even at the smallest text size. Nothing was printed.\n\n" +
         advicewords(advice, paper, "print again");
}

bool fartoomanysheets(int sheets, int fewest) {
  return fewest > 0 && sheets > kSheetsTimes * fewest && sheets - fewest >= kSheetsMore;
}

namespace {

// The last paragraph but one of a question: where it prints `aslarge` as on
// A4 and Letter ("at 9 points or larger"; empty where its size is not asked
// about), on fewer sheets where `fewer`.
std::string largerwords(const Advice& advice, const platform::Paper& paper, const std::string& aslarge,
                        bool fewer) {
  if (advice.margins) return atusualmargins(advice, paper);
  const std::string papers =
      (advice.papers.empty() ? "A4 or Letter" : advice.papers) + " paper" +
      (advice.papers.empty() ? " with " + usualmargins(advice.usual) : papersmargins(advice)) + ".";
  if (aslarge.empty()) return "It takes fewer sheets on " + papers;
  return "It prints " + aslarge + (fewer ? ", on fewer sheets," : "") + " on " + papers;
}

// A question's first paragraph: `what` prints its lines, or a text of it
// (`text`), at `size` on `paper`, smaller than the `onA4` it takes there.
std::string smallerwords(const std::string& what, bool text, const platform::Paper& paper,
                         double size, const std::string& onA4) {
  return what + (text ? " would print a text at " : " would print at ") + pointsword(size) + " on " +
         papername(paper) + ", smaller than the " + onA4 +
         " it takes on A4 and Letter paper with their usual margins, and may be hard to read.";
}

std::string question(const std::string& first, const std::string& advice) {
  return first + "\n\n" + advice + "\n\nPrint it all the same?";
}

}  // namespace

std::string listingquestion(const Listing& listing, const platform::Paper& paper,
                            const ListingAsk& ask, const Advice& advice) {
  const bool sized = ask.floor > 0, sheets = ask.sheets > 0;
  const std::string against = counted(ask.fewest) + " of " + ask.fewestpaper + " paper";
  std::string first;
  if (sized) {
    const std::string onA4 = ask.upto > ask.floor + 0.01 ? points(ask.floor) + " to " + pointsword(ask.upto)
                                                         : pointsword(ask.floor);
    first = smallerwords(listing.what, ask.text, paper, ask.size, onA4);
    if (sheets) first += " It would take " + sheetsword(ask.sheets) + " there, against " + against + ".";
  } else {
    first = listing.what + " would take " + sheetsword(ask.sheets) + " of " + papername(paper) +
            ", against " + against + " with its usual margins.";
  }
  const std::string aslarge = !sized    ? ""
                              : ask.text ? "as large as there"
                                         : "at " + pointsword(ask.floor) + " or larger";
  return question(first, largerwords(advice, paper, aslarge, sheets));
}

std::string formsmallquestion(const PageNeed& need, const platform::Paper& paper, double size,
                              double floor, const Advice& advice) {
  return question(smallerwords(need.what, true, paper, size, pointsword(floor)),
                  largerwords(advice, paper, "as large as there", false));
}

namespace {

// A job that only measures: every page is the one measuring context.  It
// counts the pages drawn.
class MeasuringJob final : public platform::PrintJob {
 public:
  explicit MeasuringJob(platform::Graphics& g) : g_(g) {}
  int pages = 1;
  bool pageSetup() override { return true; }
  std::string setupText() const override { return {}; }
  void setOrientation(platform::Orientation) override {}
  platform::Orientation orientation() const override { return platform::Orientation::Portrait; }
  platform::Paper paper() const override { return {"", g_.width(), g_.height(), g_.width(), g_.height()}; }
  platform::Graphics& measuring() override { return g_; }
  bool printDialog() override { return true; }
  platform::Graphics& begin() override { return g_; }
  platform::Graphics& page() override { return g_; }
  void newPage() override { ++pages; }
  void end() override {}
  std::string destination() const override { return {}; }

 private:
  platform::Graphics& g_;
};

// The papers a printout's layout is made for, A4 and Letter, as the job
// stands them, inside their usual margins.
std::vector<platform::Paper> madeforof(platform::Orientation orientation, const Margins& usual) {
  std::vector<platform::Paper> madefor;
  for (const PaperSize& p : kPaperSizes)
    if (std::string_view(p.name) == "A4" || std::string_view(p.name) == "Letter")
      madefor.push_back(likechosen(p, orientation, usual));
  return madefor;
}

// What a print job knows of its paper before it prints.
struct Setting {
  platform::PrintJob& job;
  platform::Orientation orientation;
  Margins usual;  // the desktop's own
  platform::Paper chosen = job.paper();
  bool margined = std::abs(marginsof(chosen).across - usual.across) > 0.5 ||
                  std::abs(marginsof(chosen).down - usual.down) > 0.5;
  double usualside() const { return std::max(usual.across, usual.down) / 2; }
  // The papers of kPaperSizes the printer has for which `fits` holds: inside
  // the margins chosen, or where none is, inside the usual ones
  // (fittingpapers, with A4 and Letter where `common`).
  Advice papers(const std::function<bool(const platform::Paper&)>& fits, bool common = true) const {
    Advice advice;
    advice.usual = usualside();
    auto held = [&](const platform::Paper& p) { return job.hasPaper(p.width, p.height) && fits(p); };
    advice.papers = fittingpapers(orientation, marginsof(chosen), held, common);
    if (advice.papers.empty() && margined) {
      advice.papers = fittingpapers(orientation, usual, held, common);
      advice.papersatusual = !advice.papers.empty();
    }
    advice.papersatchosen = margined && !advice.papersatusual;
    return advice;
  }
};

// How a listing's pages come out on a paper: whether they lie whole in its
// printable area at some size, the size its lines then print at, the
// smallest size any of its texts prints at (a page's title too wide for the
// page is drawn smaller than the lines), the sheets they take, and the
// largest size to draw them at for that (kAnySize: the page's width alone
// limits it).
struct ListingFit {
  bool whole = false;
  double size = 0, least = 0;
  int sheets = 0;
  double largest = kAnySize;
};

class ListingFits {
 public:
  ListingFits(platform::PrintJob& job, const DrawListing& draw) : job_(job), draw_(draw) {}

  // Measured once for each printable area.
  const ListingFit& on(const platform::Paper& p) {
    const auto area = std::make_pair(p.printableWidth, p.printableHeight);
    const auto known = fits_.find(area);
    return known != fits_.end() ? known->second : fits_[area] = fit(p);
  }

 private:
  // The pages drawn at `largest` or smaller, as they come out (`largest` as
  // given).
  ListingFit drawn(const platform::Paper& p, double largest) {
    if (!fonts_) fonts_ = &job_.measuring();
    ListingFit fit{false, 0, 0, 0, largest};
    const Measured m = measure(*fonts_, p.printableWidth, p.printableHeight, [&](platform::Graphics& g) {
      MeasuringJob pages(g);
      fit.size = draw_(pages, largest);
      fit.sheets = pages.pages;
    });
    fit.whole = !m.beyond;
    fit.least = m.smallest > 0 ? std::min(m.smallest, fit.size) : fit.size;
    return fit;
  }
  // At the size the width allows, or else at the largest below it at which
  // its pages lie whole down the page too.
  ListingFit fit(const platform::Paper& p) {
    const ListingFit widest = drawn(p, kAnySize);
    if (widest.whole) return widest;
    std::map<double, ListingFit> sizes;
    const double largest = largestbelow(widest.size, [&](double at) {
      sizes[at] = drawn(p, at);
      return sizes[at].whole;
    });
    if (largest == 0) return {};
    return sizes[largest];
  }

  platform::PrintJob& job_;
  const DrawListing& draw_;
  platform::Graphics* fonts_ = nullptr;
  std::map<std::pair<double, double>, ListingFit> fits_;
};

// What a listing comes to on A4 and Letter at their usual margins, where
// they hold it: the least and the most its lines take, the least its
// smallest text takes, and the fewest sheets, on which of the two.
struct MadeFor {
  double size = 0, upto = 0, least = 0;
  int sheets = 0;
  std::string paper;

  MadeFor(const Setting& s, ListingFits& fits) {
    for (const platform::Paper& p : madeforof(s.orientation, s.usual)) {
      const ListingFit& there = fits.on(p);
      if (!there.whole) continue;
      const bool first = sheets == 0;
      size = first ? there.size : std::min(size, there.size);
      upto = std::max(upto, there.size);
      least = first ? there.least : std::min(least, there.least);
      // A4 named where the two take as many.
      if (first || there.sheets < sheets || (there.sheets == sheets && p.name == "A4")) {
        sheets = there.sheets;
        paper = p.name;
      }
    }
  }
  // Whether a fit prints its lines, or another text, smaller than here.
  bool smaller(const ListingFit& f) const { return f.size + 1e-9 < size; }
  bool smallertext(const ListingFit& f) const { return f.least + 1e-9 < least; }
  bool many(const ListingFit& f) const { return fartoomanysheets(f.sheets, sheets); }
  // As large as here (every text), on not far more sheets.
  bool aslarge(const ListingFit& f) const {
    return f.whole && !smaller(f) && !smallertext(f) && !many(f);
  }
};

// Step 4b: the largest size the listing is to be drawn at on the job's
// paper, or none; then `message` is what the user is told (empty: the user
// has answered).
std::optional<double> listingprints(const Setting& s, const Listing& listing,
                                    const DrawListing& drawpages, std::string& message) {
  ListingFits fits(s.job, drawpages);
  const ListingFit fit = fits.on(s.chosen);
  // Every text at its stored size, on too few sheets to be far more than
  // anywhere: as large as anywhere, and A4 and Letter need not be measured.
  if (fit.whole && listing.size > 0 && fit.least + 1e-9 >= listing.size &&
      !fartoomanysheets(fit.sheets, 1))
    return fit.largest;
  const MadeFor madefor(s, fits);
  if (madefor.aslarge(fit)) return fit.largest;
  // What the question names: the size of its lines where they shrink, else
  // of its smallest text where that does, and the sheets where they are
  // far more.
  const bool text = !madefor.smaller(fit) && madefor.smallertext(fit);
  auto named = [&](const ListingFit& f) { return text ? f.least : f.size; };
  // The margins are to blame where the sheet holds it with the usual ones
  // (as large as on A4 and Letter, on not far more sheets, where it is
  // asked about).
  const ListingFit usual = fits.on(within(s.chosen, s.usual));
  Advice advice;
  if (s.margined && usual.whole && (!fit.whole || madefor.aslarge(usual))) {
    advice.margins = true;
    advice.usual = s.usualside();
    advice.size = named(usual);
    if (fit.whole && madefor.many(fit)) advice.sheets = usual.sheets;
  } else {
    advice = s.papers([&](const platform::Paper& p) { return madefor.aslarge(fits.on(p)); });
  }
  if (!fit.whole) {
    message = listingcutmessage(listing, s.chosen, advice);
    return std::nullopt;
  }
  ListingAsk ask;
  if (madefor.smaller(fit) || text) {
    ask.size = named(fit);
    ask.floor = text ? madefor.least : madefor.size;
    ask.upto = text ? madefor.least : madefor.upto;
    ask.text = text;
  }
  if (madefor.many(fit)) {
    ask.sheets = fit.sheets;
    ask.fewest = madefor.sheets;
    ask.fewestpaper = madefor.paper;
  }
  if (platform::dialogs().threeButtonsFirstSafe(listingquestion(listing, s.chosen, ask, advice),
                                                kCancel, kPrintAnyway, "") == 1)
    return fit.largest;
  return std::nullopt;
}

// Step 4a: whether the printout at fixed places is to be printed on the
// job's paper; when not, `message` is what the user is told (empty: the
// user has answered).
bool formprints(const Setting& s, const PageNeed& need, const DrawPages& drawpages,
                std::string& message) {
  platform::Graphics* fonts = nullptr;
  // The size of each of its texts on a paper, measured once for each
  // printable area.
  std::map<std::pair<double, double>, std::vector<double>> measured;
  auto sizeson = [&](const platform::Paper& p) -> const std::vector<double>& {
    const auto area = std::make_pair(p.printableWidth, p.printableHeight);
    const auto known = measured.find(area);
    if (known != measured.end()) return known->second;
    if (!fonts) fonts = &s.job.measuring();
    return measured[area] = measure(*fonts, p.printableWidth, p.printableHeight, [&](platform::Graphics& g) {
      MeasuringJob pages(g);
      drawpages(pages);
    }).sizes;
  };
  // Each text at least as large as on A4 and Letter at their usual margins,
  // where they hold it.
  std::vector<double> floor;
  for (const platform::Paper& p : madeforof(s.orientation, s.usual)) {
    if (!holds(p, need)) continue;
    const std::vector<double>& there = sizeson(p);
    if (floor.empty()) floor = there;
    else if (floor.size() == there.size())
      for (size_t i = 0; i < floor.size(); ++i) floor[i] = std::min(floor[i], there[i]);
  }
  // The smallest of its texts that print smaller there than on A4 and
  // Letter, as it prints there and there.
  struct Shrunk {
    double size = 0, floor = 0;
    size_t text = 0;
  };
  auto shrunkon = [&](const platform::Paper& p) {
    Shrunk least;
    if (floor.empty()) return least;
    const std::vector<double>& there = sizeson(p);
    if (there.size() != floor.size()) return least;
    for (size_t i = 0; i < there.size(); ++i)
      if (there[i] + 1e-9 < floor[i] &&
          (least.floor == 0 || there[i] < least.size || (there[i] == least.size && floor[i] > least.floor)))
        least = {there[i], floor[i], i};
    return least;
  };
  auto asonA4 = [&](const platform::Paper& p) { return holds(p, need) && shrunkon(p).floor == 0; };
  const bool whole = holds(s.chosen, need);
  const Shrunk shrunk = whole ? shrunkon(s.chosen) : Shrunk{};
  if (whole && shrunk.floor == 0) return true;
  const platform::Paper usual = within(s.chosen, s.usual);
  Advice advice;
  if (s.margined && (whole ? asonA4(usual) : holds(usual, need))) {
    advice.margins = true;
    advice.usual = s.usualside();
    // The size the text asked about prints at there (a paper too small is
    // told that it fits).
    if (whole && shrunk.text < sizeson(usual).size()) advice.size = sizeson(usual)[shrunk.text];
  } else {
    // A paper too small is told the smallest that hold it; a question adds
    // A4 and Letter.
    advice = s.papers(asonA4, whole);
  }
  if (!whole) {
    message = pagetoosmallmessage(need, s.chosen, advice);
    return false;
  }
  return platform::dialogs().threeButtonsFirstSafe(
             formsmallquestion(need, s.chosen, shrunk.size, shrunk.floor, advice), kCancel,
             kPrintAnyway, "") == 1;
}

// The job's pages stood as `orientation` says on the sheet's real shape:
// a paper defined wider than tall is turned the other way.
void orient(platform::PrintJob& job, platform::Orientation orientation) {
  job.setOrientation(orientation);
  const platform::Paper p = job.paper();
  const bool across = orientation == platform::Orientation::Landscape;
  if (p.width != p.height && (p.width > p.height) != across)
    job.setOrientation(across ? platform::Orientation::Portrait : platform::Orientation::Landscape);
}

// The desktop's own margins, as a fresh job has them before its page
// set-up (10 points a side where it tells none).
Margins usualmarginsof(const platform::Paper& desktop) {
  if (desktop.width <= 0 || desktop.height <= 0) return {20, 20};
  return marginsof(desktop);
}

JobResult run(platform::Orientation orientation, const PageNeed* need, const Listing* listing,
              const DrawPages& drawpages, const DrawListing* drawlisting,
              const std::function<void()>& afterprintdialog) {
  std::unique_ptr<platform::PrintJob> job = platform::printing().newJob();
  const Margins usual = usualmarginsof(job->paper());
  if (!job->pageSetup()) return JobResult::SetupCancelled;
  CXM::pagesettingsstr = job->setupText();
  orient(*job, orientation);

  JobResult result = JobResult::Printed;
  std::string message;
  bool started = false;
  try {
    if (!job->printDialog()) {
      result = JobResult::PrintCancelled;
    } else {
      CXM::pagesettingsstr = job->setupText();
      // The print dialog offers an orientation too: the job's own wins.
      orient(*job, orientation);
      const Setting setting{*job, orientation, usual};
      std::optional<double> largest = kAnySize;
      if (need && !formprints(setting, *need, drawpages, message)) {
        result = JobResult::PageTooSmall;
      } else if (listing && !(largest = listingprints(setting, *listing, *drawlisting, message))) {
        result = JobResult::PageTooSmall;
      } else {
        job->begin();
        started = true;
        if (drawlisting) (*drawlisting)(*job, *largest);
        else drawpages(*job);
        job->end();
      }
    }
  } catch (const platform::PaperNotOffered& failure) {
    message = papernotofferedmessage(failure.destination(), job->paper());
    result = JobResult::Failed;
  } catch (const platform::PrintFileNotWritten& failure) {
    message = failure.told();
    result = JobResult::Failed;
  } catch (const platform::PrintFailure& failure) {
    message = started ? failedmessage(failure.destination())
                      : cannotstartmessage(failure.destination());
    result = JobResult::Failed;
  } catch (const std::exception&) {
    message = failedmessage(job->destination());
    result = JobResult::Failed;
  }
  // What a print to a file put in sight of earlier stopped prints to its
  // name is told whatever became of this one, and what its new file could
  // not keep of the one it replaced where it went through.
  const std::string destination = job->destination();
  const std::optional<platform::WriteResult> written = job->written();
  // Dropped: what was not sent is not printed.
  if (result == JobResult::Failed) job.reset();
  // What drawing changed is put back before the user is told anything.
  if (afterprintdialog) afterprintdialog();
  if (written) CXM::tellwrite(destination, *written);
  if (!message.empty()) platform::dialogs().message(message);
  return result;
}

}  // namespace

JobResult printjob(platform::Orientation orientation, const DrawPages& drawpages,
                   const std::function<void()>& afterprintdialog) {
  return run(orientation, nullptr, nullptr, drawpages, nullptr, afterprintdialog);
}

JobResult printjob(platform::Orientation orientation, const PageNeed& need,
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog) {
  return run(orientation, &need, nullptr, drawpages, nullptr, afterprintdialog);
}

JobResult printjob(platform::Orientation orientation, const Listing& listing,
                   const DrawListing& drawpages, const std::function<void()>& afterprintdialog) {
  return run(orientation, nullptr, &listing, {}, &drawpages, afterprintdialog);
}

}  // namespace print
