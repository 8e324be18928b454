#include "print/printjob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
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

namespace {

// Another paper, as a job in `orientation` turns it, inside the margins of
// `chosen`.
platform::Paper likechosen(const PaperSize& p, const platform::Paper& chosen,
                           platform::Orientation orientation) {
  const bool turned = orientation == platform::Orientation::Landscape;
  const double w = turned ? p.height : p.width, h = turned ? p.width : p.height;
  const double marginx = std::max(0.0, chosen.width - chosen.printableWidth);
  const double marginy = std::max(0.0, chosen.height - chosen.printableHeight);
  return {p.name, w, h, w - marginx, h - marginy};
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

// What to do instead: choose one of `papers`, or else a larger paper.
std::string choosepaper(const std::string& papers) {
  return papers.empty() ? "Please choose a larger paper, or smaller margins in the page set-up, "
                          "and print again."
                        : "Please choose " + papers + " paper and print again.";
}

}  // namespace

std::string fittingpapers(const platform::Paper& chosen, platform::Orientation orientation,
                          const std::function<bool(const platform::Paper&)>& fits, bool common) {
  std::vector<platform::Paper> fitting;
  for (const PaperSize& p : kPaperSizes) {
    const platform::Paper paper = likechosen(p, chosen, orientation);
    if (fits(paper)) fitting.push_back(paper);
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const platform::Paper& a, const platform::Paper& b) {
    return a.width * a.height < b.width * b.height;
  });
  auto wide = [](const platform::Paper& p) { return p.width > p.height; };
  std::vector<platform::Paper> named(fitting.begin(), fitting.begin() + std::min<size_t>(3, fitting.size()));
  if (wide(chosen) && std::none_of(named.begin(), named.end(), wide)) {
    const auto widest = std::find_if(fitting.begin(), fitting.end(), wide);
    if (widest != fitting.end()) named.push_back(*widest);
  }
  if (common) {
    for (const platform::Paper& p : fitting) {
      const bool isnamed = std::any_of(named.begin(), named.end(),
                                       [&](const platform::Paper& n) { return n.name == p.name; });
      if (!isnamed && (p.name == "A4" || p.name == "Letter")) named.push_back(p);
    }
    std::stable_sort(named.begin(), named.end(), [](const platform::Paper& a, const platform::Paper& b) {
      return a.width * a.height < b.width * b.height;
    });
  }
  std::string papers;
  for (size_t i = 0; i < named.size(); ++i) {
    if (i > 0) papers += i + 1 == named.size() ? " or " : ", ";
    papers += named[i].name;
  }
  return papers;
}

std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper,
                                platform::Orientation orientation,
                                const std::function<bool(const platform::Paper&)>& fits) {
  const bool narrow = paper.printableWidth + 0.1 < need.width;
  const bool short_ = paper.printableHeight + 0.1 < need.height;
  const char* cut = narrow && short_ ? "its right side and its foot"
                    : narrow         ? "its right side"
                                     : "its foot";
  const std::string papers = fittingpapers(paper, orientation, [&](const platform::Paper& p) {
    return fits ? fits(p) : holds(p, need);
  });
  return need.what + " does not fit on " + papername(paper) + ": " + cut +
         " would be cut off. Nothing was printed.\n\n" + choosepaper(papers);
}

std::string listingcutmessage(const Listing& listing, const platform::Paper& paper,
                              const std::string& papers, bool onsheet) {
  return listing.what + " does not fit on " + papername(paper) + ": its lines would run past " +
         (onsheet ? "the margins" : "the edge of the sheet") +
         " even at the smallest text size. Nothing was printed.\n\n" + choosepaper(papers);
}

std::string listingsmallquestion(const Listing& listing, const platform::Paper& paper,
                                 double size, double floor, double upto,
                                 const std::string& papers) {
  const std::string onA4 =
      upto > floor + 0.01 ? points(floor) + " to " + pointsword(upto) : pointsword(floor);
  return listing.what + " would print at " + pointsword(size) + " on " + papername(paper) +
         ", smaller than the " + onA4 +
         " it takes on A4 and Letter paper, and may be hard to read.\n\nIt prints at " +
         pointsword(floor) + " or larger on " + (papers.empty() ? "A4 or Letter" : papers) +
         " paper.\n\nPrint it all the same?";
}

std::string formsmallquestion(const PageNeed& need, const platform::Paper& paper, double size,
                              double floor, const std::string& papers) {
  return need.what + " would print a text at " + pointsword(size) + " on " + papername(paper) +
         ", smaller than the " + pointsword(floor) +
         " it takes on A4 and Letter paper, and may be hard to read.\n\nIt prints as large as "
         "there on " + (papers.empty() ? "A4 or Letter" : papers) +
         " paper.\n\nPrint it all the same?";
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

Measured measuredon(platform::Graphics& fonts, const platform::Paper& paper, const DrawPages& drawpages) {
  return measure(fonts, paper.printableWidth, paper.printableHeight, [&](platform::Graphics& g) {
    MeasuringJob pages(g);
    drawpages(pages);
  });
}

// The papers a printout's layout is made for, turned as a job in
// `orientation` turns them, inside the margins of `chosen`.
std::vector<platform::Paper> madeforof(const platform::Paper& chosen, platform::Orientation orientation) {
  std::vector<platform::Paper> madefor;
  for (const PaperSize& p : kPaperSizes)
    if (std::string_view(p.name) == "A4" || std::string_view(p.name) == "Letter")
      madefor.push_back(likechosen(p, chosen, orientation));
  return madefor;
}

ListingFit fitof(platform::Graphics& fonts, const platform::Paper& paper, const DrawPages& drawpages) {
  const Measured m = measure(fonts, paper.printableWidth, paper.printableHeight, [&](platform::Graphics& g) {
    MeasuringJob pages(g);
    drawpages(pages);
  });
  // The sheet about the printable area, a hair of rounding allowed.
  constexpr double hair = 1e-6;
  const bool onsheet = m.inkleft >= -paper.left - hair && m.inktop >= -paper.top - hair &&
                       m.inkright <= paper.width - paper.left + hair &&
                       m.inkbottom <= paper.height - paper.top + hair;
  return {m.smallest, !m.beyond, onsheet};
}

// Step 4b: whether the listing is to be printed on the job's paper; when
// not, `message` is what the user is told (empty: the user has answered).
bool listingprints(platform::PrintJob& job, platform::Orientation orientation, const Listing& listing,
                   const DrawPages& drawpages, std::string& message) {
  const platform::Paper chosen = job.paper();
  // The papers its layout is made for, inside the same margins.
  const std::vector<platform::Paper> madefor = madeforof(chosen, orientation);
  // Measured on the paper chosen whatever its size: its margins may leave
  // less room down the page than the papers it is made for do.
  platform::Graphics& fonts = job.measuring();
  // A paper's fit, measured once for each printable area.
  std::map<std::pair<double, double>, ListingFit> fits;
  auto fiton = [&](const platform::Paper& p) {
    const auto area = std::make_pair(p.printableWidth, p.printableHeight);
    const auto known = fits.find(area);
    return known != fits.end() ? known->second : fits[area] = fitof(fonts, p, drawpages);
  };
  const ListingFit fit = fiton(chosen);
  // The least and the most its texts take there.
  double floor = 0, upto = 0;
  for (const platform::Paper& p : madefor) {
    const ListingFit there = fiton(p);
    if (!there.whole || there.size <= 0) continue;
    floor = floor == 0 ? there.size : std::min(floor, there.size);
    upto = std::max(upto, there.size);
  }
  if (fit.whole && fit.size + 1e-9 >= floor) return true;
  const std::string papers = fittingpapers(
      chosen, orientation,
      [&](const platform::Paper& p) {
        if (!job.hasPaper(p.width, p.height)) return false;
        const ListingFit there = fiton(p);
        return there.whole && there.size + 1e-9 >= floor;
      },
      true);
  if (!fit.whole) {
    message = listingcutmessage(listing, chosen, papers, fit.onsheet);
    return false;
  }
  return platform::dialogs().threeButtonsFirstSafe(
             listingsmallquestion(listing, chosen, fit.size, floor, upto, papers), kCancel,
             kPrintAnyway, "") == 1;
}

// Step 4a: whether the printout at fixed places is to be printed on the
// job's paper; when not, `message` is what the user is told (empty: the
// user has answered).
bool formprints(platform::PrintJob& job, platform::Orientation orientation, const PageNeed& need,
                const DrawPages& drawpages, std::string& message) {
  const platform::Paper chosen = job.paper();
  platform::Graphics* fonts = nullptr;
  // The size of each of its texts on a paper, measured once for each
  // printable area.
  std::map<std::pair<double, double>, std::vector<double>> measured;
  auto sizeson = [&](const platform::Paper& p) -> const std::vector<double>& {
    const auto area = std::make_pair(p.printableWidth, p.printableHeight);
    const auto known = measured.find(area);
    if (known != measured.end()) return known->second;
    if (!fonts) fonts = &job.measuring();
    return measured[area] = measuredon(*fonts, p, drawpages).sizes;
  };
  // Each text at least as large as on A4 and Letter, where they hold it.
  std::vector<double> floor;
  for (const platform::Paper& p : madeforof(chosen, orientation)) {
    if (!holds(p, need)) continue;
    const std::vector<double>& there = sizeson(p);
    if (floor.empty()) floor = there;
    else if (floor.size() == there.size())
      for (size_t i = 0; i < floor.size(); ++i) floor[i] = std::min(floor[i], there[i]);
  }
  // The text that shrinks most, as it prints there and on A4 and Letter.
  struct Shrunk {
    double size = 0, floor = 0;
  };
  auto shrunkon = [&](const platform::Paper& p) {
    Shrunk most;
    if (floor.empty()) return most;
    const std::vector<double>& there = sizeson(p);
    if (there.size() != floor.size()) return most;
    for (size_t i = 0; i < there.size(); ++i)
      if (there[i] + 1e-9 < floor[i] && (most.floor == 0 || there[i] / floor[i] < most.size / most.floor))
        most = {there[i], floor[i]};
    return most;
  };
  auto asonA4 = [&](const platform::Paper& p) {
    return holds(p, need) && job.hasPaper(p.width, p.height) && shrunkon(p).floor == 0;
  };
  if (!holds(chosen, need)) {
    message = pagetoosmallmessage(need, chosen, orientation, asonA4);
    return false;
  }
  const Shrunk shrunk = shrunkon(chosen);
  if (shrunk.floor == 0) return true;
  return platform::dialogs().threeButtonsFirstSafe(
             formsmallquestion(need, chosen, shrunk.size, shrunk.floor,
                               fittingpapers(chosen, orientation, asonA4, true)),
             kCancel, kPrintAnyway, "") == 1;
}

JobResult run(platform::Orientation orientation, const PageNeed* need, const Listing* listing,
              const DrawPages& drawpages, const std::function<void()>& afterprintdialog) {
  std::unique_ptr<platform::PrintJob> job = platform::printing().newJob();
  if (!job->pageSetup()) return JobResult::SetupCancelled;
  CXM::pagesettingsstr = job->setupText();
  job->setOrientation(orientation);

  JobResult result = JobResult::Printed;
  std::string message;
  bool started = false;
  try {
    if (!job->printDialog()) {
      result = JobResult::PrintCancelled;
    } else {
      CXM::pagesettingsstr = job->setupText();
      // The print dialog offers an orientation too: the job's own wins.
      job->setOrientation(orientation);
      if (need && !formprints(*job, orientation, *need, drawpages, message)) {
        result = JobResult::PageTooSmall;
      } else if (listing && !listingprints(*job, orientation, *listing, drawpages, message)) {
        result = JobResult::PageTooSmall;
      } else {
        job->begin();
        started = true;
        drawpages(*job);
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
  return run(orientation, nullptr, nullptr, drawpages, afterprintdialog);
}

JobResult printjob(platform::Orientation orientation, const PageNeed& need,
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog) {
  return run(orientation, &need, nullptr, drawpages, afterprintdialog);
}

JobResult printjob(platform::Orientation orientation, const Listing& listing,
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog) {
  return run(orientation, nullptr, &listing, drawpages, afterprintdialog);
}

}  // namespace print
