/*
 * Builds the accounts dialog and keeps all its parts on one fiscal month and one selected slot. A
 * change of month goes through accountshandleadperiodchange, which recomputes month_, refills the
 * list and restores the selection; a change of selection goes through AccountsList_Change, which
 * sets theselecteditem, repaints both graphs and switches the buttons. Save, Export and Print work
 * from the month_ already shown. Keys are caught by an event filter and turned into button clicks,
 * so keyboard and mouse share one path. From its constructor to its destructor the window is also
 * installed as the platform's accounts list view.
 */
#include "windows/accounts/accountswindow.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "accounts/accountgraphs.h"
#include "accounts/accountservices.h"
#include "accounts/accountsetup.h"
#include "document/calendar.h"
#include "ledger/book.h"
#include "ledger/checkmarks.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "resources/resources.h"
#include "windows/shared/back_to_list.h"
#include "windows/shared/report_list.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/canvas_widget.h"

using windows::AnchorBottom;
using windows::AnchorLeft;
using windows::AnchorRight;
using windows::AnchorTop;

AccountsWindow::AccountsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("AccountsWindow");
  setWindowTitle("Accounts Dialog");
  auto* layout = windows::anchoreddialog(this, QSize(950, 700));

  list_ = new windows::ReportList(this);
  list_->setObjectName("AccountsList");
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setAccessibleName("Accounts");
  layout->addAnchored(list_, QRect(20, 119, 908, 378), AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);

  auto canvas = [&](const char* name, const char* accessible, QRect r, int anchors) {
    auto* c = new windows::CanvasWidget(this);
    c->setObjectName(name);
    // A null name leaves the canvas without one: Canvas1 is only a picture, and the banner gets
    // its name, which contains the month, in accountshandleadperiodchange.
    if (accessible) c->setAccessibleName(accessible);
    layout->addAnchored(c, r, anchors);
    return c;
  };
  monthCanvas_ = canvas("MonthTotalsCanvas", "Monthly Totals", QRect(20, 516, 430, 100), AnchorLeft | AnchorBottom);
  cumulativeCanvas_ = canvas("CumulativeTotalsCanvas", "Cumulative Totals", QRect(500, 516, 430, 100),
                             AnchorRight | AnchorBottom);

  auto button = [&](const char* name, const char* caption, QRect r, int anchors) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take the Return key away from OK.
    b->setAutoDefault(false);
    layout->addAnchored(b, r, anchors);
    return b;
  };
  const int leftBottom = AnchorLeft | AnchorBottom;
  configure_ = button("ConfigureButton", "Configure...(C)", QRect(20, 627, 141, 20), leftBottom);
  delete_ = button("DeleteButton", "Delete...", QRect(173, 627, 141, 20), leftBottom);
  print_ = button("PrintButton", "Print...(P)", QRect(444, 659, 141, 20), leftBottom);
  save_ = button("SaveAsTextButton", "Save as text...(S)", QRect(20, 659, 200, 20), leftBottom);
  export_ = button("ExportButton", "Export (tab-delimited)...(E)", QRect(232, 659, 200, 20), leftBottom);
  ok_ = button("OKButton", "OK", QRect(859, 660, 69, 20), AnchorRight | AnchorBottom);
  ok_->setDefault(true);
  left_ = button("LeftButton", "<==", QRect(769, 82, 74, 20), AnchorTop | AnchorRight);
  left_->setAccessibleName("Previous month");
  right_ = button("RightButton", "==>", QRect(854, 83, 74, 20), AnchorTop | AnchorRight);
  right_->setAccessibleName("Next month");

  auto* staticText1 = new QLabel(
      "Task: The Accounts Dialog allows you to view and configure your list of Accounts. You can also "
      "use this dialog to add budgets or projections, and save, export or print this list. See the "
      "\"Accounts\" section in the Help Window for more complete information.",
      this);
  staticText1->setWordWrap(true);
  staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  staticText1->setTextInteractionFlags(Qt::NoTextInteraction);
  layout->addAnchored(staticText1, QRect(80, 14, 848, 35), AnchorLeft | AnchorTop | AnchorRight);
  banner_ = canvas("BigAccountsCanvas", nullptr, QRect(20, 79, 737, 28), AnchorLeft | AnchorTop | AnchorRight);
  auto* canvas1 = canvas("Canvas1", nullptr, QRect(20, 14, 48, 40), AnchorLeft | AnchorTop);
  auto* separator = new QFrame(this);
  separator->setObjectName("Separator1");
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  layout->addAnchored(separator, QRect(20, 66, 910, 1), AnchorLeft | AnchorTop);

  // The handlers capture this and read the selected slot and month_ when they paint, not when they
  // are set. After a change of either, an update() of the canvas is enough.
  monthCanvas_->setPaintHandler([this](platform::Graphics& g) {
    CXM::drawtheaccountgraphs(g, 0, theselecteditem, month_.month, darkbackground());
  });
  cumulativeCanvas_->setPaintHandler([this](platform::Graphics& g) {
    CXM::drawtheaccountgraphs(g, 1, theselecteditem, month_.month, darkbackground());
  });
  banner_->setPaintHandler([this](platform::Graphics& g) { CXM::drawaccountsbanner(g, month_.month); });
  canvas1->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_a(), g.width(), g.height());
    CXM::setblackcolor(g);
  });

  connect(list_, &QTreeWidget::itemSelectionChanged, this, &AccountsWindow::AccountsList_Change);
  // The commands give the keyboard back to the list when they end.
  const std::pair<QPushButton*, void (AccountsWindow::*)()> commands[] = {
      {configure_, &AccountsWindow::ConfigureButton_Action},
      {delete_, &AccountsWindow::DeleteButton_Action},
      {print_, &AccountsWindow::PrintButton_Action},
      {save_, &AccountsWindow::SaveAsTextButton_Action},
      {export_, &AccountsWindow::ExportButton_Action},
      {left_, &AccountsWindow::LeftButton_Action},
      {right_, &AccountsWindow::RightButton_Action},
  };
  // OK is not in the table: it ends the dialog, so there is no list to give the keyboard back to.
  for (const auto& [b, handler] : commands) windows::connectcommand(b, list_, this, handler);
  connect(ok_, &QPushButton::clicked, this, &AccountsWindow::OKButton_Action);
  // The letters and arrows reach the window before the list takes them.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The children were covered by the loop, which has to run after the last widget is created. This
  // adds key events sent to the dialog itself.
  installEventFilter(this);

  // The core asks this window's list for the selected row while it is open.
  previousView_ = &platform::accountsListView();
  // The former view must be read before this call, which replaces it; the destructor needs it to
  // put things back.
  platform::install(static_cast<platform::AccountsListView*>(this));

  list_->setListFont(int(CXM::ps.accountslistdisplaysize()));
  list_->setHeading(CXM::kAccountsHeading);
  list_->setColumns(CXM::accountscolumns());
  adperiod = CXM::doc::period;
  // This first fill needs adperiod, the columns and the signal connections in place. Passing false
  // keeps the opening silent.
  accountshandleadperiodchange(false);
}

AccountsWindow::~AccountsWindow() {
  // Only a view that is still the installed one is taken out; if another has been installed since,
  // it stays. Null is used when the remembered view is this very window, so that no pointer to a
  // destroyed object remains installed.
  if (&platform::accountsListView() == this)
    platform::install(previousView_ == this ? nullptr : previousView_);
}

bool AccountsWindow::isRowSelected(int row) const { return list_->isRowSelected(row); }

// Qt gives lightness as 0 to 255, so the lower half counts as dark: a window colour of 32, 32, 32
// has lightness 32 and gives true. The graphs ask at each paint and so follow a changed palette at
// their next repaint.
bool AccountsWindow::darkbackground() {
  return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void AccountsWindow::accountshandleadperiodchange(bool click) {
  // Read before setRows replaces the rows. A row number is a slot number in every month, so the
  // same number can be selected again afterwards.
  const int64_t sel = CXM::getselectedaccountitem();
  // The clamp comes before the month name and the figures are fetched, so both get a month from 1
  // to 12 even if the public adperiod was set outside it.
  if (adperiod < 1) adperiod = 1;
  if (adperiod > 12) adperiod = 12;
  const std::string name = CXM::getdstr(adperiod);
  setWindowTitle(QString::fromStdString("Accounts Dialog - " + name));
  banner_->setAccessibleName(QString::fromStdString(name + " - Accounts Dialog"));
  banner_->update();
  // At either end of the year one arrow is disabled. That stops its key as well, because click()
  // does nothing on a disabled button.
  left_->setEnabled(adperiod != 1);
  right_->setEnabled(adperiod != 12);
  month_ = CXM::accountsmonth(adperiod);

  list_->setRows(CXM::accountslistrows(month_));
  reselect(sel);
  // Only the two arrow commands pass true; the refills after opening, configuring and deleting
  // make no sound.
  if (click && CXM::ps.soundeffects()) platform::sounds().play("ScoreClick", 25);
}

void AccountsWindow::reselect(int64_t slot) {
  list_->selectRow(int(slot));
  // Called directly because Qt sends no selection signal when the row was already selected, while
  // the graphs and buttons must still follow the new figures.
  AccountsList_Change();
}

void AccountsWindow::setbuttons(int64_t slot) {
  const bool account = CXM::isaccount(slot);
  configure_->setEnabled(account);
  // isunnamedaccount is also false for rows that are no account at all, so the first test is
  // needed to keep Delete off there.
  delete_->setEnabled(account && !CXM::isunnamedaccount(slot));
}

void AccountsWindow::AccountsList_Change() {
  // Set first: the graph titles, the repaints and setbuttons below all work from this value.
  theselecteditem = CXM::getselectedaccountitem();
  monthCanvas_->setAccessibleDescription(QString::fromStdString(CXM::accountgraphtitle(0, theselecteditem)));
  cumulativeCanvas_->setAccessibleDescription(
      QString::fromStdString(CXM::accountgraphtitle(1, theselecteditem)));
  monthCanvas_->update();
  cumulativeCanvas_->update();
  setbuttons(theselecteditem);
}

void AccountsWindow::ConfigureButton_Action() {
  const int64_t i = CXM::getselectedaccountitem();
  // The button's enabled state does not protect this public slot when it is called directly, so a
  // missing selection is tested here too.
  if (i < 0) {
    platform::beep();
    return;
  }
  platform::launcher().show(platform::Launcher::Window::ConfigureAccount);
  accountshandleadperiodchange(false);
  reselect(i);
  configure_->setEnabled(true);
  delete_->setEnabled(true);
}

void AccountsWindow::DeleteButton_Action() {
  const int64_t i = CXM::getselectedaccountitem();
  if (i < 0) {
    platform::beep();
    return;
  }
  const CXM::DeleteResult r = CXM::deleteaccount(i);
  // With either of these results the list, the selection and the buttons stay as they are; any
  // other result leads to a refill.
  if (r == CXM::DeleteResult::InUse || r == CXM::DeleteResult::NotConfirmed) return;
  accountshandleadperiodchange(false);
  reselect(i);
  configure_->setEnabled(true);
  delete_->setEnabled(false);
}

void AccountsWindow::PrintButton_Action() {
  // Cancels are silent; a failed job has told the user.
  (void)CXM::printreport(CXM::accountsprintout(month_));
}

// The file helper tells the user of a refused or failed file itself.
void AccountsWindow::SaveAsTextButton_Action() { (void)CXM::accountssaveas(month_, 0); }

// The last argument selects the format: 0 from the text button, 1 from the tab-delimited one. Both
// write the month on display without computing it again.
void AccountsWindow::ExportButton_Action() { (void)CXM::accountssaveas(month_, 1); }

void AccountsWindow::OKButton_Action() { accept(); }

void AccountsWindow::LeftButton_Action() {
  // From month 1 the step gives 0, which is below 1, so the month stays 1; from month 5 it gives
  // 4.
  adperiod = adperiod - 1 < 1 ? 1 : adperiod - 1;
  accountshandleadperiodchange(true);
}

void AccountsWindow::RightButton_Action() {
  // The same at the other end: 12 + 1 is 13, above 12, so the month stays 12.
  adperiod = adperiod + 1 > 12 ? 12 : adperiod + 1;
  accountshandleadperiodchange(true);
}

bool AccountsWindow::Event_KeyDown(int key, const QString& text) {
  // Lower-casing lets S and s, with Shift or Caps Lock, do the same. The arrows are told by key
  // code, as they carry no letter.
  const QString k = text.toLower();
  QPushButton* b = k == "s"               ? save_
                   : k == "e"             ? export_
                   : k == "p"             ? print_
                   : k == "c"             ? configure_
                   : key == Qt::Key_Left  ? left_
                   : key == Qt::Key_Right ? right_
                                          : nullptr;
  if (!b) return false;
  b->click();
  // True even if the button was disabled and ignored the click: the key is still used up and does
  // not reach the list.
  return true;
}

bool AccountsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Combinations with Ctrl or Alt are left alone, so Ctrl+C does not open Configure. Shift is
    // let through for capital letters.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        Event_KeyDown(key->key(), key->text()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

