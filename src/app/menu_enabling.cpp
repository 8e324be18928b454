// Which menu commands can be chosen, decided afresh before a menu opens and
// before a menu shortcut is matched.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "document/cxm.h"
#include "ledger/book.h"
#include "ledger/menustate.h"
#include "ledger/selection.h"
#include "platform/views.h"

namespace app {
namespace {

// The single items this routine governs (besides the Month, Move, Copy and
// Sort items).
const char* const kGoverned[] = {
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

// On with no document open (Close depends on the window in front).
const char* const kWithoutDocument[] = {
    "AboutItem", "VevuVezadozevOzod", "NewFirstTime", "NewWithImport", "FileOpen",
    "FileVisitVuduridozTutorialOnline", "FileVisitAuthorsWebSite", "FileVisitAmazon", "FileQuit",
    "PrintIMFItem", "PrintInterimItem", "PeruseItem", "RestoreWindowsItem", "ConvertItem710",
    "ConvertItem810", "Convertitem910", "EditPreferences"};

// On with a document open, whatever window is in front.
const char* const kWithDocument[] = {
    "AboutItem", "VevuVezadozevOzod", "FileClose", "FileVisitVuduridozTutorialOnline",
    "FileVisitAuthorsWebSite", "FileVisitAmazon", "FileQuit", "CompanyAndTaxItem",
    "AccountsItem", "ReportsItem", "BottomLineItem", "NotesItem", "PeruseItem", "InvoiceInfoItem",
    "InvoiceShadingsItem", "InvoiceItem", "CheckPrinterItem", "MileageSettingsItem",
    "MileageItem", "MileagePrintoutItem", "ShowHideItem", "CustomizeCommentsItem",
    "CustomizePaymentItem", "CustomizeColorsItem", "PrintInterimItem", "PrintIEEFItem",
    "PrintIIEFItem", "PrintFYIEIEFItem", "PrintIMFItem", "RestoreWindowsItem", "EditPreferences"};

// Further on while the main window is in front.
const char* const kMainWindow[] = {"BackupItem", "FlyCheckItem", "FilePageSetup",
                                   "FilePrintAll"};

// The menus as the pass sees them: each item's state is decided, by the
// pass and by what it calls, before any item changes, and then an item is
// told only the state it ends in, and only where that is a change (a change
// is an event to every menu and menu bar that shows the item).  While it
// stands it is the menus everyone is given; the others' changes pass on.
class DecidedStates final : public platform::MenuView {
 public:
  DecidedStates() : menus_(platform::menuView()) { platform::install(this); }
  ~DecidedStates() override { platform::install(&menus_); }
  DecidedStates(const DecidedStates&) = delete;
  DecidedStates& operator=(const DecidedStates&) = delete;

  void setItemText(std::string_view name, std::string_view text) override { menus_.setItemText(name, text); }
  void setItemShortcut(std::string_view name, std::string_view shortcut) override {
    menus_.setItemShortcut(name, shortcut);
  }
  void setItemChecked(std::string_view name, bool checked) override { menus_.setItemChecked(name, checked); }
  void setItemEnabled(std::string_view name, bool enabled) override {
    const auto [at, added] = decided_.try_emplace(std::string(name), enabled);
    if (added) order_.push_back(&at->first);
    else at->second = enabled;
  }
  bool itemEnabled(std::string_view name) const override {
    const auto at = decided_.find(std::string(name));
    return at != decided_.end() ? at->second : menus_.itemEnabled(name);
  }

  // Gives every item decided its state, in the order first decided.
  void apply() {
    for (const std::string* name : order_) menus_.setItemEnabled(*name, decided_.at(*name));
  }

 private:
  platform::MenuView& menus_;
  std::unordered_map<std::string, bool> decided_;
  std::vector<const std::string*> order_;
};

void decidemenuitems(FrontWindow front) {
  platform::MenuView& menu = platform::menuView();
  auto set = [&menu](const std::string& name, bool on) { menu.setItemEnabled(name, on); };

  // Everything off first, so no stale state survives.
  for (const char* name : kGoverned) set(name, false);
  for (int k = 1; k <= 12; ++k) set(CXM::monthmenuitem(k), false);
  CXM::dimhmenusonnodoc();
  CXM::dimsortbymenuitems();

  if (front == FrontWindow::Dialog) return;

  if (CXM::doc::docflag == 0) {
    for (const char* name : kWithoutDocument) set(name, true);
    set("FileClose", front == FrontWindow::Help || front == FrontWindow::Peruse);
    return;
  }
  if (CXM::doc::docflag != 1) return;

  for (const char* name : kWithDocument) set(name, true);
  if (front != FrontWindow::Monthly) return;

  for (const char* name : kMainWindow) set(name, true);
  const int64_t n = CXM::doc::numentries;
  set("FileExportMonthlyList", n > 0);
  set("FilePrint", n > 0);
  set("FileImportMonthlyList", !CXM::book().monthisfull());
  for (int k = 1; k <= 12; ++k) set(CXM::monthmenuitem(k), true);
  if (n > 1) {
    set("FindItem", true);
    set("FindAgainItem", !CXM::thefindtext.empty());
    CXM::litesortbymenuitems();
  }
  if (CXM::getselecteditem() >= 0) {
    for (int k = 1; k <= 12; ++k) {
      set(CXM::moveitem(k), true);
      set(CXM::copyitem(k), true);
    }
    CXM::adjustmovecopyitems();
  }
}

}  // namespace

void enablemenuitems(FrontWindow front) {
  DecidedStates decided;
  decidemenuitems(front);
  decided.apply();
}

}  // namespace app
