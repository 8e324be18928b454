#include "app/session_end.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <exception>

#include "app/app.h"
#include "platform/platform.h"
#include "windows/shared/session_end.h"

namespace app {

SessionEnd::SessionEnd(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setInterval(20);
  connect(timer_, &QTimer::timeout, this, &SessionEnd::step);
}

void SessionEnd::request() {
  if (ending_ || platform::lifecycle().quitting()) return;
  ending_ = true;
  asked_.clear();
  timer_->start();
}

void SessionEnd::step() {
  if (!ending_ || busy_) return;
  busy_ = true;
  try {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      // Asked once; if it stays open, the user is settling it.
      if (!asked_.contains(modal)) {
        asked_ << modal;
        if (auto* typed = dynamic_cast<windows::EndsWithSession*>(modal))
          typed->endforsession();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
        else
          modal->close();
      }
    } else {
      timer_->stop();
      ending_ = hasApp() && App().requestquit();
      asked_.clear();
    }
  } catch (...) {
    reportunhandledfailure(std::current_exception());
  }
  busy_ = false;
}

}  // namespace app
