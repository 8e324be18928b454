// Printing to PDF through the Qt print job's dialog-free seam: the 26-page
// year book, and all twelve full months (1,000 entries each); beside them,
// the same pages of the listing drawn by Qt alone (bench/print/bare_listing.h),
// what the listing's printing is measured against.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "platform/qt/qt_printing.h"
#include "platform/services.h"
#include "print/bare_listing.h"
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

// The bundle of fakes with the windows' side left to the do-nothing
// defaults, and the Qt printer in place of the fake one; the fakes' bundle
// puts back what was there when it goes.
struct PdfPrinting {
  explicit PdfPrinting(const std::string& path) {
    needGuiApplication();
    printing.toPdfFile(QString::fromStdString(path));
    platform::Services pdf;
    pdf.printing = &printing;
    platform::install(pdf);
  }
  platform::qt::QtPrinting printing;  // outlives the bundle that installs it
  fakes::FakePlatform fake{fakes::FakePlatform::Views::Null};
};

void BM_PrintYearBook26PagesToPdf(benchmark::State& state) {
  fakes::TempDir dir;
  PdfPrinting pdf(dir.file("yearbook.pdf"));
  fixtures::openblankdocument(2021, 0);
  for (auto _ : state) CXM::printthefullyearforms(false, true);
  if (!pdf.fake.dialogs.messages.empty()) state.SkipWithError("the job failed");
  fixtures::resetstate();
}
BENCHMARK(BM_PrintYearBook26PagesToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintAllTwelveFullMonthsToPdf(benchmark::State& state) {
  fakes::TempDir dir;
  PdfPrinting pdf(dir.file("all.pdf"));
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  for (auto _ : state) {
    pdf.fake.dialogs.answers = {platform::Dialogs::Answer::Yes};
    CXM::printallthemonths();
  }
  if (!pdf.fake.dialogs.messages.empty()) state.SkipWithError("the job failed");
  fixtures::resetstate();
}
BENCHMARK(BM_PrintAllTwelveFullMonthsToPdf)->Unit(benchmark::kMillisecond);

void BM_BareQtPdfOfTheSamePages(benchmark::State& state) {
  needGuiApplication();
  fakes::TempDir dir;
  const QString pdf = QString::fromStdString(dir.file("bare.pdf"));
  bench::BareListing done;
  for (auto _ : state) done = bench::writeBareListing(pdf);
  state.counters["pages"] = done.pages;
}
BENCHMARK(BM_BareQtPdfOfTheSamePages)->Unit(benchmark::kMillisecond);

}  // namespace
