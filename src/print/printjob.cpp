#include "print/printjob.h"

#include <exception>
#include <memory>

#include "document/cxm.h"
#include "platform/platform.h"

namespace print {
namespace {

// Runs `f` when it goes out of scope.
struct Finally {
  const std::function<void()>& f;
  ~Finally() {
    if (f) f();
  }
};

}  // namespace

std::string cannotstartmessage(const std::string& destination) {
  return "The printout could not be started on \"" + destination +
         "\". Please check the printer, or the folder of the file, and try again.";
}

std::string failedmessage(const std::string& destination) {
  return "Printing on \"" + destination + "\" failed. The printout may be incomplete.";
}

JobResult printjob(platform::Orientation orientation, const DrawPages& drawpages,
                   const std::function<void()>& afterprintdialog) {
  std::string message;
  {
    std::unique_ptr<platform::PrintJob> job = platform::printing().newJob();
    if (!job->pageSetup()) return JobResult::SetupCancelled;
    CXM::pagesettingsstr = job->setupText();
    job->setOrientation(orientation);

    Finally restore{afterprintdialog};
    bool started = false;
    try {
      if (!job->printDialog()) return JobResult::PrintCancelled;
      CXM::pagesettingsstr = job->setupText();
      // The print dialog offers an orientation too: the job's own wins.
      job->setOrientation(orientation);
      job->begin();
      started = true;
      drawpages(*job);
      job->end();
      return JobResult::Printed;
    } catch (const platform::PrintFailure& failure) {
      message = started ? failedmessage(failure.destination())
                        : cannotstartmessage(failure.destination());
    } catch (const std::exception&) {
      message = failedmessage(job->destination());
    }
    // The job is dropped (what was not sent is not printed) before the
    // restore runs and before the user is told.
    job.reset();
  }
  platform::dialogs().message(message);
  return JobResult::Failed;
}

}  // namespace print
