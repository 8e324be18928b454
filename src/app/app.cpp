#include "app/app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <utility>

#include "app/failures.h"
#include "app/menu_bar.h"
#include "document/cxm.h"
#include "document/file_messages.h"
#include "document/plain_write.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "document/tables.h"
#include "ledger/book.h"
#include "ledger/leaving.h"
#include "platform/desktop.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/safe_file.h"
#include "platform/stopped_writes.h"
#include "platform/views.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/close_guard.h"

namespace {

ZazevidirOdaR10* gApp = nullptr;

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

ZazevidirOdaR10& App() {
  if (!gApp) throw app::NilObjectException("the application object does not exist yet");
  return *gApp;
}

bool hasApp() { return gApp != nullptr; }

ZazevidirOdaR10::ZazevidirOdaR10() {
  gApp = this;
  if (qApp) {
    qApp->installEventFilter(this);
    app::trackwindowactivation();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) QTimer::singleShot(0, this, &ZazevidirOdaR10::Event_Activate);
    });
  }
}

ZazevidirOdaR10::~ZazevidirOdaR10() {
  if (menubar_ && &platform::menuView() == menubar_)
    platform::install(static_cast<platform::MenuView*>(nullptr));
  if (gApp == this) gApp = nullptr;
}

void ZazevidirOdaR10::setMenuBar(MenuBar1* bar) {
  menubar_ = bar;
  platform::install(static_cast<platform::MenuView*>(bar));
  connect(bar, &MenuBar1::aboutToShowMenu, this, &ZazevidirOdaR10::refreshmenus);
  // Also as the program waits for the user, once something they follow may
  // have changed, so that the items' states are right for whoever reads them
  // (a screen reader, too), not only inside an open menu.  Only then: a
  // refresh at every wait would run at every message an assistive tool's
  // bus brings, and ask the clipboard each time.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      if (std::exchange(menusstale_, false)) refreshmenus();
    });
  platform::qt::whenclipboardchanges(this, [this] { menusstale_ = true; });
}

void ZazevidirOdaR10::refreshmenus() {
  if (!menubar_ || shutdown_) return;
  try {
    Event_EnableMenuItems();
    menubar_->updateTextEditItems();
  } catch (...) {
    app::reportunhandledfailure(std::current_exception());
  }
}

MenuBar1& ZazevidirOdaR10::MenuBar() const {
  if (!menubar_) throw app::NilObjectException("the application has no menu bar");
  return *menubar_;
}

// --- Events ------------------------------------------------------------------

void ZazevidirOdaR10::Event_Open() {
  CXM::inittheprefs();
  if (!gettheprefs()) {
    // No file, an unreadable one or another version: the defaults are in
    // memory and go back to the file.
    CXM::alreadytold(savetheprefs());  // a failure tells the user why itself
  }
  CXM::initmystuff();
}

void ZazevidirOdaR10::Event_Close() {
  if (CXM::zerotheprefsflag) CXM::zerowindowprefs();
  CXM::alreadytold(savetheprefs(true));
}

bool ZazevidirOdaR10::Event_UnhandledException(std::exception_ptr failure) {
  if (failing_) return false;  // already ending the run for an earlier failure
  failing_ = true;
  // Nothing may be written to the document while the run ends: whatever state
  // the failure left behind stays out of the file, and the user's version
  // its file lacks is kept for the next opening.
  platform::dialogs().message(app::endrunafter(failure));
  platform::lifecycle().quit();
  return false;
}

void ZazevidirOdaR10::Event_EnableMenuItems() { app::enablemenuitems(app::frontwindow()); }

void ZazevidirOdaR10::Event_Activate() {
  // Coming to the front while a file is being worked on: checked once the work is done.
  if (platform::longWorkUnderWay()) {
    platform::afterLongWork([this] { Event_Activate(); });
    return;
  }
  if (shutdown_ || failing_ || platform::lifecycle().quitting() || QApplication::activeModalWidget()) return;
  const bool outer = std::exchange(checkingatfront_, true);
  try {
    CXM::alreadytold(CXM::checkfileatthefront());
  } catch (...) {
    app::reportunhandledfailure(std::current_exception());
  }
  checkingatfront_ = outer;
}

namespace {

// Whether `event` may change what the menus' states follow: the user's
// input, the keyboard's field, the window in front, and whatever shows
// (a list's selection, a field's text and selection, a document opened).
// A message of an assistive tool's bus that only reads changes none.
bool maychangemenus(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::Paint:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ZazevidirOdaR10::eventFilter(QObject* watched, QEvent* event) {
  if (!menusstale_ && maychangemenus(event->type())) menusstale_ = true;
  // Menu shortcuts: bring the enabled states up to date before the key is
  // matched against the items.
  if (event->type() == QEvent::ShortcutOverride && menubar_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::ControlModifier) refreshmenus();
  }
  return QObject::eventFilter(watched, event);
}

// --- Preferences file --------------------------------------------------------

std::string ZazevidirOdaR10::preferencesfilepath() const {
  std::string folder = platform::folders().preferencesFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + theprefname;
}

CXM::Result ZazevidirOdaR10::savetheprefs(bool last) {
  // A user without a config folder yet gets one.
  std::error_code ignored;
  std::filesystem::create_directories(platform::folders().preferencesFolder(), ignored);
  const std::string bytes = CXM::ps.StringValue();
  const std::string path = preferencesfilepath();
  const platform::WriteResult written = CXM::writeplainfile(path, bytes);
  if (written.ok()) return CXM::Result::Done;
  // The old file, if any, is left as it was; the record stays in memory.
  // Tell the user why, once: a beep alone says nothing of where or what.
  platform::dialogs().message("Error trying to save the Vazoduzaz Ave preferences file \"" + path +
                              "\" because " + platform::describeWriteFailure(written) +
                              (last ? ". The settings changed since they were last written are not kept: "
                                      "Vazoduzaz Ave starts next time with those last written, or with its defaults."
                                    : ". Your settings stay in effect while Vazoduzaz Ave runs, and it tries "
                                      "again to write them when you quit."));
  return CXM::Result::Failed;
}

bool ZazevidirOdaR10::gettheprefs() {
  CXM::inittheprefs();
  try {
    // A write of them stopped between its renames left the name empty; what
    // cannot be told apart from what is taken back is put in sight, and told.
    const std::string path = preferencesfilepath();
    const platform::StoppedWritesTidied tidied = platform::takeStoppedWriteBack(path, CXM::kPrefsFileSize);
    CXM::tellstoppedwrite(path, tidied.putInSight);
    const platform::ReadResult r = platform::readFileUpTo(path, CXM::kPrefsFileSize);
    if (r.status != platform::ReadStatus::Ok) {
      // Missing or unreadable (a folder, a pipe, no permission).
      CXM::inittheprefs();
      return false;
    }
    return CXM::takeprefsbytes(r.data);
  } catch (...) {
    CXM::inittheprefs();
    return false;
  }
}

// --- Command binding ---------------------------------------------------------

const std::vector<ZazevidirOdaR10::Binding>& ZazevidirOdaR10::handlers() {
  using Z = ZazevidirOdaR10;
  static const std::vector<Binding> list = {
      {"NewFirstTime", &Z::_NewFirstTime_Action},
      {"FileVisitAuthorsWebSite", &Z::_FileVisitAuthorsWebSite_Action},
      {"AboutItem", &Z::_AboutItem_Action},
      {"AboutMenuItem", &Z::_AboutMenuItem_Action},
      {"VevuVezadozevOzod", &Z::_VevuVezadozevOzod_Action},
      {"EditPreferences", &Z::_EditPreferences_Action},
      {"FileVisitVuduridozTutorialOnline", &Z::_FileVisitVuduridozTutorialOnline_Action},
      {"FilePageSetup", &Z::_FilePageSetup_Action},
      {"FilePrint", &Z::_FilePrint_Action},
      {"FileClose", &Z::_FileClose_Action},
      {"FileExportMonthlyList", &Z::_FileExportMonthlyList_Action},
      {"FileImportMonthlyList", &Z::_FileImportMonthlyList_Action},
      {"FileOpen", &Z::_FileOpen_Action},
      {"NewWithImport", &Z::_NewWithImport_Action},
      {"AccountsItem", &Z::_AccountsItem_Action},
      {"BottomLineItem", &Z::_BottomLineItem_Action},
      {"CompanyAndTaxItem", &Z::_CompanyAndTaxItem_Action},
      {"FindItem", &Z::_FindItem_Action},
      {"FindAgainItem", &Z::_FindAgainItem_Action},
      {"InvoiceItem", &Z::_InvoiceItem_Action},
      {"ConvertItem710", &Z::_ConvertItem710_Action},
      {"ReportsItem", &Z::_ReportsItem_Action},
      {"RestoreWindowsItem", &Z::_RestoreWindowsItem_Action},
      {"ShowHideItem", &Z::_ShowHideItem_Action},
      {"PrintIIEFItem", &Z::_PrintIIEFItem_Action},
      {"PrintIEEFItem", &Z::_PrintIEEFItem_Action},
      {"PrintIMFItem", &Z::_PrintIMFItem_Action},
      {"PrintFYIEIEFItem", &Z::_PrintFYIEIEFItem_Action},
      {"Month1", &Z::_Month1_Action},
      {"Month2", &Z::_Month2_Action},
      {"Month3", &Z::_Month3_Action},
      {"Month4", &Z::_Month4_Action},
      {"Month5", &Z::_Month5_Action},
      {"Month6", &Z::_Month6_Action},
      {"Month7", &Z::_Month7_Action},
      {"Month8", &Z::_Month8_Action},
      {"Month9", &Z::_Month9_Action},
      {"Month10", &Z::_Month10_Action},
      {"Month11", &Z::_Month11_Action},
      {"Month12", &Z::_Month12_Action},
      {"CustomizeCommentsItem", &Z::_CustomizeCommentsItem_Action},
      {"CustomizePaymentItem", &Z::_CustomizePaymentItem_Action},
      {"BackupItem", &Z::_BackupItem_Action},
      {"Move1Item", &Z::_Move1Item_Action},
      {"Move2Item", &Z::_Move2Item_Action},
      {"Move3Item", &Z::_Move3Item_Action},
      {"Move4Item", &Z::_Move4Item_Action},
      {"Move5Item", &Z::_Move5Item_Action},
      {"Move6Item", &Z::_Move6Item_Action},
      {"Move7Item", &Z::_Move7Item_Action},
      {"Move8Item", &Z::_Move8Item_Action},
      {"Move9Item", &Z::_Move9Item_Action},
      {"Move10Item", &Z::_Move10Item_Action},
      {"Move11Item", &Z::_Move11Item_Action},
      {"Move12Item", &Z::_Move12Item_Action},
      {"Copy1Item", &Z::_Copy1Item_Action},
      {"Copy2Item", &Z::_Copy2Item_Action},
      {"Copy3Item", &Z::_Copy3Item_Action},
      {"Copy4Item", &Z::_Copy4Item_Action},
      {"Copy5Item", &Z::_Copy5Item_Action},
      {"Copy6Item", &Z::_Copy6Item_Action},
      {"Copy7Item", &Z::_Copy7Item_Action},
      {"Copy8Item", &Z::_Copy8Item_Action},
      {"Copy9Item", &Z::_Copy9Item_Action},
      {"Copy10Item", &Z::_Copy10Item_Action},
      {"Copy11Item", &Z::_Copy11Item_Action},
      {"Copy12Item", &Z::_Copy12Item_Action},
      {"SortByAccountItem", &Z::_SortByAccountItem_Action},
      {"SortByAmountItem", &Z::_SortByAmountItem_Action},
      {"SortByChecknumItem", &Z::_SortByChecknumItem_Action},
      {"SortByCommentItem", &Z::_SortByCommentItem_Action},
      {"SortByDateItem", &Z::_SortByDateItem_Action},
      {"SortByTypeItem", &Z::_SortByTypeItem_Action},
      {"MileageItem", &Z::_MileageItem_Action},
      {"MileageSettingsItem", &Z::_MileageSettingsItem_Action},
      {"InvoiceInfoItem", &Z::_InvoiceInfoItem_Action},
      {"CustomizeColorsItem", &Z::_CustomizeColorsItem_Action},
      {"PrintInterimItem", &Z::_PrintInterimItem_Action},
      {"MileagePrintoutItem", &Z::_MileagePrintoutItem_Action},
      {"InvoiceShadingsItem", &Z::_InvoiceShadingsItem_Action},
      {"CheckPrinterItem", &Z::_CheckPrinterItem_Action},
      {"NotesItem", &Z::_NotesItem_Action},
      {"FileVisitAmazon", &Z::_FileVisitAmazon_Action},
      {"FilePrintAll", &Z::_FilePrintAll_Action},
      {"ConvertItem810", &Z::_ConvertItem810_Action},
      {"PeruseItem", &Z::_PeruseItem_Action},
      {"FlyCheckItem", &Z::_FlyCheckItem_Action},
      {"ConvertItem910", &Z::_ConvertItem910_Action},
  };
  return list;
}

void ZazevidirOdaR10::_ApplicationAddMenuHandlers() {
  if (!registry_.empty()) return;
  registry_ = handlers();
  connect(&MenuBar(), &MenuBar1::commandChosen, this, &ZazevidirOdaR10::onmenucommand);
}

bool ZazevidirOdaR10::runmenucommand(std::string_view itemName) {
  for (const Binding& b : registry_) {
    if (!sameNameIgnoringCase(b.stem, itemName)) continue;
    try {
      (this->*b.handler)();
    } catch (...) {
      app::reportunhandledfailure(std::current_exception());
    }
    return true;
  }
  return false;
}

void ZazevidirOdaR10::onmenucommand(const QString& name) {
  // An item chosen behind a box (its menus are off then, but an assistive
  // tool or a queued shortcut may still reach it) runs nothing.
  if (windows::heldbehindbox(nullptr)) {
    platform::beep();
    return;
  }
  if (name == QLatin1String("FileQuit")) {
    try {
      (void)requestquit();  // kept open: the user's answer
    } catch (...) {
      app::reportunhandledfailure(std::current_exception());
    }
    return;
  }
  runmenucommand(name.toStdString());
}

// --- Quitting ----------------------------------------------------------------

bool ZazevidirOdaR10::requestquit() {
  if (CXM::mayleavedocument() == CXM::Leave::Stay) return false;
  platform::lifecycle().quit();
  return true;
}

void ZazevidirOdaR10::shutdown() {
  if (shutdown_) return;
  shutdown_ = true;
  try {
    if (failing_) (void)CXM::book().stopwriting();
    // Every window closes and stores its frame; the main window last, as its
    // own close closes the document and the windows that belong to it.
    QPointer<QWidget> mainWindow = MonthlyWindow::exists() ? MonthlyWindow::instance() : nullptr;
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != mainWindow && w->isVisible() && !app::ispopup(w)) others << w;
    for (const QPointer<QWidget>& w : others)
      if (w && w->isVisible()) w->close();
    if (mainWindow) {
      MonthlyWindow::instance()->closeForQuit();
      mainWindow->close();
    }
    Event_Close();
  } catch (...) {
    app::reportunhandledfailure(std::current_exception());
  }
}

namespace app {

void reportunhandledfailure(std::exception_ptr failure) {
  if (hasApp()) {
    App().Event_UnhandledException(failure);
    return;
  }
  platform::dialogs().message(endrunafter(failure));
  platform::lifecycle().quit();
}

}  // namespace app
