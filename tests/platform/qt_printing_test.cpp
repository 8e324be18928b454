// The Qt print job, through its dialog-free seam that prints to a PDF file,
// read back with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QPageSize>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_printing.h"
#include "print/forms.h"
#include "support/fresh_process.h"
#include "support/module_fixture.h"
#include "support/module_setup.h"
#include "support/offered_papers.h"
#include "support/process_maps.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using platform::Orientation;
using platform::qt::QtPrintJob;

// The whole output of a program run with these arguments.
std::string run(const std::vector<std::string>& args) { return fakes::runprogram(args).out; }

// The page count that pdfinfo reports; -1 when it reports none.
int pagecount(const std::string& path) {
  const std::string info = run({"pdfinfo", path});
  const size_t at = info.find("Pages:");
  int pages = -1;
  if (at != std::string::npos) std::sscanf(info.c_str() + at, "Pages: %d", &pages);
  return pages;
}

TEST(QtPrintJob, PrintsPagesInPointsToAPdfFile) {
  fakes::TempDir dir;
  const std::string path = dir.file("two.pdf");
  QtPrintJob job(QString::fromStdString(path));
  ASSERT_TRUE(job.pageSetup());
  job.setOrientation(Orientation::Landscape);
  ASSERT_TRUE(job.printDialog());
  job.setOrientation(Orientation::Landscape);
  platform::Graphics& g = job.begin();
  // The landscape paper (Letter or A4, by the locale) less the margins, in
  // points.
  EXPECT_GT(g.width(), g.height());
  EXPECT_GT(g.width(), 700);
  EXPECT_LE(g.width(), 842);
  const double areaWidth = g.width();
  g.setFont("Courier");
  g.setTextSize(11);
  g.drawText("FIRST PAGE Vazoduzaz Ave\u2122", 5, 50);
  g.drawLine(0, 60, 100, 60);
  job.newPage();
  g.drawText("SECOND PAGE", 5, 50);
  job.end();
  EXPECT_EQ(job.destination(), path);
  EXPECT_NE(job.setupText().find("landscape"), std::string::npos) << job.setupText();

  const std::string info = run({"pdfinfo", path});
  EXPECT_EQ(pagecount(path), 2) << info;
  double w = 0, h = 0;
  const size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &w, &h), 2) << info;
  EXPECT_GT(w, h);  // landscape
  EXPECT_NEAR(w, areaWidth, 72) << "the printable area lies on the page";
  const std::string text = run({"pdftotext", "-layout", path, "-"});
  const size_t first = text.find("FIRST PAGE Vazoduzaz Ave\u2122");
  const size_t feed = text.find('\f');
  const size_t second = text.find("SECOND PAGE");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_LT(first, feed);
  EXPECT_NE(second, std::string::npos);
  EXPECT_GT(second, feed);
}

TEST(QtPrintJob, QtPrintSupportIsLoadedWithTheFirstJob) {
  if (!fakes::inaprocessofitsown()) return;
  EXPECT_FALSE(QtPrintJob::moduleloaded());
  EXPECT_FALSE(fakes::mapped("libQt6PrintSupport"));
  fakes::TempDir dir;
  QtPrintJob job(QString::fromStdString(dir.file("first.pdf")));
  EXPECT_TRUE(QtPrintJob::moduleloaded());
  EXPECT_TRUE(fakes::mapped("libQt6PrintSupport"));
  EXPECT_FALSE(job.setupText().empty());
}

TEST(QtPrintJob, AFileThatCannotBeWrittenFailsAndNamesTheFileAndWhy) {
  QtPrintJob job(QStringLiteral("/nonexistent-folder/out.pdf"));
  ASSERT_TRUE(job.pageSetup());
  ASSERT_TRUE(job.printDialog());
  job.begin();
  try {
    job.end();
    FAIL() << "printed";
  } catch (const platform::PrintFileNotWritten& f) {
    EXPECT_EQ(f.destination(), "/nonexistent-folder/out.pdf");
    EXPECT_NE(f.told().find("\"/nonexistent-folder/out.pdf\" because its folder does not exist"), std::string::npos) << f.told();
  }
}

// The page of a job to a PDF file, begun, in "Courier".
platform::Graphics& couriersheet(QtPrintJob& job) {
  job.pageSetup();
  job.printDialog();
  platform::Graphics& g = job.begin();
  g.setFont("Courier");
  return g;
}

// A printout is measured before its job begins (whether it fits the paper
// chosen): the measuring context's texts measure as the page's will.  A job
// measures a text's width once a face, before it begins and on its pages
// alike, and keeps it for its face alone.
TEST(QtPrintJob, ItsMeasuringBeforeTheJobBeginsMeasuresAsThePages) {
  fakes::TempDir dir;
  QtPrintJob measuringjob(QString::fromStdString(dir.file("m.pdf")));
  QtPrintJob job(QString::fromStdString(dir.file("p.pdf")));
  for (QtPrintJob* j : {&measuringjob, &job}) {
    ASSERT_TRUE(j->pageSetup());
    ASSERT_TRUE(j->printDialog());
  }
  struct Case {
    const char* font;
    double size;
    bool bold;
    const char* text;
  };
  std::vector<Case> cases;
  for (const char* font : {"Courier", "Helvetica", "System"})
    for (double size : {4.5, 9.0, 24.0})
      for (bool bold : {false, true})
        for (const char* text : {"Wholesale Widgets 0123", "gjpq|", "\u00c9t\u00e9"})
          cases.push_back({font, size, bold, text});
  struct Measure {
    double width, ascent, height, above, below;
  };
  auto measured = [](platform::Graphics& g, const Case& c) -> Measure {
    g.setFont(c.font);
    g.setTextSize(c.size);
    g.setBold(c.bold);
    const platform::TextInk ink = g.textInk(c.text);
    return {g.textWidth(c.text), g.textAscent(), g.textHeight(), ink.above, ink.below};
  };
  // Before the job begins, then again from the last; on the pages from the
  // last (a width kept for another face then differs).
  std::vector<Measure> before, again(cases.size()), on(cases.size());
  for (const Case& c : cases) before.push_back(measured(measuringjob.measuring(), c));
  for (size_t i = cases.size(); i-- > 0;) again[i] = measured(measuringjob.measuring(), cases[i]);
  platform::Graphics& page = job.begin();
  for (size_t i = cases.size(); i-- > 0;) on[i] = measured(page, cases[i]);
  job.end();
  for (size_t i = 0; i < on.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].font) + " " + std::to_string(cases[i].size) +
                 (cases[i].bold ? " bold " : " ") + cases[i].text);
    for (const Measure& m : {before[i], again[i]}) {
      EXPECT_NEAR(m.width, on[i].width, 1e-6);
      EXPECT_NEAR(m.ascent, on[i].ascent, 1e-6);
      EXPECT_NEAR(m.height, on[i].height, 1e-6);
      EXPECT_NEAR(m.above, on[i].above, 1e-6);
      EXPECT_NEAR(m.below, on[i].below, 1e-6);
    }
  }
}

// Answers the next modal dialog (of the class `kind`, where given) once it
// shows.
void whenshown(const std::function<void(QDialog&)>& answer, const char* kind = nullptr) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer, kind] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || (kind && !dialog->inherits(kind))) return;
    poll->stop();
    poll->deleteLater();
    answer(*dialog);
  });
  poll->start(20);
}

// The paper is the one the user picked last: a card of the user's own size
// in the page set-up, then, in the print dialog, the printer's properties
// (which show the card, though their list names only the papers it knows)
// left alone, confirmed as they are, or with A4 picked and confirmed or
// cancelled.
TEST(QtPrintJob, ThePaperPickedLastIsThePaperPrintedOn) {
  enum class Properties { NotOpened, Confirmed, A4Confirmed, A4Cancelled, A5ConfirmedThenReopened };
  const struct {
    Properties properties;
    double width, height;  // in points
  } cases[] = {
      {Properties::NotOpened, 283.5, 425.2},   {Properties::Confirmed, 283.5, 425.2},
      {Properties::A4Confirmed, 595, 842},     {Properties::A4Cancelled, 283.5, 425.2},
      {Properties::A5ConfirmedThenReopened, 420, 595},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.properties));
    QtPrintJob job;
    whenshown([](QDialog& setup) {
      auto* size = setup.findChild<QComboBox*>("pageSizeCombo");
      ASSERT_NE(size, nullptr);
      size->setCurrentIndex(size->findText("Custom"));
      setup.findChild<QComboBox*>("unitCombo")->setCurrentIndex(0);  // millimetres
      setup.findChild<QDoubleSpinBox*>("pageWidth")->setValue(100);
      setup.findChild<QDoubleSpinBox*>("pageHeight")->setValue(150);
      setup.accept();
    });
    ASSERT_TRUE(job.pageSetup());
    job.setOrientation(Orientation::Portrait);
    ASSERT_NEAR(job.paper().width, 283.5, 1);
    // What the properties showed each time they opened.
    std::vector<std::string> shown;
    auto properties = [&](const char* pick, bool confirm) {
      whenshown(
          [&shown, pick, confirm](QDialog& dialog) {
            auto* size = dialog.findChild<QComboBox*>("pageSizeCombo");
            auto* width = dialog.findChild<QDoubleSpinBox*>("pageWidth");
            auto* height = dialog.findChild<QDoubleSpinBox*>("pageHeight");
            if (!size || !width || !height) return dialog.reject();
            shown.push_back(size->currentText().toStdString() + " " + std::to_string(int(width->value() + 0.5)) +
                            " x " + std::to_string(int(height->value() + 0.5)));
            if (pick) size->setCurrentIndex(size->findText(pick));
            confirm ? dialog.accept() : dialog.reject();
          },
          "QPrintPropertiesDialog");
    };
    whenshown([&](QDialog& print) {
      auto* button = print.findChild<QPushButton*>("properties");
      if (!button) return print.reject();
      switch (c.properties) {
        case Properties::NotOpened: break;
        case Properties::Confirmed: properties(nullptr, true), button->click(); break;
        case Properties::A4Confirmed: properties("A4", true), button->click(); break;
        case Properties::A4Cancelled: properties("A4", false), button->click(); break;
        case Properties::A5ConfirmedThenReopened:
          properties("A5", true), button->click();
          properties(nullptr, true), button->click();
          break;
      }
      print.accept();
    });
    job.printDialog();
    job.setOrientation(Orientation::Portrait);
    EXPECT_NEAR(job.paper().width, c.width, 1);
    EXPECT_NEAR(job.paper().height, c.height, 1);
    if (c.properties != Properties::NotOpened) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0], "Custom 100 x 150") << "the properties show the paper in force";
    }
    if (c.properties == Properties::A5ConfirmedThenReopened) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1], "A5 148 x 210");
    }
  }
}

// The papers the every-printout test prints on are every one Qt offers.
TEST(QtPrintJob, TheTestsPapersAreTheOnesQtOffers) {
  size_t at = 0;
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    if (id == QPageSize::Custom) continue;
    const QPageSize qt{QPageSize::PageSizeId(id)};
    ASSERT_LT(at, std::size(fakes::kOfferedPapers));
    const fakes::OfferedPaper& ours = fakes::kOfferedPapers[at++];
    SCOPED_TRACE(ours.name);
    EXPECT_EQ(ours.id, id);
    EXPECT_EQ(qt.name().toStdString(), ours.name);
    EXPECT_DOUBLE_EQ(qt.size(QPageSize::Point).width(), ours.width);
    EXPECT_DOUBLE_EQ(qt.size(QPageSize::Point).height(), ours.height);
  }
  EXPECT_EQ(at, std::size(fakes::kOfferedPapers));
}

TEST(QtPrintJob, CourierOnPaperHasTheMetricsTheFormsAreLaidOutFor) {
  fakes::TempDir dir;
  QtPrintJob job(QString::fromStdString(dir.file("m.pdf")));
  platform::Graphics& g = couriersheet(job);
  // Liberation Mono, unrounded: advance 0.6 em, ascent about 0.83 em, line
  // about 1.13 em.
  struct Row {
    double size, ascentFrom, ascentTo, lineFrom, lineTo;
  };
  for (const Row& r : {Row{11, 9.0, 9.3, 12.3, 12.6}, Row{12, 9.8, 10.1, 13.4, 13.8},
                       Row{16, 13.1, 13.5, 17.9, 18.4}, Row{8, 6.5, 6.8, 8.9, 9.2}}) {
    SCOPED_TRACE(r.size);
    g.setTextSize(r.size);
    EXPECT_NEAR(g.textWidth("0123456789"), 6 * r.size, 0.05 * r.size);
    EXPECT_GE(g.textAscent(), r.ascentFrom);
    EXPECT_LE(g.textAscent(), r.ascentTo);
    EXPECT_GE(g.textHeight(), r.lineFrom);
    EXPECT_LE(g.textHeight(), r.lineTo);
  }
  job.end();
}

// The ink of a text is how far its own glyphs reach, to a hundredth of an
// em whatever the size (not the font's whole pixels): capitals and digits
// 0.66 above the baseline, descenders 0.21 below it, nothing for blanks; the
// font's line (1.13 em) holds far more.
TEST(QtPrintJob, TheInkOfATextIsTheReachOfItsGlyphs) {
  fakes::TempDir dir;
  QtPrintJob job(QString::fromStdString(dir.file("i.pdf")));
  platform::Graphics& g = couriersheet(job);
  struct Row {
    const char* text;
    double above, below;  // in ems
  };
  const Row rows[] = {
      {"HELLO 2021", 0.66, 0.0}, {"mouse", 0.54, 0.0}, {"ygg", 0.54, 0.21},
      {"Harbor, Maine", 0.73, 0.18}, {"   ", 0, 0},
  };
  for (double size : {9.0, 12.0, 17.0}) {
    g.setTextSize(size);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(size));
      const platform::TextInk ink = g.textInk(r.text);
      EXPECT_NEAR(ink.above, r.above * size, 0.02 * size);
      EXPECT_NEAR(ink.below, r.below * size, 0.02 * size);
    }
    EXPECT_LT(g.textInk("Hg").above + g.textInk("Hg").below, g.textHeight() - 0.15 * size);
  }
  job.end();
}

// The module after start-up with every service faked, and the Qt printer
// in place of the fake one (the fakes' bundle puts it back).
class PrintToPdf : public fixtures::ModuleTest {
 protected:
  void toPdf(const std::string& path) {
    printing.toPdfFile(QString::fromStdString(path));
    platform::Services pdf;
    pdf.printing = &printing;
    platform::install(pdf);
  }
  platform::qt::QtPrinting printing;
};

TEST_F(PrintToPdf, TheYearBookPrintsToPdfInLiberationMono) {
  fixtures::openblankdocument(2021, 0);
  CXM::mydf.setcompname("Blue Harbor Bakery");
  const std::string path = dir.file("book.pdf");
  toPdf(path);
  CXM::printthefullyearforms(false, false);
  EXPECT_TRUE(platform.dialogs.messages.empty());

  EXPECT_EQ(pagecount(path), 14);
  EXPECT_NE(run({"pdffonts", path}).find("LiberationMono"), std::string::npos);
  const std::string sheet = run({"pdftotext", "-layout", "-f", "2", "-l", "2", path, "-"});
  for (const char* text : {"Account List Cheat Sheet: 2021: Blue Harbor Bakery", "050 -", "090 -",
                           "NON-TAXABLE INCOME ACCOUNTS"})
    EXPECT_NE(sheet.find(text), std::string::npos) << text << "\n" << sheet;
  const std::string december = run({"pdftotext", "-layout", "-f", "14", "-l", "14", path, "-"});
  EXPECT_NE(december.find("Interim Transactions Entry Form for: December 2021"),
            std::string::npos)
      << december;
}

TEST(QtGraphics, DrawsAPartOfAPictureUnscaledAndOnlyWhatLiesOnIt) {
  // A 20 x 10 picture: left half red, right half blue.
  QImage pic(20, 10, QImage::Format_RGB32);
  pic.fill(Qt::red);
  {
    QPainter p(&pic);
    p.fillRect(10, 0, 10, 10, Qt::blue);
  }
  platform::qt::QtPicture picture(pic, "halves");
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    platform::qt::QtGraphics g(p, 40, 40);
    // From (5, 0), 10 x 30: the picture's columns 5..14, rows 0..9 only.
    g.drawPicturePart(picture, 2, 3, 5, 0, 10, 30);
  }
  EXPECT_EQ(img.pixel(2, 3), qRgb(255, 0, 0));     // picture column 5
  EXPECT_EQ(img.pixel(6, 12), qRgb(255, 0, 0));    // column 9, row 9
  EXPECT_EQ(img.pixel(7, 3), qRgb(0, 0, 255));     // column 10
  EXPECT_EQ(img.pixel(11, 3), qRgb(0, 0, 255));    // column 14
  EXPECT_EQ(img.pixel(12, 3), qRgb(255, 255, 255));  // beyond the part
  EXPECT_EQ(img.pixel(5, 13), qRgb(255, 255, 255));  // below the picture
  EXPECT_EQ(img.pixel(1, 3), qRgb(255, 255, 255));
}

}  // namespace
