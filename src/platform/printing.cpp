#include "platform/printing.h"

#include "platform/safe_file.h"

namespace platform {
namespace {

// Without a desktop there is no printer: the page setup is cancelled.
class NullPrintJob final : public PrintJob {
 public:
  bool pageSetup() override { return false; }
  std::string setupText() const override { return {}; }
  void setOrientation(Orientation o) override { orientation_ = o; }
  Orientation orientation() const override { return orientation_; }
  Paper paper() const override { return {}; }
  bool printDialog() override { return false; }
  Graphics& measuring() override { throw PrintFailure(destination()); }
  Graphics& begin() override { throw PrintFailure(destination()); }
  Graphics& page() override { throw PrintFailure(destination()); }
  void newPage() override { throw PrintFailure(destination()); }
  void end() override {}
  std::string destination() const override { return "no printer"; }

 private:
  Orientation orientation_ = Orientation::Portrait;
};

class NullPrinting final : public Printing {
 public:
  std::unique_ptr<PrintJob> newJob() override { return std::make_unique<NullPrintJob>(); }
};

NullPrinting gNullPrinting;
Printing* gPrinting = &gNullPrinting;

}  // namespace

std::optional<std::string> printFileRefusal(const std::string& file) {
  LinkRefusal link;
  const auto refusal = linkRefusal(file, &link);
  if (!refusal) return std::nullopt;
  return "Error: Nothing was printed to the file \"" + file + "\" because " + describeWriteFailure(*refusal, link) +
         ". Please print again and choose another file.";
}

Printing& printing() { return *gPrinting; }
void install(Printing* p) { gPrinting = p ? p : &gNullPrinting; }

}  // namespace platform
