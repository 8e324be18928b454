// Print jobs on the desktop's printer: its page-setup and print dialogs, a
// painter scaled so that one unit is one point, origin at the printable
// area's top-left.  The printer and its dialogs come from the print module
// (print/print_module.h), loaded on the first job.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "platform/qt/qt_graphics.h"

namespace platform::qt {

class ModulePrinter;

class QtPrintJob final : public PrintJob {
 public:
  // A job through the desktop's dialogs.
  QtPrintJob();
  // A job without dialogs that prints to the PDF file at `pdfPath`: both
  // dialogs answer OK at once (for tests, benchmarks and tools).
  explicit QtPrintJob(const QString& pdfPath);
  ~QtPrintJob() override;

  bool pageSetup() override;
  std::string setupText() const override { return setup_; }
  void setOrientation(Orientation orientation) override;
  Orientation orientation() const override { return orientation_; }
  Paper paper() const override;
  bool printDialog() override;
  bool hasPaper(double width, double height) const override;
  Graphics& measuring() override;
  Graphics& begin() override;
  Graphics& page() override;
  void newPage() override;
  void end() override;
  std::string destination() const override;
  std::optional<WriteResult> written() const override { return written_; }

  // Whether the print module has been loaded in this run.
  static bool moduleloaded();

 private:
  void keepSetupText();
  void applyOrientation();

  // Null when the print module could not be loaded: the job then fails to
  // start, and the user is told.
  std::unique_ptr<ModulePrinter> printer_;
  std::optional<QString> pdfPath_;
  // A print to a file: the file chosen (absolute), and, from begin() to
  // end(), the file the engine prints into.
  std::string chosen_;
  std::unique_ptr<PrintFile> output_;
  std::optional<WriteResult> written_;  // its write to a file, once made
  Orientation orientation_ = Orientation::Portrait;
  std::string setup_;
  QPainter painter_;
  // The widths of the texts measured, before the job begins and on its
  // pages alike.
  TextWidths widths_;
  std::unique_ptr<QtGraphics> graphics_;
  // What measuring() measures on: an image at the printer's resolution.
  std::unique_ptr<QImage> measureImage_;
  std::unique_ptr<QPainter> measurePainter_;
  std::unique_ptr<QtGraphics> measuring_;
};

// Hands out jobs through the desktop's dialogs, or, once toPdfFile() was
// called, dialog-free jobs that print to that PDF file.
class QtPrinting final : public Printing {
 public:
  std::unique_ptr<PrintJob> newJob() override;
  void toPdfFile(const QString& path) { pdfPath_ = path; }

 private:
  std::optional<QString> pdfPath_;
};

}  // namespace platform::qt
