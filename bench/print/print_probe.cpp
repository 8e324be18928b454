// One printout in a fresh process, for bench/print_compare.py:
//
//   vazo_print_probe bare PDF [SIZE STEP]   the bare Qt drawing of the same
//                                          pages, lines at SIZE points STEP apart
//   vazo_print_probe dialog PDF [SIZE]      Print All Months the user's way, the
//                                          listing's stored size SIZE
//
// prints "<wall ms> <processor ms> <pages or 0>" of the printout alone (for
// the user's way: from the print dialog's Print to the file at its name).
// Both start as a desktop program does, a window shown first.
//
//   vazo_print_probe document PATH
//
// writes the full year they print (1,000 entries a month) as a document, to
// print from the program itself.
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bare_listing.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "platform/safe_file.h"
#include "support/full_document.h"
#include "user_way.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "document") == 0) {
    vz::BigDataFork df;
    CXM::initadf(df);
    df.setfiscalyear(2021);
    df.setcompname("Bench Company");
    fixtures::fillfulldocument(df);
    return platform::writeFile(argv[2], df.StringValue()).ok() ? 0 : 1;
  }
  const bool bare = argc >= 3 && std::strcmp(argv[1], "bare") == 0;
  const bool dialog = argc >= 3 && std::strcmp(argv[1], "dialog") == 0;
  if (!((bare && (argc == 3 || argc == 5)) || (dialog && (argc == 3 || argc == 4)))) {
    std::fprintf(stderr, "usage: %s bare PDF [SIZE STEP] | dialog PDF [SIZE] | document PATH\n", argv[0]);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const QString pdf = QString::fromLocal8Bit(argv[2]);
  if (dialog) {
    bench::UserWay user;
    if (argc == 4) CXM::ps.setmonthlylistprintsize(std::atoi(argv[3]));
    const bench::Timed t = user.printAllMonths(pdf);
    if (!t.ok) {
      std::fprintf(stderr, "the job failed\n");
      return 1;
    }
    std::printf("%.1f %.1f 0\n", t.wall * 1000, t.cpu * 1000);
    return 0;
  }
  QWidget window;
  window.resize(1200, 650);
  window.show();
  QApplication::processEvents();
  const auto start = std::chrono::steady_clock::now();
  const double cpu = bench::processorSeconds();
  const bench::BareListing done =
      argc == 5 ? bench::writeBareListing(pdf, std::atof(argv[3]), std::atof(argv[4])) : bench::writeBareListing(pdf);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.1f %.1f %d\n", wall * 1000, (bench::processorSeconds() - cpu) * 1000, done.pages);
  return 0;
}
