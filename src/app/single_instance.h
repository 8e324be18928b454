// One copy of the program per user: a second start hands the document named
// on its command line to the copy already running and ends.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace app {

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // Called with the absolute path a later start handed over (empty when it
  // named no document).
  using Handler = std::function<void(const QString& path)>;

  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The name of the current user's server.
  static QString defaultname();

  // Gives `path` to a running copy listening on `name`; true when one took
  // it (this start then has nothing left to do).
  static bool handover(const QString& name, const QString& path, int timeoutMs = 2000);

  // Starts listening; a server left behind by a copy that crashed is
  // replaced.  False when no server could be made (the program then runs
  // alone, as before).
  bool listen(Handler handler);

 private:
  void takeconnection();

  QString name_;
  QLocalServer* server_ = nullptr;
  Handler handler_;
};

}  // namespace app
