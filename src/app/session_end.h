// The desktop ending the program (SIGTERM or SIGHUP at logout, shutdown or
// a terminal's close; the session manager's request to save before logging
// out): a way out like File > Quit.
//
// The request may come while modal windows run their own loops, one inside
// the other.  They are closed from the innermost out, one at each turn of the
// event loop: a window with typed work that its own question guards
// (windows::EndsWithSession) saves it as Yes there would, and asks that
// question where its check refuses the work; any other dialog closes as its
// Cancel; a message or question box open at that moment answers with its
// Escape (Cancel, OK).  A window left open after that waits for the user;
// once none is left, the quit runs as File > Quit runs it (the document's
// change not on disk is saved once more or asked about; pending check marks,
// the preferences and window frames are written as the windows close).
// Answering "Keep Open" there ends the request: the program goes on.  A
// request while one is under way (a second SIGTERM while the user answers a
// question) changes nothing, so no answer and no typed work is lost to it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace app {

class SessionEnd final : public QObject {
  Q_OBJECT

 public:
  explicit SessionEnd(QObject* parent = nullptr);

  // Begins ending the run; a request while one is under way, or once the
  // program is quitting, changes nothing.
  void request();
  bool ending() const { return ending_; }

 private:
  void step();

  QTimer* timer_;
  bool ending_ = false;
  bool busy_ = false;                // a window or the document is asking the user
  QList<QPointer<QWidget>> asked_;   // windows already asked to close
};

}  // namespace app
