// SIGTERM, SIGHUP and SIGINT, which the desktop sends at logout or shutdown,
// a terminal when it closes and Ctrl+C in the terminal that started the
// program, handed to the event loop.  The handler itself only writes one
// byte into a pipe; a notifier reads it in whatever event loop is running (a
// modal dialog's too) and says so, so that the program ends its run there, as
// File > Quit does, never inside the handler.  A signal the program was
// started to ignore (nohup; Ctrl+C for a job in the background) stays ignored.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform::qt {

class EndSignals final : public QObject {
  Q_OBJECT

 public:
  // Catches the signals for as long as it lives (one at a time).  Where the
  // pipe cannot be made, they end the program at once, as they always did.
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 signals:
  // One of them arrived (once for however many came since the last).
  void received(int signal);

 private:
  void drain();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform::qt
