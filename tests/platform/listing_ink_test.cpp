// The lines of a listing drawn in the paper's own fonts on a page image at
// a printer's resolution: a line of accented capitals never meets the
// descenders and the cedilla of the line above, at every size a listing
// prints at.  Every other line is drawn on one image and the rest on
// another; a pixel inked on both is where two lines meet.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "accounts/reportprint.h"
#include "document/prefs_repair.h"
#include "platform/qt/qt_graphics.h"
#include "print/fitting.h"
#include "search/reportprint.h"

namespace {

constexpr int kDotsPerInch = 600;

// The one page a listing is drawn on here.
class OnePageJob final : public platform::PrintJob {
 public:
  explicit OnePageJob(platform::Graphics& g) : g_(g) {}
  bool pageSetup() override { return true; }
  std::string setupText() const override { return {}; }
  void setOrientation(platform::Orientation) override {}
  platform::Orientation orientation() const override { return platform::Orientation::Portrait; }
  platform::Paper paper() const override { return {}; }
  platform::Graphics& measuring() override { return g_; }
  bool printDialog() override { return true; }
  platform::Graphics& begin() override { return g_; }
  platform::Graphics& page() override { return g_; }
  void newPage() override { ++pages; }
  void end() override {}
  std::string destination() const override { return {}; }
  int pages = 1;

 private:
  platform::Graphics& g_;
};

// The ink of what `draw` draws on a page of width x height points.
QImage inkof(double width, double height, const std::function<void(platform::Graphics&)>& draw) {
  const double k = kDotsPerInch / 72.0;
  QImage image(int(width * k), int(height * k), QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
  image.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(k, k);
  platform::qt::QtGraphics g(painter, width, height, platform::qt::QtGraphics::Surface::Paper);
  draw(g);
  painter.end();
  return image;
}

// The rows (in points from the top) where both images have ink.
std::vector<double> meeting(const QImage& a, const QImage& b) {
  std::vector<double> rows;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (qAlpha(ra[x]) > 0 && qAlpha(rb[x]) > 0) {
        rows.push_back(y * 72.0 / kDotsPerInch);
        break;
      }
  }
  return rows;
}

bool hasink(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) > 0) return true;
  }
  return false;
}

// A line of descenders, a cedilla and a bar, and one of accented capitals
// to stand under it, letter under letter.
const std::string kDescenders = "gjpqy\u00c7|gjpqy\u00c7|gj";
const std::string kAccented = "\u00c9\u00c0\u00c9\u00c0\u00c9\u00c0\u00c9\u00c0\u00c9\u00c0\u00c9\u00c0\u00c9\u00c0";

// A listing's texts in the order drawn, those of one parity kept (lines of
// descenders even, accented odd) and the others left blank.
std::vector<std::string> everyother(size_t count, int parity) {
  std::vector<std::string> texts(count);
  for (size_t i = 0; i < count; ++i)
    if (int(i % 2) == parity) texts[i] = parity == 0 ? kDescenders : kAccented;
  return texts;
}

struct Listing {
  const char* name;
  // Draws the listing on g, its texts in the order drawn as `texts` has
  // them; the pages it took.
  std::function<int(platform::Graphics& g, const std::vector<std::string>& texts, double size)> draw;
  size_t texts;
};

TEST(ListingInk, AnAccentedLineNeverMeetsTheDescendersAboveItAtAnySize) {
  const Listing listings[] = {
      {"accounts listing",
       [](platform::Graphics& g, const std::vector<std::string>& t, double size) {
         CXM::PrintedReport report;
         report.font = "Courier";
         report.textsize = size;
         report.top = t[0];
         report.heading = t[1];
         report.underline = t[2];
         report.lines.assign(t.begin() + 3, t.end());
         return int(CXM::drawreportpages(report, [&]() -> platform::Graphics& { return g; }));
       },
       8},
      {"search report",
       [](platform::Graphics& g, const std::vector<std::string>& t, double size) {
         CXM::ReportPrintout printout;
         printout.titlelines.assign(t.begin(), t.begin() + 3);
         printout.heading = t[3];
         printout.dashes = t[4];
         printout.lines.assign(t.begin() + 5, t.end());
         OnePageJob job(g);
         return CXM::drawreportprintout(job, printout, "Courier", size);
       },
       10},
  };
  for (const Listing& listing : listings) {
    for (double size = print::kSmallestSize; size <= CXM::kLargestFontSize; size += print::kSizeStep) {
      SCOPED_TRACE(std::string(listing.name) + " at " + std::to_string(size));
      // Room enough across for the line at the size, and down for one page.
      const double width = 60 + 11 * size, height = 60 + 1.6 * size * double(listing.texts);
      int pages = 0;
      auto draw = [&](int parity) {
        return [&, parity](platform::Graphics& g) {
          pages = listing.draw(g, everyother(listing.texts, parity), size);
        };
      };
      const QImage even = inkof(width, height, draw(0));
      ASSERT_EQ(pages, 1);
      const QImage odd = inkof(width, height, draw(1));
      ASSERT_TRUE(hasink(even) && hasink(odd));
      const std::vector<double> rows = meeting(even, odd);
      EXPECT_TRUE(rows.empty()) << "lines meet at " << rows.front() << " points down";
    }
  }
}

}  // namespace
