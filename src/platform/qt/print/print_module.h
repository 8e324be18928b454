// What the program and the print module (print_module.cpp, libvazo_printer.so)
// agree on: a printer with the desktop's page-setup and print dialogs.  The
// module is loaded on the first print job, so that Qt Print Support and the
// printing system's libraries stay out of start-up and out of a run that
// prints nothing.  The painting is the program's: a QPainter on device().
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPageSize;

namespace platform::qt {

class ModulePrinter {
 public:
  virtual ~ModulePrinter() = default;
  // The paper: page layout, orientation, new pages; what a painter draws on.
  virtual QPagedPaintDevice& device() = 0;
  // The dialogs (no parent window); true when confirmed.  The print dialog
  // asks `nameTaken` about the file chosen to print to as soon as the user
  // confirms it, before the dialog looks at it itself (opens it, asks
  // whether to write over it): false keeps the dialog open, the user told.
  // Its printer's properties show the paper in force; the paper after it is
  // the one picked there, else the page set-up's.
  virtual bool pageSetupDialog() = 0;
  virtual bool printDialog(const std::function<bool(const QString& file)>& nameTaken) = 0;
  // Dots per inch of the output.
  virtual int resolution() const = 0;
  // Drops what was not yet sent.
  virtual void abort() = 0;
  // Whether the printer has reported an error.
  virtual bool failed() const = 0;
  // Whether the printer takes the paper chosen (a file takes any); false
  // when it would print on another.
  virtual bool paperOffered() const = 0;
  // Whether the printer takes that paper (a file takes any).
  virtual bool offers(const QPageSize& paper) const = 0;
  // The output file's path, else the printer's name, else the empty text.
  virtual QString destination() const = 0;
  // The output file's path; empty when printing to a printer.
  virtual QString outputFile() const = 0;
  // Prints to the file at `path` instead, from the next begin on.
  virtual void setOutputFile(const QString& path) = 0;
};

}  // namespace platform::qt

// A new printer with the desktop's defaults; with a PDF path, one that prints
// to that file.
extern "C" {
using VazoNewPrinter = platform::qt::ModulePrinter* (*)(const QString* pdfPath);
}
inline constexpr const char* kVazoNewPrinterSymbol = "vazo_new_printer";
inline constexpr const char* kVazoPrintModuleFile = "libvazo_printer.so";
