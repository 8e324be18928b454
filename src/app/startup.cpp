#include "app/startup.h"

#include "platform/desktop.h"

#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QPixmap>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <utility>

#include "app/abrupt_end.h"
#include "app/app.h"
#include "app/application.h"
#include "app/launcher.h"
#include "app/menu_bar.h"
#include "app/program_style.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "document/fieldkinds.h"
#include "ledger/book.h"
#include "windows/monthly/monthly_window.h"
#include "platform/desktop.h"
#include "platform/document_file.h"
#include "platform/platform.h"
#include "platform/qt/qt_end_signals.h"
#include "platform/qt/qt_long_work.h"
#include "platform/qt/qt_platform.h"
#include "resources/qt_sound.h"
#include "resources/resources.h"
#include "windows/accounts/chooseaccount.h"
#include "windows/shared/fit_screen.h"
#include "windows/shared/one_line.h"
#include "windows/shared/plain_list.h"
#include "windows/shared/wheel_guard.h"

namespace app {
namespace {

// Said where no socket for later starts could be made, and why (`why`, to
// follow "because"; none: the socket itself could not be made): they
// cannot hand their documents over, and run as copies of their own.
std::string unheardmessage(const QString& why) {
  return "Vazoduzaz Ave cannot be found by a later start of the program, because " +
         (why.isEmpty() ? std::string("no socket for it could be made") : why.toStdString()) +
         ": a document opened while it runs opens in another copy. A document open in one copy is refused by "
         "the other.";
}

// Runs `then` once, from the event loop, after the first paint of any
// window of the program, or a second into the loop where none has painted
// (a window started minimized).
void afterfirstpaint(std::function<void()> then) {
  class Watch final : public QObject {
   public:
    explicit Watch(std::function<void()> then) : QObject(qApp), then_(std::move(then)) {
      QTimer::singleShot(1000, this, [this] { run(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) run();
      return false;
    }

   private:
    void run() {
      if (!then_) return;
      QTimer::singleShot(0, qApp, std::exchange(then_, nullptr));
      deleteLater();
    }

    std::function<void()> then_;
  };
  qApp->installEventFilter(new Watch(std::move(then)));
}

// The preferences file as the application writes it.
class AppPreferencesFile final : public platform::PreferencesFile {
 public:
  bool save() override { return !hasApp() || !CXM::failed(App().savetheprefs()); }
};

}  // namespace

Startup::Startup(MakeDefaultView makeDefaultView) : makeDefaultView_(std::move(makeDefaultView)) {}

Startup::~Startup() = default;

void Startup::run(const QStringList& arguments) {
  _EarlyStartup();
  app_->Event_Open();
  _LateStartup();
  // Versions kept of documents whose file is gone are offered before
  // anything opens: no opening would.  The first one saved opens unless the
  // desktop named a document.
  // A version that may be the named document's, moved with its folder
  // since, is left to its opening.
  const QString document = documentargument(arguments);
  const CXM::FileRef saved =
      platform::lifecycle().quitting()
          ? CXM::FileRef()
          : CXM::Book::offerversionsofgonedocuments(
                document.isEmpty() ? std::string() : QFileInfo(document).absoluteFilePath().toStdString());
  if (!document.isEmpty())
    app_->Event_OpenDocument(QFileInfo(document).absoluteFilePath().toStdString());
  else if (saved && !platform::lifecycle().quitting())
    app_->Event_OpenDocument(*saved);
}

void Startup::finish() {
  if (app_) app_->shutdown();
}

void Startup::_EarlyStartup() {
  // High-resolution displays are handled by Qt itself; the file types are
  // constants (document/filetypes.h) and packaging/ declares the document type
  // to the desktop.  The wheel rule holds for every window from the first on.
  windows::guardwheel();
  _NewAppInstance();
  app_->_ApplicationAddMenuHandlers();
}

void Startup::_NewAppInstance() {
  app_ = std::make_unique<ZazevidirOdaR10>();
  app_->setMenuBar(&MenuBar1::instance());
}

void Startup::_LateStartup() { _MakeDefaultView(); }

void Startup::_MakeDefaultView() {
  // The main window stands from start-up on, empty until a document opens,
  // under the program's menu bar.
  mainWindow_ = makeDefaultView_ ? makeDefaultView_() : nullptr;
  if (!mainWindow_) return;
  if (auto* window = qobject_cast<QMainWindow*>(mainWindow_); window && !window->menuWidget())
    window->setMenuBar(app_->MenuBar().makeMenuBar(window));
  windows::fitscreen(mainWindow_);
  mainWindow_->show();
}

void takehandedover(const QString& path) {
  try {
    // A second start without a document brings this one to the front.
    if (QWidget* main = MonthlyWindow::exists() ? MonthlyWindow::instance() : nullptr) {
      main->raise();
      main->activateWindow();
    }
    if (!path.isEmpty() && hasApp()) App().Event_OpenDocument(path.toStdString());
  } catch (...) {
    reportunhandledfailure(std::current_exception());
  }
}

QString documentargument(const QStringList& arguments) {
  bool options = true;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (options && a == QLatin1String("--")) {
      options = false;
      continue;
    }
    if (options && a.startsWith('-')) continue;
    return a;
  }
  return QString();
}

int runprogram(int argc, char** argv, MakeDefaultView makeDefaultView) {
  // Every folder of the user's is found from $HOME (the desktop's too).
  platform::settleHomeFolder();
  VazoApplication qapp(argc, argv);
  QApplication::setStyle(new ProgramStyle(QApplication::style()));
  windows::keepfieldsoneline();
  windows::plainlists();
  // The books are kept in the money the desktop's settings for money name:
  // a figure written with another's sign or name is refused, never offered
  // as it stands.
  const QLocale desktop = QLocale::system();
  CXM::setbooksmoney({desktop.currencySymbol(QLocale::CurrencySymbol).toStdString(),
                      desktop.currencySymbol(QLocale::CurrencyIsoCode).toStdString()});
  // A figure is read as its user reads it: where the comma is the decimal
  // mark, "1,234" is never twelve hundred and thirty-four.
  CXM::setdecimalmark(desktop.decimalPoint().toStdString());
  QApplication::setApplicationName("vazoduzaz-ave");
  QApplication::setApplicationDisplayName("Vazoduzaz Ave");
  QApplication::setApplicationVersion(ZazevidirOdaR10::ShortVersion);
  QGuiApplication::setDesktopFileName("vazoduzaz-ave");
  static QtLauncher launcher;
  static QtAccountChooser chooser;
  static platform::qt::QtSounds sounds;
  static AppPreferencesFile preferences;
  platform::Services services = platform::qt::qtServices();
  services.launcher = &launcher;
  services.accountChooser = &chooser;
  services.sounds = &sounds;
  services.preferencesFile = &preferences;
  platform::install(services);

  // A copy of the program is running already: it gets the document.
  const QString document = documentargument(QApplication::arguments());
  const QString handed = document.isEmpty() ? QString() : QFileInfo(document).absoluteFilePath();
  QString unheard;
  SingleInstance instance(SingleInstance::defaultname(&unheard));
  switch (instance.handoverorlisten(handed, [](const QString& path) { takehandedover(path); })) {
    case SingleInstance::Start::HandedOver: return 0;
    case SingleInstance::Start::Unheard:
      platform::dialogs().message(unheardmessage(unheard.isEmpty() ? instance.whyunheard() : unheard));
      break;
    case SingleInstance::Start::Listening:
    case SingleInstance::Start::Busy: break;
  }

  // The desktop ending the program is a way out like File > Quit.
  SessionEnd sessionend;
  platform::qt::EndSignals endsignals;
  QObject::connect(&endsignals, &platform::qt::EndSignals::received, &sessionend, &SessionEnd::request);
#if QT_CONFIG(sessionmanager)
  QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &sessionend,
                   [&sessionend](QSessionManager&) { sessionend.request(); });
#endif

  Startup startup(std::move(makeDefaultView));
  // Neither the window icon nor the menus' items are drawn by the first
  // paint: the icon is decoded and the items go into their menus after it.
  afterfirstpaint([] {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(res::book128aa().image())));
    MenuBar1::instance().placeItems();
  });
  int code = 0;
  try {
    startup.run(QApplication::arguments());
    // A quit asked for during start-up (the session ended meanwhile) ends
    // the run before its loop.
    if (!platform::lifecycle().quitting()) {
      // Long file work waits in an event loop only while the program's own
      // runs: before it (start-up) and after it (the last writes) the
      // program has no window to keep alive, and nothing queued for its
      // loop may run early inside the wait.
      struct WhileLoopRuns {
        platform::qt::QtLongWork work;
        WhileLoopRuns() { platform::install(&work); }
        ~WhileLoopRuns() { platform::install(static_cast<platform::LongWork*>(nullptr)); }
      } longwork;
      guardabruptend();
      code = QApplication::exec();
    }
  } catch (...) {
    reportunhandledfailure(std::current_exception());
  }
  try {
    startup.finish();
  } catch (...) {
  }
  endedasplanned();
  return code;
}

}  // namespace app
