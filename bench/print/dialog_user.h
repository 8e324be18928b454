// A user at the desktop's print dialogs, for timing a printout the way it is
// printed from the menu: the page set-up is confirmed as it stands, and in
// the print dialog "Print to File (PDF)" is picked, the file named and Print
// clicked, and Qt's question whether to write over it answered Yes.  The
// dialogs are Qt Print Support's (the print module's alone), known by their
// class names.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace bench {

class DialogUser final : public QObject {
 public:
  // `printing` is called the moment before Print is clicked.
  DialogUser(QString file, std::function<void()> printing);
  // Whether the print dialog was found and its Print clicked.
  bool printed() const { return printed_; }

 private:
  void look();

  QString file_;
  std::function<void()> printing_;
  QTimer timer_;
  bool printed_ = false;
};

}  // namespace bench
