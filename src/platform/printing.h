// Printing: one print job at a time, each on a fresh printer set-up with the
// desktop's defaults.  The Qt implementation is platform/qt/qt_printing.h,
// the test fake tests/support/print_fakes.h.
//
// A job runs in this order: pageSetup() (false: the user cancelled),
// setOrientation(), printDialog() (false: the user cancelled),
// setOrientation() again (the print dialog offers an orientation too),
// begin(), then the pages are drawn on page() with newPage() between two
// pages, and end() finishes the job.  A job dropped before end() prints
// nothing more.
//
// page() is the printable area of the current page, sized in points, with
// its origin at the area's top-left corner; the same Graphics serves every
// page of the job, so font and size stay set across newPage().
//
// Most callers want print::printjob (print/printjob.h), which runs these
// steps, keeps the set-up text and reports failures.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/held_folder.h"
#include "platform/safe_file.h"

namespace platform {

enum class Orientation { Portrait, Landscape };

// The paper of a job as its dialogs left it, in the job's orientation, in
// points: the whole sheet, and the printable area inside the printer's
// margins (what page() measures).
struct Paper {
  std::string name;  // as the dialogs name it ("A4", "Letter / ANSI A"); empty when unknown
  double width = 0, height = 0;
  double printableWidth = 0, printableHeight = 0;
  // Where the printable area starts on the sheet: the left and top margins.
  double left = 0, top = 0;
};

// A job that cannot start after the print dialog was confirmed, or that
// fails while its pages are made.  destination() names the printer or file.
class PrintFailure : public std::runtime_error {
 public:
  explicit PrintFailure(const std::string& destination)
      : std::runtime_error("printing to " + destination + " failed"), destination_(destination) {}
  const std::string& destination() const { return destination_; }

 private:
  std::string destination_;
};

// The printer does not have the paper chosen (a size of the user's own that
// it cannot take) and would print on another: thrown by begin(), before
// anything is sent.
class PaperNotOffered : public PrintFailure {
 public:
  using PrintFailure::PrintFailure;
};

// A print to a file whose output could not be put at the name chosen:
// told() says so to the user, with the reason.
class PrintFileNotWritten : public PrintFailure {
 public:
  PrintFileNotWritten(const std::string& destination, std::string told)
      : PrintFailure(destination), told_(std::move(told)) {}
  const std::string& told() const { return told_; }

 private:
  std::string told_;
};

class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // The page-setup dialog (no parent window); true when confirmed.
  virtual bool pageSetup() = 0;
  // The set-up as text (paper, orientation, margins): the one last confirmed
  // in either dialog, or the defaults.
  virtual std::string setupText() const = 0;
  // The paper orientation of every page of the job.
  virtual void setOrientation(Orientation orientation) = 0;
  virtual Orientation orientation() const = 0;
  // The paper chosen, in the orientation set; known before begin().
  virtual Paper paper() const = 0;
  // A context in the fonts of the paper chosen, for measuring a printout
  // before begin(): its texts measure as they will on page(); what is drawn
  // on it goes nowhere.  Throws PrintFailure when there is no printer.
  virtual Graphics& measuring() = 0;
  // The print dialog (no parent window); false when cancelled.
  virtual bool printDialog() = 0;
  // Whether the printer chosen has a paper of width x height points, either
  // way up (a file has every paper).
  virtual bool hasPaper(double width, double height) const {
    (void)width, (void)height;
    return true;
  }
  // Starts the job on the printer or file chosen; the first page.  Throws
  // PrintFailure when the job cannot start, PaperNotOffered when the printer
  // would print on a paper other than the one chosen.
  virtual Graphics& begin() = 0;
  // The current page; only between begin() and end().
  virtual Graphics& page() = 0;
  // Ends the current page and begins the next one; throws PrintFailure
  // (PrintFileNotWritten, with its words, for a print to a file).
  virtual void newPage() = 0;
  // Finishes the job; throws PrintFailure when the output could not be made
  // (PrintFileNotWritten when it could not take the file's name).
  virtual void end() = 0;
  // The printer's name or the output file's path, for messages.
  virtual std::string destination() const = 0;
  // A print to a file, once end() has put the printout at its name or
  // failed to: that write's result, for the caller to tell what it put in
  // sight of earlier prints to that name stopped before they finished
  // (WriteResult::stoppedWriteInSight) and what the new file could not
  // keep of the one it replaced.  None for a printer, or before the write.
  virtual std::optional<WriteResult> written() const { return std::nullopt; }
};

class Printing {
 public:
  virtual ~Printing() = default;
  // A new job on a fresh set-up with the desktop's defaults.
  virtual std::unique_ptr<PrintJob> newJob() = 0;
};

// A print to the file `file`, chosen in the print dialog, that would follow
// a link no write of the program follows (another user's, one that leads
// nowhere, or one to another user's file; see platform/safe_file.h): the
// message that tells the user so.  Nothing for any other file.
std::optional<std::string> printFileRefusal(const std::string& file);

// The output of a print to a file while its pages are made: a new file of
// the user's alone (mode 0600) in the temporary folder that has no name on
// any disk, so that no other program can reach it and nothing of it is left
// after a failure, a cancel or a kill (where the disk cannot make a file
// with no name, it has one until the engine has opened it: some disks open
// a file whose name is gone no more).  The print engine opens it by
// enginePath(), which leads to this very file whatever names change
// meanwhile; the name the user chose is never opened by the engine.
// finish() puts what was printed at that name by writeFile
// (platform/safe_file.h), as every other write of the program is put at its
// name, when the job ends and only when the printout is whole: the engine's
// writes fail unseen (a full disk leaves the file short, and the engine
// still reports success), so the file itself is looked at for a whole PDF
// first, where the engine left it (mapped: it is not read into memory
// before it is written at the name).
// A link that came at the name since the print dialog is refused like any
// other.
class PrintFile {
 public:
  // Throws PrintFileNotWritten(chosen), its words naming the temporary
  // folder and why, when no such file can be made.
  explicit PrintFile(std::string chosen);
  ~PrintFile();
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // The path the print engine opens for writing.
  std::string enginePath() const;
  // The engine has opened it: a name it had for that goes.
  void engineOpened();
  // The engine could not open it: throws PrintFileNotWritten, its words
  // naming the temporary folder.
  [[noreturn]] void engineCouldNotOpen();
  // Puts the printout at the name chosen.  Throws PrintFileNotWritten, its
  // words saying why, and puts nothing there (the file at the name stays as
  // it was) when the engine reported an error (`engineOk` false), when the
  // output is not a whole PDF (the temporary folder's disk full, among
  // others), or when it cannot be read back or put at the name.
  // `result`, where given, is set to the write's result (what it put in
  // sight of earlier stopped writes of the name, what it could not keep)
  // before anything is thrown.
  void finish(bool engineOk = true, std::optional<WriteResult>* result = nullptr);

 private:
  std::string chosen_;
  FolderIdentity chosenFolder_;  // the folder chosen: the printout goes into no other
  std::string folder_;
  Descriptor fd_;
  std::string name_;     // where the disk has no files without a name: its name, until the engine opened it
  FileIdentity made_{};  // and the file made there
};

// Whether `pdf` is a whole PDF file as a print engine writes one: "%PDF-" at
// its start; at its end "startxref", the offset of its cross-reference
// table and "%%EOF"; and the table there, every object it lists found at
// the offset it gives.  The offsets are the engine's own count of what it
// wrote: a file cut short or missing a piece anywhere fails them.
bool isWholePdf(std::string_view pdf);

// The words for a print to the file `file` that was not written, `because`
// the reason in words; `advice` is what the user may do.
inline constexpr const char* kPrintToAnotherFile = "Please print again and choose another file.";
std::string printFileFailure(const std::string& file, const std::string& because,
                             const std::string& advice = kPrintToAnotherFile);

namespace testing {
// Makes the print files in `folder` (empty: the system's folder of
// temporaries, as the program does).
void printFilesIn(const std::string& folder);
// Makes the next files with no name fail with `error` (0: none fail), as a
// disk that cannot make them does: a file then has a name for a moment.
void failUnnamedPrintFiles(int error);
// Makes the engine's file one its disk cannot map (true), as some disks
// cannot: its bytes are then read into memory instead; false stops it.
void printFilesUnmapped(bool unmapped);
// Makes the look for room on the print files' disk, after a printout that
// is not whole, find none (`error`, ENOSPC as a full disk; 0: the disk's
// own answer).
void printFilesDiskAnswers(int error);
}  // namespace testing

// The printing in use: a member of the one bundle of services
// (platform::Services, platform/services.h).  Until a desktop installs its
// own, every page setup is cancelled.
Printing& printing();
void install(Printing* printing);

}  // namespace platform
