// One copy of the program per user: a second start hands the document named
// on its command line to the copy already running and ends.  The socket is
// the platform's (platform/instance_socket.h); the event loop hears it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/instance_socket.h"

class QSocketNotifier;

namespace app {

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // Called with the absolute path a later start handed over (empty when it
  // named no document).
  using Handler = std::function<void(const QString& path)>;

  // How long a later start waits for the running copy's answer: a copy that
  // is starting answers once its main window shows.
  static constexpr int kHandOverTimeoutMs = 5000;

  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The path of the current user's socket (platform::handOverPlace), or
  // none, and then, in `why`, why not (words to follow "because").
  static QString defaultname(QString* why = nullptr);

  // Gives `path` to a running copy listening on `name`; true when one took
  // it (this start then has nothing left to do).
  static bool handover(const QString& name, const QString& path, int timeoutMs = kHandOverTimeoutMs);

  // Starts listening; a socket left behind by a copy that was killed is
  // replaced.  CopyRuns when a running copy listens there already.
  platform::InstanceServer::Listen listen(Handler handler);

  enum class Start {
    HandedOver,  // a running copy took `path`: this start ends
    Listening,   // this copy runs and hears later starts
    Busy,        // a copy listens but did not answer in time: this one runs alone
    Unheard,     // no socket could be made: this copy runs alone, and later
                 // starts cannot find it
  };

  // The start of a copy: hands `path` to a running copy, or else listens.
  // Two copies started at once end with one listening and the other
  // handing over to it.
  Start handoverorlisten(const QString& path, Handler handler);
  // After Unheard: why no socket could be made, naming what stands in its
  // way (words to follow "because"); empty where nothing more is known.
  QString whyunheard() const { return QString::fromStdString(server_.whyNot()); }

 private:
  void takeconnections();

  QString name_;
  platform::InstanceServer server_;
  std::unique_ptr<QSocketNotifier> notifier_;  // goes before the server closes its socket
  Handler handler_;
};

}  // namespace app
