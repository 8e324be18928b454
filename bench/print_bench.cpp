// Printing to PDF through the Qt print job's dialog-free seam: the 26-page
// year book, and all twelve full months (1,000 entries each).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "document/cxm.h"
#include "platform/qt/qt_printing.h"
#include "print/forms.h"
#include "print/monthlylisting.h"
#include "support/fakes.h"
#include "support/full_document.h"
#include "support/module_setup.h"
#include "support/temp_dir.h"

namespace {

// Fonts and painting need a Gui application; one for the whole run.
void needGuiApplication() {
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vazo_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

void BM_PrintYearBook26PagesToPdf(benchmark::State& state) {
  needGuiApplication();
  fakes::FakePlatform fake;
  fakes::TempDir dir;
  fixtures::openblankdocument(2021, 0);
  platform::qt::QtPrinting printing;
  printing.toPdfFile(QString::fromStdString(dir.file("yearbook.pdf")));
  platform::install(&printing);
  for (auto _ : state) CXM::printthefullyearforms(false, true);
  if (!fake.dialogs.messages.empty()) state.SkipWithError("the job failed");
  platform::install(static_cast<platform::Printing*>(nullptr));
  CXM::resetmodulestate();
}
BENCHMARK(BM_PrintYearBook26PagesToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintAllTwelveFullMonthsToPdf(benchmark::State& state) {
  needGuiApplication();
  fakes::FakePlatform fake;
  fakes::TempDir dir;
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  platform::qt::QtPrinting printing;
  printing.toPdfFile(QString::fromStdString(dir.file("all.pdf")));
  platform::install(&printing);
  for (auto _ : state) {
    fake.dialogs.answers = {platform::Dialogs::Answer::Yes};
    CXM::printallthemonths();
  }
  if (!fake.dialogs.messages.empty()) state.SkipWithError("the job failed");
  platform::install(static_cast<platform::Printing*>(nullptr));
  CXM::resetmodulestate();
}
BENCHMARK(BM_PrintAllTwelveFullMonthsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
