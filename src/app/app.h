// The application object: its events (open, open-document, close, menu
// enabling, unhandled failure), the preferences file, and one command method
// per working menu item, bound by the item's name.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_window.h"
#include "vazo_version.h"
#include "document/result.h"

class MenuBar1;

class ZazevidirOdaR10 final : public QObject {
  Q_OBJECT

 public:
  // A command method: no argument, true when the command was handled.
  using Handler = bool (ZazevidirOdaR10::*)();
  struct Binding {
    const char* stem;  // the item name the method serves: "FileOpen"
    Handler handler;
  };

  // Makes the object App() returns; the menu bar is given to it by start-up.
  ZazevidirOdaR10();
  ~ZazevidirOdaR10() override;
  ZazevidirOdaR10(const ZazevidirOdaR10&) = delete;
  ZazevidirOdaR10& operator=(const ZazevidirOdaR10&) = delete;

  // Name of the preferences file in the user's preferences folder.
  const std::string theprefname = "RurozozizIvu10Dirud";

  // Version data.
  static constexpr int MajorVersion = vazo::version::kMajor;
  static constexpr int MinorVersion = vazo::version::kMinor;
  static constexpr int BugVersion = vazo::version::kPatch;
  static constexpr int StageCode = 3;  // final
  static constexpr int NonReleaseVersion = 0;
  static constexpr const char* LongVersion = "2021";
  static constexpr const char* ShortVersion = vazo::version::kText;

  // The application's menu bar (installed as the program's menu view).
  void setMenuBar(MenuBar1* bar);
  MenuBar1& MenuBar() const;

  // Events.
  void Event_Open();
  void Event_OpenDocument(const std::string& path);
  void Event_Close();
  bool Event_UnhandledException(std::exception_ptr failure);
  void Event_EnableMenuItems();
  // The program has come back to the front (the desktop made it the active
  // application): the open document's file is held against the one last
  // read or written (CXM::checkfileatthefront), unless a modal window or box
  // is up (the next coming back, a save or the way out asks then) or the
  // run is ending.  Called a moment after the activation, from the loop.
  void Event_Activate();
  // While that check runs: its question stands, or the answer is being
  // acted on (a file written or read in a loop of its own).
  bool checkingatfront() const { return checkingatfront_; }
  // The enabling event and the editing items' states, failures reported.
  void refreshmenus();

  // The preferences file.
  // `last`: as the program quits (a failure then loses the settings changed
  // since they were last written, and says so).
  CXM::Result savetheprefs(bool last = false);
  bool gettheprefs();
  std::string preferencesfilepath() const;

  // Binds every working item of the menu bar to its command method, once.
  void _ApplicationAddMenuHandlers();
  // The 88 command methods with the item names they serve, in binding order.
  static const std::vector<Binding>& handlers();
  // Runs the method bound to an item name (letter case aside); false when the
  // item has none.  A failure inside goes to Event_UnhandledException.
  bool runmenucommand(std::string_view itemName);

  // A quit asked for (File > Quit, "Restore Default Window Positions...",
  // the desktop ending the program): the open document is left first (a
  // change no save has written is saved once more, or the user is asked about
  // it), then the event loop ends.  False, with nothing ended, when the user
  // keeps the document open.
  bool requestquit();

  // Quitting: every window closes (each running its own close handling), then
  // Event_Close.  Start-up's run loop calls it once the event loop has ended.
  void shutdown();

  // The command methods.
  bool _NewFirstTime_Action();
  bool _FileVisitAuthorsWebSite_Action();
  bool _AboutItem_Action();
  bool _AboutMenuItem_Action();
  bool _VevuVezadozevOzod_Action();
  bool _EditPreferences_Action();
  bool _FileVisitVuduridozTutorialOnline_Action();
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();
  bool _FileClose_Action();
  bool _FileExportMonthlyList_Action();
  bool _FileImportMonthlyList_Action();
  bool _FileOpen_Action();
  bool _NewWithImport_Action();
  bool _AccountsItem_Action();
  bool _BottomLineItem_Action();
  bool _CompanyAndTaxItem_Action();
  bool _FindItem_Action();
  bool _FindAgainItem_Action();
  bool _InvoiceItem_Action();
  bool _ConvertItem710_Action();
  bool _ReportsItem_Action();
  bool _RestoreWindowsItem_Action();
  bool _ShowHideItem_Action();
  bool _PrintIIEFItem_Action();
  bool _PrintIEEFItem_Action();
  bool _PrintIMFItem_Action();
  bool _PrintFYIEIEFItem_Action();
  bool _Month1_Action();
  bool _Month2_Action();
  bool _Month3_Action();
  bool _Month4_Action();
  bool _Month5_Action();
  bool _Month6_Action();
  bool _Month7_Action();
  bool _Month8_Action();
  bool _Month9_Action();
  bool _Month10_Action();
  bool _Month11_Action();
  bool _Month12_Action();
  bool _CustomizeCommentsItem_Action();
  bool _CustomizePaymentItem_Action();
  bool _BackupItem_Action();
  bool _Move1Item_Action();
  bool _Move2Item_Action();
  bool _Move3Item_Action();
  bool _Move4Item_Action();
  bool _Move5Item_Action();
  bool _Move6Item_Action();
  bool _Move7Item_Action();
  bool _Move8Item_Action();
  bool _Move9Item_Action();
  bool _Move10Item_Action();
  bool _Move11Item_Action();
  bool _Move12Item_Action();
  bool _Copy1Item_Action();
  bool _Copy2Item_Action();
  bool _Copy3Item_Action();
  bool _Copy4Item_Action();
  bool _Copy5Item_Action();
  bool _Copy6Item_Action();
  bool _Copy7Item_Action();
  bool _Copy8Item_Action();
  bool _Copy9Item_Action();
  bool _Copy10Item_Action();
  bool _Copy11Item_Action();
  bool _Copy12Item_Action();
  bool _SortByAccountItem_Action();
  bool _SortByAmountItem_Action();
  bool _SortByChecknumItem_Action();
  bool _SortByCommentItem_Action();
  bool _SortByDateItem_Action();
  bool _SortByTypeItem_Action();
  bool _MileageItem_Action();
  bool _MileageSettingsItem_Action();
  bool _InvoiceInfoItem_Action();
  bool _CustomizeColorsItem_Action();
  bool _PrintInterimItem_Action();
  bool _MileagePrintoutItem_Action();
  bool _InvoiceShadingsItem_Action();
  bool _CheckPrinterItem_Action();
  bool _NotesItem_Action();
  bool _FileVisitAmazon_Action();
  bool _FilePrintAll_Action();
  bool _ConvertItem810_Action();
  bool _PeruseItem_Action();
  bool _FlyCheckItem_Action();
  bool _ConvertItem910_Action();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool showmonth(int month);
  bool moveorcopy(int mode, int month);
  bool sortby(int key);
  bool openwebpage(const char* url);
  bool convert(int version);
  void onmenucommand(const QString& name);

  MenuBar1* menubar_ = nullptr;
  std::vector<Binding> registry_;
  bool failing_ = false;   // an unhandled failure is ending the run
  bool checkingatfront_ = false;
  bool shutdown_ = false;  // the windows have been closed and the close event has run
  // Something the menus' states follow may have changed since they were
  // last decided (the user acted, a window changed, the clipboard changed).
  bool menusstale_ = true;
};

// The application object; a NilObjectException before start-up made it.
ZazevidirOdaR10& App();
// True once the application object exists.
bool hasApp();

namespace app {

// The menu enabling for a given front window (Event_EnableMenuItems asks the
// desktop which window is in front and calls this).
void enablemenuitems(FrontWindow front);

// Hands a failure nothing else caught to the application object (or, before
// it exists, shows the message and ends the event loop).
void reportunhandledfailure(std::exception_ptr failure);

}  // namespace app
