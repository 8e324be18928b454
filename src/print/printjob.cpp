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

// What to do instead, as a message's last paragraph.
std::string advicewords(const Advice& advice, const platform::Paper& paper, const char* doing) {
  if (advice.margins)
    return "With " + usualmargins(advice.usual) + " it " +
           (advice.size > 0 ? "prints at " + pointsword(advice.size) + " on " : "fits on ") +
           papername(paper) + ". Please choose smaller margins in the page set-up and " + doing + ".";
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

namespace {

// The last paragraph but one of a question: where it prints as large as on
// A4 and Letter.
std::string largerwords(const Advice& advice, const platform::Paper& paper, double floor,
                        const char* aslarge) {
  if (advice.margins)
    return "With " + usualmargins(advice.usual) + " it prints at " + pointsword(advice.size) +
           " on " + papername(paper) + ".";
  return "It prints " + (aslarge ? std::string(aslarge) : "at " + pointsword(floor) + " or larger") +
         " on " + (advice.papers.empty() ? "A4 or Letter" : advice.papers) + " paper" +
         (advice.papers.empty() ? " with " + usualmargins(advice.usual) : papersmargins(advice)) + ".";
}

}  // namespace

std::string listingsmallquestion(const Listing& listing, const platform::Paper& paper,
                                 double size, double floor, double upto, const Advice& advice) {
  const std::string onA4 =
      upto > floor + 0.01 ? points(floor) + " to " + pointsword(upto) : pointsword(floor);
  return listing.what + " would print at " + pointsword(size) + " on " + papername(paper) +
         ", smaller than the " + onA4 +
         " it takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\n" +
         largerwords(advice, paper, floor, nullptr) + "\n\nPrint it all the same?";
}

std::string formsmallquestion(const PageNeed& need, const platform::Paper& paper, double size,
                              double floor, const Advice& advice) {
  return need.what + " would print a text at " + pointsword(size) + " on " + papername(paper) +
         ", smaller than the " + pointsword(floor) +
         " it takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\n" +
         largerwords(advice, paper, floor, "as large as there") + "\n\nPrint it all the same?";
}

namespace {

// A job that only measures: every page is the one measuring context.
class MeasuringJob final : public platform::PrintJob {
 public:
  explicit MeasuringJob(platform::Graphics& g) : g_(g) {}
  bool pageSetup() override { return true; }
  std::string setupText() const override { return {}; }
  void setOrientation(platform::Orientation) override {}
  platform::Orientation orientation() const override { return platform::Orientation::Portrait; }
  platform::Paper paper() const override { return {"", g_.width(), g_.height(), g_.width(), g_.height()}; }
  platform::Graphics& measuring() override { return g_; }
  bool printDialog() override { return true; }
  platform::Graphics& begin() override { return g_; }
  platform::Graphics& page() override { return g_; }
  void newPage() override {}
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
// printable area at some size, the size its lines then print at, and the
// largest size to draw them at for that (kAnySize: the page's width alone
// limits it).
struct ListingFit {
  bool whole = false;
  double size = 0;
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
  // The pages drawn at `largest` or smaller: whether they lie whole, and the
  // size their lines take.
  std::pair<bool, double> drawn(const platform::Paper& p, double largest) {
    if (!fonts_) fonts_ = &job_.measuring();
    double size = 0;
    const Measured m = measure(*fonts_, p.printableWidth, p.printableHeight, [&](platform::Graphics& g) {
      MeasuringJob pages(g);
      size = draw_(pages, largest);
    });
    return {!m.beyond, size};
  }
  // At the size the width allows, or else at the largest below it at which
  // its pages lie whole down the page too.
  ListingFit fit(const platform::Paper& p) {
    const auto [whole, size] = drawn(p, kAnySize);
    if (whole) return {true, size, kAnySize};
    std::map<double, double> sizes;
    const double largest = largestbelow(size, [&](double at) {
      const auto [fits, took] = drawn(p, at);
      sizes[at] = took;
      return fits;
    });
    if (largest == 0) return {};
    return {true, sizes[largest], largest};
  }

  platform::PrintJob& job_;
  const DrawListing& draw_;
  platform::Graphics* fonts_ = nullptr;
  std::map<std::pair<double, double>, ListingFit> fits_;
};

// Step 4b: the largest size the listing is to be drawn at on the job's
// paper, or none; then `message` is what the user is told (empty: the user
// has answered).
std::optional<double> listingprints(const Setting& s, const Listing& listing,
                                    const DrawListing& drawpages, std::string& message) {
  ListingFits fits(s.job, drawpages);
  const ListingFit fit = fits.on(s.chosen);
  // Its stored size, on any paper: as large as anywhere.
  if (fit.whole && listing.size > 0 && fit.size + 1e-9 >= listing.size) return fit.largest;
  // The least and the most its lines take on A4 and Letter.
  double floor = 0, upto = 0;
  for (const platform::Paper& p : madeforof(s.orientation, s.usual)) {
    const ListingFit& there = fits.on(p);
    if (!there.whole) continue;
    floor = floor == 0 ? there.size : std::min(floor, there.size);
    upto = std::max(upto, there.size);
  }
  if (fit.whole && fit.size + 1e-9 >= floor) return fit.largest;
  // The margins are to blame where the sheet holds it with the usual ones
  // (as large as on A4 and Letter, where it is asked about).
  const ListingFit usual = fits.on(within(s.chosen, s.usual));
  Advice advice;
  if (s.margined && usual.whole && (!fit.whole || usual.size + 1e-9 >= floor)) {
    advice.margins = true;
    advice.usual = s.usualside();
    advice.size = usual.size;
  } else {
    advice = s.papers([&](const platform::Paper& p) {
      const ListingFit& there = fits.on(p);
      return there.whole && there.size + 1e-9 >= floor;
    });
  }
  if (!fit.whole) {
    message = listingcutmessage(listing, s.chosen, advice);
    return std::nullopt;
  }
  if (platform::dialogs().threeButtonsFirstSafe(
          listingsmallquestion(listing, s.chosen, fit.size, floor, upto, advice), kCancel,
          kPrintAnyway, "") == 1)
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
  };
  auto shrunkon = [&](const platform::Paper& p) {
    Shrunk least;
    if (floor.empty()) return least;
    const std::vector<double>& there = sizeson(p);
    if (there.size() != floor.size()) return least;
    for (size_t i = 0; i < there.size(); ++i)
      if (there[i] + 1e-9 < floor[i] &&
          (least.floor == 0 || there[i] < least.size || (there[i] == least.size && floor[i] > least.floor)))
        least = {there[i], floor[i]};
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
  // Dropped: what was not sent is not printed.
  if (result == JobResult::Failed) job.reset();
  // What drawing changed is put back before the user is told anything.
  if (afterprintdialog) afterprintdialog();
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
