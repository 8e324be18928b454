#include "print/printjob.h"

#include <exception>
#include <memory>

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

JobResult printjob(platform::Orientation orientation, const DrawPages& drawpages,
                   const std::function<void()>& afterprintdialog) {
  std::unique_ptr<platform::PrintJob> job = platform::printing().newJob();
  if (!job->pageSetup()) return JobResult::SetupCancelled;
  CXM::pagesettingsstr = job->setupText();
  job->setOrientation(orientation);

  JobResult result = JobResult::Printed;
  std::string message;
  bool started = false;
  try {
    if (job->printDialog()) {
      CXM::pagesettingsstr = job->setupText();
      // The print dialog offers an orientation too: the job's own wins.
      job->setOrientation(orientation);
      job->begin();
      started = true;
      drawpages(*job);
      job->end();
    } else {
      result = JobResult::PrintCancelled;
    }
  } catch (const platform::PrintFailure& failure) {
    message = started ? failedmessage(failure.destination())
                      : cannotstartmessage(failure.destination());
  } catch (const std::exception&) {
    message = failedmessage(job->destination());
  }
  if (!message.empty()) {
    // Dropped: what was not sent is not printed.
    job.reset();
    result = JobResult::Failed;
  }
  // What drawing changed is put back before the user is told anything.
  if (afterprintdialog) afterprintdialog();
  if (!message.empty()) platform::dialogs().message(message);
  return result;
}

}  // namespace print
