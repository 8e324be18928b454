/*
 * Sets up a filled document and a shown window once, then times a printout on each call of
 * printAllMonths. The clocks are started by a callback from DialogUser, which works from a timer
 * while the print dialog is open, so the time spent reaching that dialog is left out.
 */
#include "user_way.h"

#include <QApplication>
#include <chrono>
#include <ctime>

#include "dialog_user.h"
#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/opening.h"
#include "platform/qt/qt_printing.h"
#include "platform/services.h"
#include "print/monthlylisting.h"
#include "support/fakes.h"
#include "support/full_document.h"
#include "support/module_setup.h"
#include "windows/monthly/monthly_window.h"

namespace bench {

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The fakes first, then the desktop's printing and the main window over
// them; the fakes' bundle puts back what was there when it goes.
struct UserWay::Parts {
  fakes::FakePlatform fake;
  platform::qt::QtPrinting printing;
  std::unique_ptr<MonthlyWindow> window;
};

UserWay::UserWay() : parts_(std::make_unique<Parts>()) {
  platform::Services desktop;
  desktop.printing = &parts_->printing;
  platform::install(desktop);
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  CXM::docflag = 0;
  CXM::period = 0;
  parts_->window = std::make_unique<MonthlyWindow>();
  CXM::handlemydfinplace();
  parts_->window->resize(1200, 650);
  parts_->window->show();
  QApplication::processEvents();
}

UserWay::~UserWay() {
  // The window goes first, while the printing and the fakes it was built over still stand.
  parts_->window.reset();
  fixtures::resetstate();
}

Timed UserWay::printAllMonths(const QString& pdf) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  double cpu = 0;
  // Cleared so that ok judges this run alone.
  parts_->fake.dialogs.messages.clear();
  parts_->fake.dialogs.answers = {platform::Dialogs::Answer::Yes};
  DialogUser user(pdf, [&] {
    start = Clock::now();
    cpu = processorSeconds();
  });
  CXM::printallthemonths();
  Timed timed;
  timed.wall = std::chrono::duration<double>(Clock::now() - start).count();
  timed.cpu = processorSeconds() - cpu;
  // If Print was never clicked, start is still the clock's epoch and the times mean nothing;
  // printed() is then false, and so is ok.
  timed.ok = user.printed() && parts_->fake.dialogs.messages.empty();
  return timed;
}

}  // namespace bench
