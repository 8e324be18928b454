// Print All Months as the user prints it: the real main window showing a
// full year (1,000 entries a month), the command's question answered Yes,
// the desktop's page set-up and print dialogs answered by a DialogUser, the
// printout to a PDF file.  Needs a QApplication.
#pragma once

#include <QString>
#include <memory>

namespace bench {

// Seconds from the print dialog's Print to the job's end (the file at its
// name): wall and processor (every thread of the process).
struct Timed {
  double wall = 0, cpu = 0;
  bool ok = false;  // printed, with no message to the user
};

class UserWay {
 public:
  UserWay();
  ~UserWay();
  Timed printAllMonths(const QString& pdf);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The process's processor time so far, every thread, in seconds.
double processorSeconds();

}  // namespace bench
