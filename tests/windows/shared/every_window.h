// Every window of the program, opened in turn over one document: the main
// window with a month longer than its list shows, and remembered entries for
// the entry dialogs' pop-ups.  For tests that hold a rule over every control
// of every window.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "document/cxm.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/accounts/accountswindow.h"
#include "windows/accounts/bottomlinewindow.h"
#include "windows/accounts/chooseaccount.h"
#include "windows/accounts/configureaccountwindow.h"
#include "windows/checks/check_window.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/help/about_window.h"
#include "windows/help/help_window.h"
#include "windows/invoice/invoice_window.h"
#include "windows/invoice/invoiceinfodialog.h"
#include "windows/invoice/invoiceshadingdialog.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/mileage/mileage_settings_dialog.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/monthly_window.h"
#include "windows/monthly/recur_window.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"
#include "windows/print/printinterimdialog.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/reports_window.h"
#include "windows/settings/companyinfodialog.h"
#include "windows/settings/customizecolorsdialog.h"
#include "windows/settings/listwindows.h"
#include "windows/settings/notesdialog.h"
#include "windows/settings/prefwindow.h"

namespace fixtures {

class EveryWindowTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    givefile();
    // Remembered entries: one whose auto-fill would change the money, and enough
    // for a pop-up to have rows on either side of the one shown.
    remember(0, "Consulting fee", "Check", 68, 250000, 12500);
    remember(1, "Office rent", "Transfer", 20, 90000, 0);
    remember(2, "Stamps", "Cash", 18, 450, 0);
    CXM::mydf.setnumoldentries(3);
    CXM::mydf.setautoinsertpaymenttype(true);
    CXM::mydf.setautoinsertaccount(true);
    CXM::mydf.setautoinsertamount(true);
    CXM::mydf.setautoinserttaxes(true);
    // A month longer than the main list shows.
    for (int i = 0; i < 60; ++i) addentry(1, {.day = 1 + i % 28, .amount = 100 * (i + 1)});
    CXM::docflag = 0;
    CXM::period = 0;
    main = std::make_unique<MonthlyWindow>();
    CXM::handlemydfinplace();
    CXM::period = 1;
    CXM::doperiodchange(false);
    main->setSelectedRow(0);
  }

  void TearDown() override {
    for (QWidget* w : {static_cast<QWidget*>(ReportsWindow::existing()),
                       static_cast<QWidget*>(PeruseDialog::existing()),
                       static_cast<QWidget*>(HelpWindow::existing()),
                       static_cast<QWidget*>(AboutWindow::existing()),
                       static_cast<QWidget*>(InvoiceWindow::existing()),
                       static_cast<QWidget*>(CheckWindow::existing())})
      if (w) w->close();
    QApplication::processEvents();
    main.reset();
    LedgerTest::TearDown();
  }

  static void remember(int64_t i, const char* comment, const char* payment, int64_t account,
                       int64_t amount, int64_t tax) {
    auto e = CXM::mydf.oldentries(i);
    e.setthecomment(comment);
    e.setchecknum(payment);
    e.settheaccount(account);
    e.settheamount(amount);
    e.setthetax1amount(tax);
  }

  // Every window of the program, as it opens over the fixture's document
  // (those without a pop-up or list too, for the controls they may get).  A
  // window of one instance is closed after its turn; the others are deleted.
  struct Opening {
    const char* name;
    std::function<QWidget*(MonthlyWindow*)> open;
  };
  static std::vector<Opening> windows() {
    return {
        {"MonthlyWindow", [](MonthlyWindow* m) -> QWidget* { return m; }},
        {"EnterWindow", [](MonthlyWindow*) -> QWidget* { return new EnterWindow(false); }},
        {"EnterSplitWindow", [](MonthlyWindow*) -> QWidget* { return new EnterSplitWindow; }},
        {"FindWindow", [](MonthlyWindow*) -> QWidget* { return new FindWindow; }},
        {"RecurWindow", [](MonthlyWindow* m) -> QWidget* { return new RecurWindow(m); }},
        {"AccountsWindow", [](MonthlyWindow*) -> QWidget* { return new AccountsWindow; }},
        {"BottomLineWindow", [](MonthlyWindow*) -> QWidget* { return new BottomLineWindow; }},
        {"ChooseAccount", [](MonthlyWindow*) -> QWidget* { return new ChooseAccount("o"); }},
        {"ConfigureAccountWindow", [](MonthlyWindow*) -> QWidget* { return new ConfigureAccountWindow(16); }},
        {"ReportsWindow", [](MonthlyWindow*) -> QWidget* { return ReportsWindow::instance(); }},
        {"PeruseDialog", [](MonthlyWindow*) -> QWidget* { return PeruseDialog::instance(); }},
        {"PrintInterimDialog", [](MonthlyWindow*) -> QWidget* { return new PrintInterimDialog; }},
        {"MileageDialog", [](MonthlyWindow*) -> QWidget* { return new MileageDialog; }},
        {"MileageSettingsDialog", [](MonthlyWindow*) -> QWidget* { return new MileageSettingsDialog; }},
        {"InvoiceWindow", [](MonthlyWindow*) -> QWidget* { return InvoiceWindow::instance(); }},
        {"InvoiceInfoDialog", [](MonthlyWindow*) -> QWidget* { return new InvoiceInfoDialog; }},
        {"InvoiceShadingDialog", [](MonthlyWindow*) -> QWidget* { return new InvoiceShadingDialog; }},
        {"CheckWindow", [](MonthlyWindow*) -> QWidget* { return CheckWindow::instance(); }},
        {"PrefWindow", [](MonthlyWindow*) -> QWidget* { return new PrefWindow; }},
        {"PrefDangerWindow", [](MonthlyWindow*) -> QWidget* { return new PrefDangerWindow; }},
        {"CustomizeCommentsWindow", [](MonthlyWindow*) -> QWidget* { return new CustomizeCommentsWindow; }},
        {"CustomizePaymentWindow", [](MonthlyWindow*) -> QWidget* { return new CustomizePaymentWindow; }},
        {"NotesDialog", [](MonthlyWindow*) -> QWidget* { return new NotesDialog; }},
        {"CompanyInfoDialog", [](MonthlyWindow*) -> QWidget* { return new CompanyInfoDialog; }},
        {"CustomizeColorsDialog", [](MonthlyWindow*) -> QWidget* { return new CustomizeColorsDialog; }},
        {"NewWindow", [](MonthlyWindow*) -> QWidget* { return new NewWindow; }},
        {"NewImportWindow", [](MonthlyWindow*) -> QWidget* { return new NewImportWindow; }},
        {"HelpWindow", [](MonthlyWindow*) -> QWidget* { return HelpWindow::instance(); }},
        {"AboutWindow", [](MonthlyWindow*) -> QWidget* { return AboutWindow::instance(); }},
    };
  }

  // Opens each window in turn, shown and active, runs `check` over it and
  // closes it again.
  void eachwindow(const std::function<void(QWidget*)>& check) {
    for (const Opening& o : windows()) {
      SCOPED_TRACE(o.name);
      QPointer<QWidget> w = o.open(main.get());
      showactive(w);
      check(w);
      if (w == main.get()) continue;
      const bool single = w->testAttribute(Qt::WA_DeleteOnClose);
      w->close();
      QApplication::processEvents();
      if (!single) delete w.data();
    }
  }

  std::unique_ptr<MonthlyWindow> main;
};

}  // namespace fixtures
