// A fake printer: scripted answers to the page-setup and print dialogs, and
// a record of every call and every page.  It is part of the one bundle of
// fakes: a test reaches it as platform.printer (fakes::FakePlatform, which
// every fixture derived from fixtures::ModuleTest has).
//
//   fakes::FakePrinting& printer = platform.printer;
//   printer.graphics.lineHeight = 12;     // the pages' text metrics
//   ... print ...
//   EXPECT_EQ(printer.pageCount(), 2);
//   EXPECT_EQ(printer.pageTexts(2)[0], "title");
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "support/graphics_fake.h"

namespace fakes {

// A whole PDF as a print engine writes one: every object at the offset its
// table gives.
inline std::string wholePdf(const std::string& words) {
  std::string pdf = "%PDF-1.4\n";
  const size_t first = pdf.size();
  pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  const size_t second = pdf.size();
  pdf += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 /Title (" + words + ") >>\nendobj\n";
  const size_t table = pdf.size();
  char entry[40];
  pdf += "xref\n0 3\n0000000000 65535 f\r\n";
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", first);
  pdf += entry;
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", second);
  pdf += entry;
  pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

class FakePrinting final : public platform::Printing {
 public:
  using Orientation = platform::Orientation;

  // --- the user's answers and the printer's behaviour, for every job ---
  bool confirmPageSetup = true;
  bool confirmPrint = true;
  // The orientation the user chooses in a dialog (nothing: left as it was).
  std::optional<Orientation> chosenInPageSetup, chosenInPrintDialog;
  bool failToStart = false;  // begin() fails: printer gone, unwritable file
  bool paperNotOffered = false;  // begin() finds the printer lacks the paper chosen
  int failAtPage = 0;        // newPage() into this page fails (0: never)
  bool failAtEnd = false;
  std::string setupText = "Letter;portrait;18,18,18,18";
  std::string destinationName = "Office Printer";
  // A print to this file instead (a path; empty: to the printer): the job
  // ends as the desktop's ends a print to a file, its engine's whole PDF put
  // at the name by platform::PrintFile.
  std::string toFile;
  // The paper in portrait and its printable area; landscape swaps the two
  // of each.
  std::string paperName = "Letter / ANSI A";
  double paperWidth = 612, paperHeight = 792;
  double portraitWidth = 576, portraitHeight = 756;

  // The desktop's own set-up, as a fresh job has it before its page set-up:
  // Letter inside the usual 10 points a side.
  platform::Paper desktopPaper{"Letter / ANSI A", 612, 792, 592, 772, 10, 10};

  // What the job says of its paper instead (a printer that claims a paper
  // other than the one its pages have).
  std::optional<platform::Paper> reportedPaper;

  // The papers the printer has, portrait, in points (empty: every paper).
  std::vector<std::pair<double, double>> papersHeld;

  // A paper and its printable area inside equal margins on every side, or
  // `marginx` at either side and `marginy` at top and bottom.
  void usePaper(const std::string& name, double width, double height, double margin) {
    usePaper(name, width, height, margin, margin);
  }
  void usePaper(const std::string& name, double width, double height, double marginx,
                double marginy) {
    paperName = name;
    paperWidth = width;
    paperHeight = height;
    portraitWidth = width - 2 * marginx;
    portraitHeight = height - 2 * marginy;
  }

  // --- what happened ---
  int jobs = 0;
  // "pageSetup", "orientation landscape", "printDialog", "begin", "newPage",
  // "end", "dropped" (a job let go without end()), in order, over all jobs.
  std::vector<std::string> calls;
  // The pages of the jobs: every drawing call, a "page N" line starting each
  // page (numbered over all jobs); its metrics are the test's to set.
  RecordingGraphics graphics;
  // What a job measures on before its pages (measuring()).
  RecordingGraphics measuringGraphics;
  Orientation printedOrientation = Orientation::Portrait;

  FakePrinting() = default;
  FakePrinting(const FakePrinting&) = delete;
  FakePrinting& operator=(const FakePrinting&) = delete;

  std::unique_ptr<platform::PrintJob> newJob() override {
    ++jobs;
    return std::make_unique<Job>(*this);
  }

  int pageCount() const { return int(graphics.callsStartingWith("page ").size()); }
  // The drawing calls of page n (1-based), without its "page N" line.
  std::vector<std::string> page(int n) const {
    std::vector<std::string> out;
    int current = 0;
    for (const auto& c : graphics.calls) {
      if (c.compare(0, 5, "page ") == 0) {
        current = std::stoi(c.substr(5));
        continue;
      }
      if (current == n) out.push_back(c);
    }
    return out;
  }
  // Only the texts of page n, in order.
  std::vector<std::string> pageTexts(int n) const {
    std::vector<std::string> out;
    for (const auto& c : page(n))
      if (c.compare(0, 5, "text ") == 0) out.push_back(c.substr(c.find('|') + 1));
    return out;
  }

 private:
  class Job final : public platform::PrintJob {
   public:
    explicit Job(FakePrinting& f) : f_(f) {}
    ~Job() override {
      if (begun_ && !ended_) f_.calls.push_back("dropped");
    }
    bool pageSetup() override {
      f_.calls.push_back("pageSetup");
      if (!f_.confirmPageSetup) return false;
      if (f_.chosenInPageSetup) orientation_ = *f_.chosenInPageSetup;
      setUp_ = true;
      return true;
    }
    std::string setupText() const override { return f_.setupText; }
    void setOrientation(Orientation o) override {
      orientation_ = o;
      f_.calls.push_back(o == Orientation::Landscape ? "orientation landscape"
                                                     : "orientation portrait");
    }
    Orientation orientation() const override { return orientation_; }
    platform::Paper paper() const override {
      if (!setUp_) return f_.desktopPaper;
      if (f_.reportedPaper) return *f_.reportedPaper;
      const bool land = orientation_ == Orientation::Landscape;
      // The margins equal on either side.
      const double w = land ? f_.paperHeight : f_.paperWidth, h = land ? f_.paperWidth : f_.paperHeight;
      const double pw = land ? f_.portraitHeight : f_.portraitWidth;
      const double ph = land ? f_.portraitWidth : f_.portraitHeight;
      return {f_.paperName, w, h, pw, ph, (w - pw) / 2, (h - ph) / 2};
    }
    bool printDialog() override {
      f_.calls.push_back("printDialog");
      if (!f_.confirmPrint) return false;
      if (f_.chosenInPrintDialog) orientation_ = *f_.chosenInPrintDialog;
      return true;
    }
    bool hasPaper(double width, double height) const override {
      if (f_.papersHeld.empty()) return true;
      const double w = std::min(width, height), h = std::max(width, height);
      return std::any_of(f_.papersHeld.begin(), f_.papersHeld.end(), [&](const auto& p) {
        return std::abs(p.first - w) < 1 && std::abs(p.second - h) < 1;
      });
    }
    platform::Graphics& measuring() override {
      // In the pages' metrics, apart from their record.
      RecordingGraphics& m = f_.measuringGraphics;
      m.ascent = f_.graphics.ascent;
      m.lineHeight = f_.graphics.lineHeight;
      m.inkAbove = f_.graphics.inkAbove;
      m.inkBelow = f_.graphics.inkBelow;
      m.paperwidths = f_.graphics.paperwidths;
      m.largestSize = f_.graphics.largestSize;
      return m;
    }
    platform::Graphics& begin() override {
      f_.calls.push_back("begin");
      if (f_.paperNotOffered) throw platform::PaperNotOffered(destination());
      if (f_.failToStart) throw platform::PrintFailure(destination());
      if (!f_.toFile.empty()) output_ = std::make_unique<platform::PrintFile>(f_.toFile);
      begun_ = true;
      f_.printedOrientation = orientation_;
      const bool land = orientation_ == Orientation::Landscape;
      f_.graphics.surfaceWidth = land ? f_.portraitHeight : f_.portraitWidth;
      f_.graphics.surfaceHeight = land ? f_.portraitWidth : f_.portraitHeight;
      startPage();
      return f_.graphics;
    }
    platform::Graphics& page() override {
      if (!begun_) throw platform::PrintFailure(destination());
      return f_.graphics;
    }
    void newPage() override {
      f_.calls.push_back("newPage");
      if (!begun_ || f_.failAtPage == pagesInJob_ + 1) throw platform::PrintFailure(destination());
      startPage();
    }
    void end() override {
      f_.calls.push_back("end");
      ended_ = true;
      if (f_.failAtEnd) throw platform::PrintFailure(destination());
      if (const std::unique_ptr<platform::PrintFile> output = std::move(output_)) {
        const std::string pdf = wholePdf("page " + std::to_string(f_.pageCount()));
        const int fd = ::open(output->enginePath().c_str(), O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::write(fd, pdf.data(), pdf.size()) == ssize_t(pdf.size());
        if (fd >= 0) ::close(fd);
        output->engineOpened();
        output->finish(written, &written_);
      }
    }
    std::string destination() const override { return f_.toFile.empty() ? f_.destinationName : f_.toFile; }
    std::optional<platform::WriteResult> written() const override { return written_; }

   private:
    void startPage() {
      ++pagesInJob_;
      f_.graphics.page = f_.pageCount() + 1;
      f_.graphics.mark("page " + std::to_string(f_.graphics.page));
    }
    FakePrinting& f_;
    Orientation orientation_ = Orientation::Portrait;
    bool begun_ = false, ended_ = false, setUp_ = false;
    int pagesInJob_ = 0;
    std::unique_ptr<platform::PrintFile> output_;  // a print to a file, from begin() to end()
    std::optional<platform::WriteResult> written_;
  };
};

}  // namespace fakes
