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

// What to do instead: choose one of `papers`, or else a larger paper.
std::string choosepaper(const std::string& papers) {
  return papers.empty() ? "Please choose a larger paper, or smaller margins in the page set-up, "
                          "and print again."
                        : "Please choose " + papers + " paper and print again.";
}

}  // namespace

std::string fittingpapers(const platform::Paper& chosen, platform::Orientation orientation,
                          const std::function<bool(const platform::Paper&)>& fits) {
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
  std::string papers;
  for (size_t i = 0; i < named.size(); ++i) {
    if (i > 0) papers += i + 1 == named.size() ? " or " : ", ";
    papers += named[i].name;
  }
  return papers;
}

std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper,
                                platform::Orientation orientation) {
  const bool narrow = paper.printableWidth + 0.1 < need.width;
  const bool short_ = paper.printableHeight + 0.1 < need.height;
  const char* cut = narrow && short_ ? "its right side and its foot"
                    : narrow         ? "its right side"
                                     : "its foot";
  const std::string papers =
      fittingpapers(paper, orientation, [&](const platform::Paper& p) { return holds(p, need); });
  return need.what + " does not fit on " + papername(paper) + ": " + cut +
         " would be cut off. Nothing was printed.\n\n" + choosepaper(papers);
}

std::string listingcutmessage(const Listing& listing, const platform::Paper& paper,
                              const std::string& papers) {
  return listing.what + " does not fit on " + papername(paper) +
         ": its lines would run past the edge of the sheet even at the smallest text size. "
         "Nothing was printed.\n\n" + choosepaper(papers);
}

std::string listingsmallquestion(const Listing& listing, const platform::Paper& paper,
                                 double size, double floor, double upto,
                                 const std::string& papers) {
  const std::string onA4 = upto > floor + 0.01 ? points(floor) + " to " + points(upto) : points(floor);
  return listing.what + " would print at " + points(size) + " points on " + papername(paper) +
         ", smaller than the " + onA4 +
         " points it takes on A4 and Letter paper, and may be hard to read.\n\nIt prints at " +
         points(floor) + " points or larger on " + (papers.empty() ? "A4 or Letter" : papers) +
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

ListingFit fitof(platform::Graphics& fonts, const platform::Paper& paper, const DrawPages& drawpages) {
  const Measured m = measure(fonts, paper.printableWidth, paper.printableHeight, [&](platform::Graphics& g) {
    MeasuringJob pages(g);
    drawpages(pages);
  });
  return {m.smallest, !m.beyond};
}

// Step 4b: whether the listing is to be printed on the job's paper; when
// not, `message` is what the user is told (empty: the user has answered).
bool listingprints(platform::PrintJob& job, platform::Orientation orientation, const Listing& listing,
                   const DrawPages& drawpages, std::string& message) {
  const platform::Paper chosen = job.paper();
  // The papers its layout is made for, inside the same margins.
  std::vector<platform::Paper> madefor;
  for (const PaperSize& p : kPaperSizes)
    if (std::string_view(p.name) == "A4" || std::string_view(p.name) == "Letter")
      madefor.push_back(likechosen(p, chosen, orientation));
  // On a paper as large as both its texts are as large as there.
  if (std::all_of(madefor.begin(), madefor.end(), [&](const platform::Paper& p) {
        return chosen.printableWidth >= p.printableWidth && chosen.printableHeight >= p.printableHeight;
      }))
    return true;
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
  const std::string papers = fittingpapers(chosen, orientation, [&](const platform::Paper& p) {
    const ListingFit there = fiton(p);
    return there.whole && there.size + 1e-9 >= floor;
  });
  if (!fit.whole) {
    message = listingcutmessage(listing, chosen, papers);
    return false;
  }
  return platform::dialogs().threeButtonsFirstSafe(
             listingsmallquestion(listing, chosen, fit.size, floor, upto, papers), kCancel,
             kPrintAnyway, "") == 1;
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
      if (need && !holds(job->paper(), *need)) {
        result = JobResult::PageTooSmall;
        message = pagetoosmallmessage(*need, job->paper(), orientation);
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
