#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace app {

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultname() {
  // In the user's runtime folder where there is one (private to the user),
  // else a name that carries the user's id.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty() && QDir(runtime).exists())
    return runtime + QStringLiteral("/vazoduzaz-ave.socket");
  return QStringLiteral("vazoduzaz-ave-%1").arg(::getuid());
}

bool SingleInstance::handover(const QString& name, const QString& path, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(path.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The running copy answers once it has the whole path.
  const bool taken = socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
  socket.disconnectFromServer();
  return taken;
}

bool SingleInstance::listen(Handler handler) {
  handler_ = std::move(handler);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // The name is taken.  A copy that answers is alive (only too busy to take
    // the hand-over in time): it keeps its server and this one runs alone.
    // Otherwise the name is what a crashed copy left behind.
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeconnection);
  return true;
}

void SingleInstance::takeconnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        // A path never needs more than this; anything longer is not ours.
        if (socket->bytesAvailable() > 65536) socket->abort();
        return;
      }
      const QString path = QString::fromUtf8(socket->readLine()).chopped(1);
      socket->write("ok\n");
      socket->flush();
      // Handled once the client has its answer: the handler may show a
      // modal message.
      QMetaObject::invokeMethod(this, [this, path] {
        if (handler_) handler_(path);
      }, Qt::QueuedConnection);
    });
  }
}

}  // namespace app
