#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

using app::FrontWindow;
using Names = std::vector<std::string>;

Names join(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Names numbered(const char* prefix, const char* suffix, int skip = 0) {
  Names v;
  for (int k = 1; k <= 12; ++k)
    if (k != skip) v.push_back(prefix + std::to_string(k) + suffix);
  return v;
}

const Names kMonths = numbered("Month", "");
const Names kMoveCopy = join({numbered("Move", "Item"), numbered("Copy", "Item")});
const Names kSorts = {"SortByDateItem",    "SortByCommentItem", "SortByChecknumItem",
                      "SortByAccountItem", "SortByAmountItem",  "SortByTypeItem"};
const Names kSingles = {
    "NewFirstTime", "NewWithImport", "FileOpen", "FileClose", "BackupItem",
    "FileExportMonthlyList", "FileImportMonthlyList", "FileVisitVuduridozTutorialOnline",
    "FileVisitAuthorsWebSite", "FileVisitAmazon", "FilePageSetup", "FilePrint", "FilePrintAll",
    "FileQuit", "CompanyAndTaxItem", "AccountsItem", "ReportsItem", "BottomLineItem", "NotesItem",
    "PeruseItem", "InvoiceInfoItem", "InvoiceShadingsItem", "InvoiceItem", "CheckPrinterItem",
    "MileageSettingsItem", "MileageItem", "MileagePrintoutItem", "FindItem", "FindAgainItem",
    "ShowHideItem", "FlyCheckItem", "CustomizeCommentsItem", "CustomizePaymentItem",
    "CustomizeColorsItem", "PrintInterimItem", "PrintIEEFItem", "PrintIIEFItem",
    "PrintFYIEIEFItem", "PrintIMFItem", "RestoreWindowsItem", "ConvertItem710", "ConvertItem810",
    "Convertitem910", "VevuVezadozevOzod", "AboutItem", "EditPreferences"};
const Names kGoverned = join({kSingles, kMonths, kMoveCopy, kSorts});

const Names kNoDocument = {
    "AboutItem", "VevuVezadozevOzod", "NewFirstTime", "NewWithImport", "FileOpen",
    "FileVisitVuduridozTutorialOnline", "FileVisitAuthorsWebSite", "FileVisitAmazon", "FileQuit",
    "PrintIMFItem", "PrintInterimItem", "PeruseItem", "RestoreWindowsItem", "ConvertItem710",
    "ConvertItem810", "Convertitem910", "EditPreferences"};
const Names kDocument = {
    "AboutItem", "VevuVezadozevOzod", "FileClose", "FileVisitVuduridozTutorialOnline",
    "FileVisitAuthorsWebSite", "FileVisitAmazon", "FileQuit", "CompanyAndTaxItem", "AccountsItem",
    "ReportsItem", "BottomLineItem", "NotesItem", "PeruseItem", "InvoiceInfoItem",
    "InvoiceShadingsItem", "InvoiceItem", "CheckPrinterItem", "MileageSettingsItem",
    "MileageItem", "MileagePrintoutItem", "ShowHideItem", "CustomizeCommentsItem",
    "CustomizePaymentItem", "CustomizeColorsItem", "PrintInterimItem", "PrintIEEFItem",
    "PrintIIEFItem", "PrintFYIEIEFItem", "PrintIMFItem", "RestoreWindowsItem", "EditPreferences"};
const Names kMainWindow = join(
    {kDocument, kMonths, {"BackupItem", "FlyCheckItem", "FilePageSetup", "FilePrintAll"}});

struct Case {
  const char* what;
  FrontWindow front;
  int64_t docflag;
  int64_t entries;
  const char* findtext;
  int selected;  // row selected in the main list, -1 for none
  Names on;      // every governed item that must be on; all others off
};

const Case kCases[] = {
    {"dialog in front", FrontWindow::Dialog, 1, 5, "x", 1, {}},
    {"dialog in front, no document", FrontWindow::Dialog, 0, 0, "", -1, {}},
    {"no document, no window", FrontWindow::None, 0, 0, "", -1, kNoDocument},
    {"no document, main window", FrontWindow::Monthly, 0, 0, "", -1, kNoDocument},
    {"no document, help window", FrontWindow::Help, 0, 0, "", -1,
     join({kNoDocument, {"FileClose"}})},
    {"no document, viewer", FrontWindow::Peruse, 0, 0, "", -1, join({kNoDocument, {"FileClose"}})},
    {"document, reports window", FrontWindow::Reports, 1, 5, "x", 1, kDocument},
    {"document, help window", FrontWindow::Help, 1, 5, "", -1, kDocument},
    {"document, no window", FrontWindow::None, 1, 5, "", -1, kDocument},
    {"main window, empty month", FrontWindow::Monthly, 1, 0, "x", -1,
     join({kMainWindow, {"FileImportMonthlyList"}})},
    {"main window, one entry", FrontWindow::Monthly, 1, 1, "x", -1,
     join({kMainWindow, {"FileExportMonthlyList", "FileImportMonthlyList", "FilePrint"}})},
    {"main window, two entries, nothing searched", FrontWindow::Monthly, 1, 2, "", -1,
     join({kMainWindow, kSorts,
           {"FileExportMonthlyList", "FileImportMonthlyList", "FilePrint", "FindItem"}})},
    {"main window, two entries, a search made", FrontWindow::Monthly, 1, 2, "rent", -1,
     join({kMainWindow, kSorts,
           {"FileExportMonthlyList", "FileImportMonthlyList", "FilePrint", "FindItem",
            "FindAgainItem"}})},
    {"main window, full month", FrontWindow::Monthly, 1, 1000, "", -1,
     join({kMainWindow, kSorts, {"FileExportMonthlyList", "FilePrint", "FindItem"}})},
    {"main window, month 5, a row selected", FrontWindow::Monthly, 1, 1, "", 0,
     join({kMainWindow, numbered("Move", "Item", 5), numbered("Copy", "Item", 5),
           {"FileExportMonthlyList", "FileImportMonthlyList", "FilePrint"}})},
    {"an unknown document state", FrontWindow::Monthly, 2, 3, "x", 0, {}},
};

class MenuEnabling : public fixtures::AppTest {};

TEST_F(MenuEnabling, FollowsTheDocumentTheFrontWindowTheMonthAndTheSelection) {
  CXM::period = 5;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Every item on before, so a state left from before would show.
    for (const auto& e : MenuBar1::entries()) bar->item(e.name).setEnabled(true);
    CXM::docflag = c.docflag;
    CXM::numentries = c.entries;
    CXM::thefindtext = c.findtext;
    platform.monthly.rows.assign(size_t(c.entries), {});
    platform.monthly.selected = c.selected;

    app::enablemenuitems(c.front);

    const std::set<std::string> on(c.on.begin(), c.on.end());
    for (const std::string& name : kGoverned)
      EXPECT_EQ(bar->item(name).isEnabled(), on.count(name) == 1) << name;
    // Items the routine does not govern are left alone.
    for (const char* name : {"EditCopy", "SortItem",
                             "MoveSelectedMenuItem", "MonthMenu"})
      EXPECT_TRUE(bar->item(name).isEnabled()) << name;
  }
}

// A pass tells an item its state once, and only where it changes: each
// change is an event to every menu and menu bar showing the item, and a
// pass runs before every menu opens and at every key with Ctrl.
TEST_F(MenuEnabling, TellsAnItemOnlyTheStateItEndsIn) {
  CXM::period = 5;
  CXM::docflag = 1;
  CXM::numentries = 5;
  CXM::thefindtext = "x";
  platform.monthly.rows.assign(5, {});
  platform.monthly.selected = 0;
  app::enablemenuitems(FrontWindow::Monthly);

  std::map<std::string, int> told;
  std::vector<QMetaObject::Connection> watching;
  for (const auto& e : MenuBar1::entries())
    watching.push_back(QObject::connect(&bar->item(e.name), &QAction::changed,
                                        [&told, name = std::string(e.name)] { ++told[name]; }));
  app::enablemenuitems(FrontWindow::Monthly);
  EXPECT_TRUE(told.empty()) << told.size() << " items told again, " << told.begin()->first << " first";

  // The document gone: what goes off is told so once, what stays as it was nothing.
  std::map<std::string, bool> before;
  for (const std::string& name : kGoverned) before[name] = bar->item(name).isEnabled();
  CXM::docflag = 0;
  app::enablemenuitems(FrontWindow::Monthly);
  for (const std::string& name : kGoverned)
    EXPECT_EQ(told[name], before[name] != bar->item(name).isEnabled() ? 1 : 0) << name;
  for (const auto& c : watching) QObject::disconnect(c);
}

TEST_F(MenuEnabling, RunsBeforeAMenuOpens) {
  CXM::docflag = 0;
  bar->item("FilePrint").setEnabled(true);
  bar->item("FileOpen").setEnabled(false);
  emit bar->menu("FileMenu")->aboutToShow();
  // With nothing in front of the tests' offscreen desktop: the no-document set.
  EXPECT_FALSE(enabled("FilePrint"));
  EXPECT_TRUE(enabled("FileOpen"));
}

TEST_F(MenuEnabling, RunsBeforeAShortcutIsMatched) {
  CXM::docflag = 0;
  bar->item("FileOpen").setEnabled(false);
  QWidget target;
  // Qt offers every key with Ctrl to the focus as a shortcut override first.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
  QApplication::sendEvent(&target, &override);
  EXPECT_TRUE(enabled("FileOpen"));
  // Keys without Ctrl are no menu shortcuts: nothing is run for them.
  bar->item("FileOpen").setEnabled(false);
  QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_O, Qt::NoModifier);
  QApplication::sendEvent(&target, &plain);
  EXPECT_FALSE(enabled("FileOpen"));
}

// Paste follows the clipboard's own notice of a change, decided as the
// program waits; a wait with nothing changed since decides nothing again
// (as one at every message of an assistive tool's bus would).
TEST_F(MenuEnabling, PasteFollowsTheClipboardsChangesAsTheProgramWaits) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  field->setFocus();
  if (QApplication::focusWidget() != field) GTEST_SKIP() << "no keyboard focus here";
  QClipboard* clipboard = QApplication::clipboard();
  auto waits = [] { emit QAbstractEventDispatcher::instance()->aboutToBlock(); };

  clipboard->clear();
  waits();
  EXPECT_FALSE(enabled("EditPaste"));
  clipboard->setText("Copied words");
  waits();
  EXPECT_TRUE(enabled("EditPaste"));

  // Nothing changed since: the state stands as it was left, however often
  // the program wakes.
  bar->item("EditPaste").setEnabled(false);
  waits();
  waits();
  EXPECT_FALSE(enabled("EditPaste"));

  clipboard->clear();
  waits();
  EXPECT_FALSE(enabled("EditPaste"));
  clipboard->setText("Copied again");
  waits();
  EXPECT_TRUE(enabled("EditPaste"));
  clipboard->clear();
}

}  // namespace

namespace {

TEST(FrontWindow, IsTheModalDialogOrTheWindowActivatedLastThatIsStillShown) {
  app::trackwindowactivation();
  QWidget main, help;
  main.setObjectName("MonthlyWindow");
  help.setObjectName("HelpWindow");
  main.show();
  help.show();
  QApplication::setActiveWindow(&main);
  if (QApplication::activeWindow() != &main) GTEST_SKIP() << "no window activation here";
  EXPECT_EQ(app::frontwindow(), FrontWindow::Monthly);
  QApplication::setActiveWindow(&help);
  EXPECT_EQ(app::frontwindow(), FrontWindow::Help);
  // The help window goes and nothing gives the activation back.
  help.hide();
  EXPECT_EQ(app::frontwindow(), FrontWindow::Monthly);

  QDialog dialog(&main);
  dialog.setModal(true);
  dialog.show();
  EXPECT_EQ(app::frontwindow(), FrontWindow::Dialog);
  dialog.hide();
  main.hide();
  EXPECT_EQ(app::frontwindow(), FrontWindow::None);
}

}  // namespace
