#include "app/single_instance.h"

#include <QSocketNotifier>
#include <cstdlib>

#include "platform/desktop.h"
#include "platform/long_work.h"

namespace app {

using Listen = platform::InstanceServer::Listen;

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultname(QString* why) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const platform::HandOverPlace place = platform::handOverPlace(runtime ? runtime : "", platform::folders().dataFolder());
  if (why) *why = QString::fromStdString(place.why);
  return QString::fromStdString(place.path);
}

bool SingleInstance::handover(const QString& name, const QString& path, int timeoutMs) {
  return platform::handOver(name.toStdString(), path.toStdString(), timeoutMs) ==
         platform::HandOver::Taken;
}

Listen SingleInstance::listen(Handler handler) {
  handler_ = std::move(handler);
  const Listen result = server_.listen(name_.toStdString());
  if (result == Listen::Listening && !notifier_) {
    notifier_ = std::make_unique<QSocketNotifier>(server_.fd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::takeconnections);
  }
  return result;
}

SingleInstance::Start SingleInstance::handoverorlisten(const QString& path, Handler handler) {
  // A second round when a copy started at the same moment got to listen
  // first: it answers once its own start is done.  A copy that listens but
  // does not answer is too busy: it keeps its socket and this one runs alone.
  for (int round = 0; round < 2; ++round) {
    switch (platform::handOver(name_.toStdString(), path.toStdString(), kHandOverTimeoutMs)) {
      case platform::HandOver::Taken: return Start::HandedOver;
      case platform::HandOver::NoAnswer: return Start::Busy;
      case platform::HandOver::NoCopy: break;
    }
    switch (listen(handler)) {
      case Listen::Listening: return Start::Listening;
      case Listen::Failed: return Start::Unheard;
      case Listen::CopyRuns: break;
    }
  }
  return Start::Busy;
}

void SingleInstance::takeconnections() {
  while (std::unique_ptr<platform::HandOverConnection> accepted = server_.accept()) {
    // The connection is held by its notifier's slot, so that it closes only
    // after the notifier has stopped watching it.
    std::shared_ptr<platform::HandOverConnection> connection = std::move(accepted);
    auto* notifier = new QSocketNotifier(connection->fd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, notifier, [this, notifier, connection] {
      const auto state = connection->read();
      if (state == platform::HandOverConnection::State::Reading) return;
      notifier->setEnabled(false);
      notifier->deleteLater();
      if (state != platform::HandOverConnection::State::Received) return;
      // Handled once the sender has its answer: the handler may show a
      const QString path = QString::fromStdString(connection->path());
      // modal message; a file being worked on is let finish first.
      QMetaObject::invokeMethod(this, [this, path] {
        platform::afterLongWork([this, path] {
          if (handler_) handler_(path);
        });
      }, Qt::QueuedConnection);
    });
  }
}

}  // namespace app
