// The desktop ending the program (SIGTERM or SIGHUP at logout, shutdown or
// a terminal's close, SIGINT from Ctrl+C in the terminal that started it; the
// session manager's request to save before logging out, and its request to
// quit, which Qt would otherwise meet by closing the windows one by one,
// closing the document but leaving the program running): a way out like
// File > Quit.
//
// The request may come while modal windows run their own loops, one inside
// the other.  They are closed from the innermost out, one at each turn of the
// event loop: a window with typed work that its own question guards
// (windows::EndsWithSession) saves it as Yes there would, and asks that
// question where its check refuses the work; any other dialog closes as its
// Cancel; a message or question box open at that moment answers with its
// Escape (Cancel, OK, Not Now, Keep Open: never an answer that writes or
// drops something), and its text goes to the terminal.  Once none is left
// (and an answer given to the check of the document's file on coming to the
// front has been acted on, so that the quit does not ask it again), the
// quit runs as File > Quit runs it (the document's change not on disk is
// saved once more or asked about; pending check marks, the preferences and
// window frames are written as the windows close).
//
// The ending never answers for the user: a question it leads to waits for
// the answer, and a window the user stays in after its question (Cancel), or
// "Keep Open" at the quit, ends the request there: the program goes on, and
// the boxes shown after that are the user's to answer.  A request while one
// is under way (a second SIGTERM while the user answers a question) changes
// nothing.  A notice (a box with OK only) shown while the ending runs, up to
// the end of the program, goes to the terminal instead, so that nothing
// holds the ending that only says something: a preferences file that cannot
// be written, say.  Only a notice that follows the user's answer to a
// question of the ending is shown (the window's refusal after Yes there):
// the user is there to read it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string_view>

class QTimer;
class QWidget;

namespace app {

class SessionEnd final : public QObject {
  Q_OBJECT

 public:
  // Where the notices of the ending go: a line on standard error unless
  // told otherwise.
  using Terminal = std::function<void(std::string_view)>;

  explicit SessionEnd(QObject* parent = nullptr, Terminal terminal = {});
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // Begins ending the run; a request while one is under way, or once the
  // program is quitting, changes nothing.
  void request();
  bool ending() const { return ending_; }

 protected:
  // The application asked to quit (QEvent::Quit, as the session manager
  // sends it) begins the ending instead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Notices;

  void step();
  void over();  // the user stays: the request ends, the boxes are the user's again

  QTimer* timer_;
  std::unique_ptr<Notices> notices_;
  bool ending_ = false;
  bool busy_ = false;                // a window or the document is asking the user
  QList<QPointer<QWidget>> asked_;   // windows already asked to close
};

}  // namespace app
