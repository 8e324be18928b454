#include "app/session_end.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <string>

#include "app/app.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "windows/shared/ends_with_session.h"

namespace app {

// The dialogs in use while the ending runs: questions are asked as always,
// notices are written to the terminal, but for those that follow the user's
// answer to a question within the same step (the window's own refusal after
// Yes there): the user is there to read them.
class SessionEnd::Notices final : public platform::Dialogs {
 public:
  explicit Notices(Terminal terminal) : terminal_(std::move(terminal)) {}

  // Stands in for the dialogs installed now, until withdraw().
  void install() {
    if (installed()) return;
    around_ = &platform::dialogs();
    platform::install(static_cast<platform::Dialogs*>(this));
  }
  void withdraw() {
    if (installed()) platform::install(around_);
    around_ = nullptr;
  }
  void tell(std::string_view text) const { terminal_(text); }
  // Each step of the ending begins and ends with no answer heard.
  void forgetanswers() { answered_ = false; }

  void beep() override { around_->beep(); }
  void message(std::string_view text) override {
    if (answered_)
      around_->message(text);
    else
      tell(text);
  }
  Answer yesNoCancel(std::string_view question) override {
    return heard(around_->yesNoCancel(question));
  }
  int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                   std::string_view third) override {
    return heard(around_->threeButtons(text, first, second, third));
  }
  int threeButtonsFirstSafe(std::string_view text, std::string_view first, std::string_view second,
                            std::string_view third) override {
    return heard(around_->threeButtonsFirstSafe(text, first, second, third));
  }
  int fourButtons(std::string_view text, std::string_view first, std::string_view second, std::string_view third,
                  std::string_view fourth, int escape) override {
    return heard(around_->fourButtons(text, first, second, third, fourth, escape));
  }

 private:
  bool installed() const { return around_ && &platform::dialogs() == this; }
  template <typename T>
  T heard(T answer) {
    answered_ = true;
    return answer;
  }

  Terminal terminal_;
  platform::Dialogs* around_ = nullptr;
  bool answered_ = false;
};

namespace {

// A notice as one paragraph on standard error, its line breaks kept.
void toterminal(std::string_view text) {
  std::string line = QApplication::applicationName().toStdString();
  line += line.empty() ? "" : ": ";
  for (char c : text) line += c == '\r' ? '\n' : c;
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

SessionEnd::SessionEnd(QObject* parent, Terminal terminal)
    : QObject(parent),
      timer_(new QTimer(this)),
      notices_(std::make_unique<Notices>(terminal ? std::move(terminal) : Terminal(toterminal))) {
  timer_->setInterval(20);
  connect(timer_, &QTimer::timeout, this, &SessionEnd::step);
  if (qApp) qApp->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) {
    request();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

SessionEnd::~SessionEnd() { notices_->withdraw(); }

void SessionEnd::request() {
  // While a file is being worked on, the request is heard once the work is done.
  if (platform::longWorkUnderWay()) {
    platform::afterLongWork([this] { request(); });
    return;
  }
  if (ending_ || platform::lifecycle().quitting()) return;
  ending_ = true;
  asked_.clear();
  notices_->install();
  timer_->start();
}

void SessionEnd::over() {
  timer_->stop();
  ending_ = false;
  asked_.clear();
  notices_->withdraw();
}

void SessionEnd::step() {
  // A file being worked on is let finish first: the next turn carries on.
  if (!ending_ || busy_ || platform::longWorkUnderWay()) return;
  busy_ = true;
  notices_->forgetanswers();
  try {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      if (asked_.contains(modal)) {
        // Asked to close, it stayed open: the user answered its question
        // and stays in it.
        over();
      } else {
        asked_ << modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) notices_->tell(box->text().toStdString());
        if (auto* typed = dynamic_cast<windows::EndsWithSession*>(modal))
          typed->endforsession();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
        else
          modal->close();
      }
    } else if (hasApp() && App().checkingatfront()) {
      // The front's question about the document's file has been answered
      // and the answer is being acted on: the way out asks once that is
      // done, about what then stands, never the same question again.
    } else {
      timer_->stop();
      // Kept open: the user's answer; the run goes on.
      if (!hasApp() || !App().requestquit()) over();
    }
  } catch (...) {
    reportunhandledfailure(std::current_exception());
  }
  notices_->forgetanswers();
  busy_ = false;
}

}  // namespace app
