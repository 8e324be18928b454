#include "print/printjob.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "document/cxm.h"
#include "platform/platform.h"

namespace print {

std::string cannotstartmessage(const std::string& destination) {
  return "The printout could not be started on \"" + destination +
         "\". Please check the printer, or the folder of the file, and try again.";
}

std::string failedmessage(const std::string& destination) {
  return "Printing on \"" + destination + "\" failed. The printout may be incomplete.";
}

bool holds(const platform::Paper& paper, const PageNeed& need) {
  // Sizes come rounded from the printing system: a tenth of a point is slack.
  constexpr double slack = 0.1;
  return paper.printableWidth + slack >= need.width && paper.printableHeight + slack >= need.height;
}

std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper) {
  const bool narrow = paper.printableWidth + 0.1 < need.width;
  const bool short_ = paper.printableHeight + 0.1 < need.height;
  const char* cut = narrow && short_ ? "its right side and its foot"
                    : narrow         ? "its right side"
                                     : "its foot";
  const std::string chosen = paper.name.empty() ? "the paper chosen" : paper.name + " paper";
  // The other papers, inside the margins of this one and turned as it is.
  const bool landscape = paper.width > paper.height;
  const double marginx = std::max(0.0, paper.width - paper.printableWidth);
  const double marginy = std::max(0.0, paper.height - paper.printableHeight);
  std::vector<const PaperSize*> fitting;
  for (const PaperSize& p : kPaperSizes) {
    const double w = landscape ? p.height : p.width, h = landscape ? p.width : p.height;
    if (holds({p.name, w, h, w - marginx, h - marginy}, need)) fitting.push_back(&p);
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const PaperSize* a, const PaperSize* b) {
    return a->width * a->height < b->width * b->height;
  });
  if (fitting.size() > 3) fitting.resize(3);
  std::string papers;
  for (size_t i = 0; i < fitting.size(); ++i) {
    if (i > 0) papers += i + 1 == fitting.size() ? " or " : ", ";
    papers += fitting[i]->name;
  }
  const std::string advice =
      fitting.empty() ? "Please choose a larger paper, or smaller margins in the page set-up, "
                        "and print again."
                      : "Please choose " + papers + " paper and print again.";
  return need.what + " does not fit on " + chosen + ": " + cut +
         " would be cut off. Nothing was printed.\n\n" + advice;
}

namespace {

JobResult run(platform::Orientation orientation, const PageNeed* need, const DrawPages& drawpages,
              const std::function<void()>& afterprintdialog) {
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
        message = pagetoosmallmessage(*need, job->paper());
      } else {
        job->begin();
        started = true;
        drawpages(*job);
        job->end();
      }
    }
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
  return run(orientation, nullptr, drawpages, afterprintdialog);
}

JobResult printjob(platform::Orientation orientation, const PageNeed& need,
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog) {
  return run(orientation, &need, drawpages, afterprintdialog);
}

}  // namespace print
