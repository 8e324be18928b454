// Nothing behind a standing dialog or box runs, and each dialog acts only on
// what it was opened on.  The commands, dialogs and answers are found in the
// program: every command of the main window (its buttons, its pressable
// canvases, the menu bar's items) is run as the user does; each box or
// dialog it shows is walked behind as an assistive tool walks the desktop
// (every button, canvas and menu item of every other window pressed through
// its accessible action, every field set), then answered with each of its
// answers in turn.  The commands of the invoice, check and reports windows
// (their buttons, every row of their pop-up menus) are run the same way, so
// their boxes are walked behind too.  Behind a box every control of every
// kind must be off, and every action of every accessible object of the
// windows behind (buttons of each kind, check boxes, rows' check boxes, menu
// items), every row of every pop-up menu picked in its opened list, runs
// nothing.  The document and the preferences must come out as that answer
// leaves them with nothing done behind, and no second dialog may stand.  A
// control, a dialog or an answer added later is walked without another line.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/front_window.h"
#include "app/launcher.h"
#include "app/menu_bar.h"
#include "app_fixture.h"
#include "checks/checktemplates.h"
#include "invoice/templates.h"
#include "ledger/opening.h"
#include "ledger/selection.h"
#include "platform/long_work.h"
#include "platform/qt/qt_long_work.h"
#include "platform/qt/qt_platform.h"
#include "support/qt_window_fixture.h"
#include "windows/monthly/monthly_window.h"
#include "windows/settings/notesdialog.h"
#include "windows/shared/accessible_table.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/close_guard.h"
#include "windows/shared/open_window.h"

namespace {

using Window = platform::Launcher::Window;
using namespace std::chrono_literals;

bool rununtil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::string nameof(const QObject* o) {
  const QString name = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                 : o->objectName();
  return name.toStdString();
}

// What a box or dialog is, for the messages.
std::string describe(const QWidget* w) {
  if (auto* box = qobject_cast<const QMessageBox*>(w)) return "box \"" + box->text().left(60).toStdString() + "\"";
  return nameof(w) + " \"" + w->windowTitle().toStdString() + "\"";
}

bool within(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->window(); p; p = p->parentWidget())
    if (p == window) return true;
  return false;
}

// The answers of a box or dialog: its buttons as they stand.
std::vector<QPointer<QAbstractButton>> answersof(QWidget* modal) {
  std::vector<QPointer<QAbstractButton>> answers;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    for (QAbstractButton* b : box->buttons()) answers.emplace_back(b);
    return answers;
  }
  for (QPushButton* b : modal->findChildren<QPushButton*>())
    if (b->window() == modal && b->isVisible() && b->isEnabled()) answers.emplace_back(b);
  return answers;
}

// Escape: the answer that writes nothing.
void dismiss(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->escapeButton()) {
    box->escapeButton()->click();
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  else modal->close();
}

// Every action of every accessible object under `iface`, as a tool may do
// them.  The menu bars are walked item by item on their own: their editing
// items act where the keyboard is, in the box.
void everyaction(QAccessibleInterface* iface, int depth = 0) {
  if (!iface || depth > 8 || iface->role() == QAccessible::MenuBar) return;
  // The desktop offers a tool no action of an object that is off.
  if (QAccessibleActionInterface* actions = iface->actionInterface(); actions && !iface->state().disabled)
    for (const QString& name : actions->actionNames()) actions->doAction(name);
  for (int i = 0, n = iface->childCount(); i < n; ++i) everyaction(iface->child(i), depth + 1);
}

// A control that runs something when pressed, toggled or picked.
bool iscontrol(QWidget* w) {
  auto* canvas = qobject_cast<windows::CanvasWidget*>(w);
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || (canvas && canvas->isPressable()) ||
         (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w));
}

void press(QObject* control) {
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
    if (QAccessibleActionInterface* actions = iface->actionInterface())
      actions->doAction(QAccessibleActionInterface::pressAction());
}

// The desktop's real boxes, with a quiet beep.
class RealBoxes final : public platform::Dialogs {
 public:
  int beeps = 0;
  void beep() override { ++beeps; }
  void message(std::string_view text) override { real_.message(text); }
  Answer yesNoCancel(std::string_view question) override { return real_.yesNoCancel(question); }
  int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                   std::string_view third) override {
    return real_.threeButtons(text, first, second, third);
  }
  int threeButtonsFirstSafe(std::string_view text, std::string_view first, std::string_view second,
                            std::string_view third) override {
    return real_.threeButtonsFirstSafe(text, first, second, third);
  }
  int fourButtons(std::string_view text, std::string_view first, std::string_view second, std::string_view third,
                  std::string_view fourth, int escape) override {
    return real_.fourButtons(text, first, second, third, fourth, escape);
  }

 private:
  platform::qt::QtDialogs real_;
};

class BehindABox : public fixtures::AppTest {
 protected:
  app::QtLauncher launcher;
  RealBoxes boxes;
  MonthlyWindow* main = nullptr;

  void SetUp() override {
    AppTest::SetUp();
    platform::install(static_cast<platform::Launcher*>(&launcher));
    givefile();
    // November holds one entry; December, shown, three, Paper selected.
    post(11, {{.day = 4, .amount = 1200, .comment = "Ink"}});
    post(12, {{.day = 2, .amount = 4500, .comment = "Paper", .payment = "Visa"},
              {.day = 1, .account = 20, .amount = 90000, .comment = "Rent"},
              {.day = 9, .amount = 700, .comment = "Stamps", .checked = true}});
    // A saved invoice and check for their windows' Choose menus.
    invoice::InvoiceForm form;
    form[invoice::BillTo1Text] = "Acme Print";
    invoice::saveastemplate(CXM::mydf, form);
    checks::CheckData check;
    check.payee = "City Water";
    check.amount = "12.50";
    checks::savetemplate(CXM::mydf, check);
    main = MonthlyWindow::instance();
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    CXM::handlemydfinplace();
    windows::addmenubar(main, bar->makeMenuBar(main));
    fixtures::showactive(main);
    original = CXM::mydf.StringValue();
    prefs = CXM::ps.StringValue();
    putback();
    platform::install(static_cast<platform::Dialogs*>(&boxes));
  }

  void TearDown() override {
    platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
    platform.dialogs.buttonAnswers = {1, 1, 1, 1};  // "Don't Save" for typed forms
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main;
    AppTest::TearDown();
  }

  // The document as the fixture made it, December shown with Paper selected,
  // and the modeless windows open behind the main window.
  void putback() {
    // The invoice and check forms anew: a form an answer changed would
    // change the next run's questions.
    platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
    platform.dialogs.buttonAnswers = {1, 1, 1, 1};  // "Don't Save" for typed forms
    for (const char* kind : {"InvoiceWindow", "CheckWindow"})
      if (QWidget* w = app::findvisiblewindow(kind)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::install(static_cast<platform::Dialogs*>(&boxes));
    CXM::mydf.setStringValue(original);
    CXM::ps.setStringValue(prefs);
    CXM::lockedmodflag = false;
    CXM::handlemydfinplace();
    CXM::period = 12;
    CXM::doperiodchange(false);
    main->setSelectedRow(0);
    bool opened = false;
    for (auto [w, kind] : {std::pair{Window::Reports, "ReportsWindow"}, {Window::Invoice, "InvoiceWindow"},
                           {Window::Check, "CheckWindow"}, {Window::Help, "HelpWindow"},
                           {Window::Peruse, "PeruseDialog"}}) {
      if (app::findvisiblewindow(kind)) continue;
      launcher.show(w);
      opened = true;
    }
    if (opened) QApplication::processEvents();  // each brings itself to the front once
    if (!main->isActiveWindow()) {
      main->raise();
      QApplication::setActiveWindow(main);
      QApplication::processEvents();
    }
  }

  std::string state() const { return CXM::mydf.StringValue() + CXM::ps.StringValue(); }

  // The commands of the main window, as the user reaches them.
  struct Command {
    std::string name;
    std::function<void()> run;
  };
  std::vector<Command> commands() {
    // Those that put another document in place of this one or end the run
    // are no dialog over it.
    static const std::set<std::string> elsewhere = {
        "FileQuit", "FileClose", "FileOpen", "NewFirstTime", "NewWithImport",
        "ConvertItem710", "ConvertItem810", "Convertitem910"};
    std::vector<Command> list;
    for (QAbstractButton* b : main->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && !b->isCheckable())
        list.push_back({nameof(b), [b = QPointer<QAbstractButton>(b)] { if (b) b->click(); }});
    for (auto* c : main->findChildren<windows::CanvasWidget*>())
      if (c->isPressable()) list.push_back({nameof(c), [c = QPointer<windows::CanvasWidget>(c)] { if (c) c->press(); }});
    // The buttons and pop-up rows of the windows beside the main window,
    // found again by name at each run (a command may have closed its window).
    for (const char* kind : {"InvoiceWindow", "CheckWindow", "ReportsWindow"}) {
      QWidget* window = app::findvisiblewindow(kind);
      if (!window) continue;
      auto find = [kind](const QString& name) -> QWidget* {
        QWidget* w = app::findvisiblewindow(kind);
        return w ? w->findChild<QWidget*>(name) : nullptr;
      };
      for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !b->objectName().isEmpty())
          list.push_back({std::string(kind) + "." + nameof(b), [find, name = b->objectName()] {
                            if (auto* b = qobject_cast<QAbstractButton*>(find(name))) b->click();
                          }});
      for (QComboBox* c : window->findChildren<QComboBox*>())
        for (int row = 1; c->isVisible() && c->isEnabled() && !c->objectName().isEmpty() && row < c->count(); ++row)
          list.push_back({std::string(kind) + "." + nameof(c) + " row " + std::to_string(row),
                          [find, name = c->objectName(), row] {
                            if (auto* c = qobject_cast<QComboBox*>(find(name)); c && row < c->count())
                              fixtures::pick(c, row);
                          }});
    }
    app->refreshmenus();
    for (const MenuBar1::Entry& e : MenuBar1::entries()) {
      QAction* a = bar->find(e.name);
      if (!a || a->menu() || a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
      if (bar->roleOf(a) == MenuBar1::Role::TextEdit || elsewhere.count(e.name)) continue;
      list.push_back({e.name, [this, name = std::string(e.name)] {
                        app->refreshmenus();
                        bar->item(name).trigger();
                      }});
    }
    return list;
  }

  // Everything of every window behind `modal`, as an assistive tool reaches
  // it: the menus' items and each window's buttons and canvases must be off
  // (and their presses, and a menu command chosen anyway, run nothing), and
  // every field is set.  The dialog's own command, reached anyway, brings
  // the standing dialog to the front rather than opening a second.
  void walkbehind(QWidget* modal, std::vector<std::string>& faults) {
    const std::string over = " behind " + describe(modal);
    const size_t before = faults.size();
    app->refreshmenus();
    for (const MenuBar1::Entry& e : MenuBar1::entries()) {
      QAction* a = bar->find(e.name);
      if (!a || a->menu() || a->isSeparator() || bar->roleOf(a) == MenuBar1::Role::TextEdit) continue;
      if (a->isEnabled()) faults.push_back(std::string("menu item ") + e.name + " on" + over);
      if (std::string_view(e.name) == "FileQuit") continue;
      a->trigger();
      emit bar->commandChosen(QString::fromUtf8(e.name));  // a queued choice
    }
    std::vector<QPointer<QWidget>> behind;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && !within(top, modal) && !app::ispopup(top)) behind.emplace_back(top);
    for (const QPointer<QWidget>& top : behind) {
      if (!top) continue;
      for (QWidget* w : top->findChildren<QWidget*>())
        if (w->window() == top && w->isVisible() && iscontrol(w) && w->isEnabled())
          faults.push_back(nameof(w) + " of " + nameof(top) + " on" + over);
      everyaction(QAccessible::queryAccessibleInterface(top.data()));
      // A pop-up menu's list opened and each row picked, as a tool does
      // where the pop-up is on; and each row picked by the list's own
      // activation (a tool's activation of the row), wherever it stands.
      for (QComboBox* c : top->findChildren<QComboBox*>()) {
        if (c->window() != top || !c->isVisible()) continue;
        for (int row = 0; c->isEnabled() && row < c->count(); ++row) fixtures::pick(c, row);
        for (int row = 0; row < c->count(); ++row)
          QMetaObject::invokeMethod(c->view()->parentWidget(), "itemSelected",
                                    Q_ARG(QModelIndex, c->model()->index(row, c->modelColumn())));
      }
    }
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowType() == Qt::Popup && !within(w, modal))
        faults.push_back(nameof(w) + " stands open" + over);
    for (const QPointer<QWidget>& top : behind) {
      if (!top) continue;
      for (QWidget* w : top->findChildren<QWidget*>()) {
        if (w->window() != top || !w->isVisible()) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isEnabled() && !line->isReadOnly()) {
          line->setText(QStringLiteral("7"));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->topLevelItemCount() > 1) {
          QTreeWidgetItem* other = tree->topLevelItem(tree->currentItem() == tree->topLevelItem(1) ? 0 : 1);
          tree->setCurrentItem(other);
          other->setSelected(true);
          if (other->flags() & Qt::ItemIsUserCheckable)
            other->setCheckState(0, other->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(w) && view->model() &&
                                                                       view->model()->rowCount() > 1) {
          view->setCurrentIndex(view->model()->index(view->currentIndex().row() == 1 ? 0 : 1, 0));
        }
      }
    }
    const QVariant as = modal->property("vazoOpenedAs");
    if (as.isValid()) platform::launcher().show(Window(as.toInt()));
    if (faults.size() > before) settle(150);  // the presses that were on land, animated
    if (QApplication::activeModalWidget() != modal) faults.push_back("the dialog in front is no longer" + over);
  }

  // Runs `command` and serves every box and dialog it shows: the first is
  // walked behind when `walk` is set, then given its answer `answer`; any
  // other is answered with Escape (and is a fault while the walk runs).
  // Gives the first's number of answers, 0 when the command showed none.
  int run(const Command& command, size_t answer, bool walk, std::vector<std::string>& faults) {
    QPointer<QWidget> under;
    QPointer<QWidget> dismissed;
    bool done = false, walking = false, answered = false;
    int answers = 0, lingering = 0;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (!under && !answered) {
        under = modal;
        answered = true;
        QTimer::singleShot(0, modal, [&, modal] {
          // Its answers as it opened.
          const auto buttons = answersof(modal);
          if (walk) {
            walking = true;
            walkbehind(modal, faults);
            walking = false;
          }
          answers = int(buttons.size());
          if (answer < buttons.size() && buttons[answer]) buttons[answer]->click();
          else dismiss(modal);
        });
        return;
      }
      if (modal == under) {
        if (answers > 0 && ++lingering == 20) QTimer::singleShot(0, modal, [modal] { dismiss(modal); });
        return;
      }
      if (modal == dismissed) return;
      if (walking) faults.push_back(describe(modal) + " opened while " + describe(under) + " stood");
      dismissed = modal;
      QTimer::singleShot(0, modal, [modal] { dismiss(modal); });
    });
    tick.start();
    QTimer::singleShot(0, [&] {
      command.run();
      done = true;
    });
    EXPECT_TRUE(rununtil([&] { return done; }, 20000)) << command.name << " never ended";
    tick.stop();
    // A window the command opened modelessly stays; a dialog may not.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << command.name;
    return answers;
  }

  // Opens the Modify dialog of the selected row as the user does, runs
  // `inside` once it stands, then answers it with Escape.  False when no
  // dialog opened.
  bool undermodify(const std::function<void(QWidget*)>& inside) {
    QPointer<QWidget> modify;
    bool opened = false, done = false;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || opened) return;
      opened = true;
      modify = modal;
      QTimer::singleShot(0, modal, [&, modal] {
        inside(modal);
        dismiss(modal);
      });
    });
    tick.start();
    QTimer::singleShot(0, [&] {
      main->findChild<QAbstractButton*>("ModifyItemButton")->click();
      done = true;
    });
    EXPECT_TRUE(rununtil([&] { return done && (!modify || !modify->isVisible()); }));
    return opened;
  }

  std::string original, prefs;
};

TEST_F(BehindABox, NothingBehindADialogRunsAndEachAnswerActsOnlyOnWhatItWasAbout) {
  std::vector<std::string> faults;
  int dialogs = 0;
  for (const Command& command : commands()) {
    SCOPED_TRACE(command.name);
    for (size_t answer = 0;; ++answer) {
      putback();
      std::vector<std::string> none;
      const int answers = run(command, answer, false, none);
      const std::string alone = state();
      if (answers == 0) break;  // no dialog, or none with answers
      if (answer == 0) ++dialogs;
      putback();
      run(command, answer, true, faults);
      if (const std::string now = state(); now != alone) {
        size_t at = 0;
        while (at < now.size() && now[at] == alone[at]) ++at;
        faults.push_back(command.name + ", answer " + std::to_string(answer) +
                         ": the document holds more than its dialog was opened to change (byte " + std::to_string(at) + ")");
      }
      if (answer + 1 >= size_t(answers)) break;
    }
  }
  EXPECT_GE(dialogs, 10);  // the walk met the program's dialogs
  for (const std::string& f : std::set<std::string>(faults.begin(), faults.end())) ADD_FAILURE() << f;
}

// A box over a dialog whose lists and tables stand directly in it, not in
// one central widget (the accounts and their bottom line, the mileage log
// and its totals): walked behind, every control of the dialog is off and
// nothing of it runs; once the box is gone each is as the dialog left it.
TEST_F(BehindABox, NothingOfADialogsOwnListsRunsBehindItsBox) {
  for (Window opened : {Window::Accounts, Window::BottomLine, Window::Mileage}) {
    SCOPED_TRACE(int(opened));
    putback();
    std::vector<std::string> faults;
    QPointer<QWidget> dialog;
    std::string name;
    bool boxed = false, walked = false, closing = false, onagain = false;
    // Each list and table of the dialog, and whether it is on.
    auto listsof = [](QWidget* dialog) {
      std::vector<std::pair<QAbstractItemView*, bool>> lists;
      for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
        if (view->window() == dialog && view->isVisible() && !qobject_cast<QHeaderView*>(view))
          lists.emplace_back(view, view->isEnabled());
      return lists;
    };
    std::vector<std::pair<QAbstractItemView*, bool>> lists;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (name.empty()) {
        dialog = modal;
        name = describe(modal);
      }
      if (modal == dialog && !boxed) {
        boxed = true;
        lists = listsof(modal);
        QTimer::singleShot(0, modal, [] { platform::dialogs().message("A box over the dialog"); });
      } else if (modal != dialog && !walked) {
        walked = true;
        QTimer::singleShot(0, modal, [&, modal] {
          const std::string before = state();
          walkbehind(modal, faults);
          if (state() != before) faults.push_back("the document changed behind the box");
          dismiss(modal);
        });
      } else if (modal == dialog && walked && !closing) {
        closing = true;
        QTimer::singleShot(0, modal, [&, modal] {
          onagain = listsof(modal) == lists;
          dismiss(modal);
        });
      }
    });
    tick.start();
    launcher.show(opened);  // returns once the dialog has closed
    tick.stop();
    ASSERT_FALSE(name.empty()) << "no dialog opened";
    EXPECT_TRUE(walked) << "no box stood over " << name;
    EXPECT_TRUE(onagain) << "a list is not as the dialog left it once the box was gone";
    for (const std::string& f : std::set<std::string>(faults.begin(), faults.end())) ADD_FAILURE() << f;
  }
}

// A dialog asked to close while a box stands over it (an assistive tool's
// close), and a window asked to close while a file is worked on, close only
// once that is over; a button pressed during the file work runs nothing.
TEST_F(BehindABox, AClosedDialogOrWindowWaitsForTheBoxOrTheFileWork) {
  QPointer<QWidget> notes;
  bool stoodunderbox = false, boxseen = false;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<NotesDialog*>(modal); dialog && !notes) {
      notes = dialog;
      QTimer::singleShot(0, dialog, [] { platform::dialogs().message("A box over the notes"); });
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && !boxseen) {
      boxseen = true;
      notes->close();
      QTimer::singleShot(100, box, [&, box] {
        stoodunderbox = notes && notes->isVisible();
        box->button(QMessageBox::Ok)->click();
      });
    }
  });
  tick.start();
  launcher.show(Window::Notes);  // returns once the notes have closed
  tick.stop();
  EXPECT_TRUE(boxseen);
  EXPECT_TRUE(stoodunderbox) << "the notes closed under their box";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  platform::qt::QtLongWork work{std::chrono::milliseconds(5000)};
  platform::LongWork* plain = &platform::longWork();
  platform::install(&work);
  QPointer<QWidget> reports = QApplication::activeWindow();
  launcher.show(Window::Reports);
  ASSERT_TRUE(rununtil([&] { return (reports = QApplication::activeWindow()) && reports != main; }));
  QWidget* notesbutton = main->findChild<QPushButton*>("NotesButton");
  ASSERT_TRUE(notesbutton && notesbutton->isEnabled());
  bool closedduring = false, dialogduring = false;
  QTimer during;
  during.setInterval(10);
  int turns = 0;
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (++turns == 1) {
      reports->close();
      press(notesbutton);
    }
    closedduring = closedduring || !reports || !reports->isVisible();
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogduring = true;
      QTimer::singleShot(0, modal, [modal] { dismiss(modal); });
    }
  });
  during.start();
  platform::doLongWork("Saving \"Books-2021.cx10\"...", -1, [] { std::this_thread::sleep_for(400ms); });
  during.stop();
  platform::install(plain);
  EXPECT_GE(turns, 5) << "the event loop stood still";
  EXPECT_FALSE(closedduring) << "the window closed while the file was worked on";
  EXPECT_FALSE(dialogduring) << "a button pressed during the file work opened its dialog";
  EXPECT_TRUE(rununtil([&] { return !reports || !reports->isVisible(); })) << "the close was dropped";
}


// Each dialog that holds an entry or a month, opened from the main window as
// the user opens it: the month shown, or the entry it was opened on, changed
// through the core behind it, then answered as to write.  The document stays
// as the change left it, and the dialog says why.
TEST_F(BehindABox, EachDialogWritesNothingOnceItsMonthOrItsEntryChangedBehindIt) {
  using Fill = std::function<void(QWidget*)>;
  auto typed = [](std::vector<std::pair<const char*, const char*>> fields) -> Fill {
    return [fields](QWidget* dialog) {
      for (auto [name, text] : fields)
        if (auto* line = dialog->findChild<QLineEdit*>(name)) line->setText(QString::fromLatin1(text));
    };
  };
  const std::function<void()> othermonth = [] {
    CXM::period = CXM::period == 11 ? 12 : 11;
    CXM::doperiodchange(false);
  };
  const std::function<void()> entrychanged = [this] { (void)CXM::book().setcheckmark(0, !main->rowChecked(0)); };
  struct Case {
    const char* button;
    const char* answer;  // the answer's name, or its text on a box
    Fill fill;
    bool entry;  // holds an entry, not only a month
    int month = 12;
  };
  const std::vector<Case> cases = {
      {"NewItemButton", "SaveButton", typed({{"DayText", "5"}, {"AccountNumText", "20"}, {"AmountText", "1.00"}}), false},
      {"ModifyItemButton", "SaveButton", {}, true},
      {"NewSplitItemButton", "SaveButton",
       typed({{"DayText", "5"}, {"AccountNumText1", "20"}, {"AmountText1", "1.00"}}), false},
      {"RecurButton", "RecurButton", {}, true, 11},  // an entry of a month with months after it
      {"DeleteItemButton", "&Yes", {}, true},
      {"DuplicateItemButton", "&Yes", {}, true},
      {"ClearCheckmarksButton", "&Yes", {}, false},
  };
  for (const Case& c : cases) {
    for (const std::function<void()>* change : {&othermonth, &entrychanged}) {
      if (change == &entrychanged && !c.entry) continue;
      SCOPED_TRACE(std::string(c.button) + (change == &othermonth ? ", another month shown" : ", its entry changed"));
      putback();
      if (c.month != CXM::period) {
        CXM::period = c.month;
        CXM::doperiodchange(false);
        main->setSelectedRow(0);
      }
      std::string expected, said;
      QPointer<QWidget> dialog, box;
      bool done = false, opened = false;
      QTimer tick;
      tick.setInterval(2);
      QObject::connect(&tick, &QTimer::timeout, [&] {
        if (QToolTip::isVisible()) said = QToolTip::text().toStdString();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == dialog || modal == box) return;
        if (opened) {  // a box of the answer: read and put away
          box = modal;
          if (auto* b = qobject_cast<QMessageBox*>(modal)) said += b->text().toStdString();
          QTimer::singleShot(0, modal, [modal] { dismiss(modal); });
          return;
        }
        dialog = modal;
        opened = true;
        QTimer::singleShot(0, modal, [&, modal] {
          if (c.fill) c.fill(modal);
          (*change)();
          expected = CXM::mydf.StringValue();
          for (const auto& b : answersof(modal))
            if (b && (b->objectName() == QLatin1String(c.answer) || b->text() == QLatin1String(c.answer))) b->click();
          if (QToolTip::isVisible()) said = QToolTip::text().toStdString();
          if (QApplication::activeModalWidget() == modal) dismiss(modal);  // kept open to be told again
        });
      });
      tick.start();
      QTimer::singleShot(0, [&] {
        if (auto* b = main->findChild<QAbstractButton*>(c.button)) b->click();
        done = true;
      });
      ASSERT_TRUE(rununtil([&] { return done; }, 20000));
      // A sign given as the box went is shown again once the main window is active again.
      rununtil([] { return QToolTip::isVisible(); }, 2000);
      tick.stop();
      if (QToolTip::isVisible()) said = QToolTip::text().toStdString();
      ASSERT_TRUE(opened) << "no dialog opened";
      if (const std::string now = CXM::mydf.StringValue(); now != expected) {
        size_t at = 0;
        while (at < now.size() && now[at] == expected[at]) ++at;
        ADD_FAILURE() << "the dialog wrote (byte " << at << ")";
      }
      EXPECT_NE(said.find("nothing was written"), std::string::npos) << "it said: " << said;
      QToolTip::hideText();
    }
  }
}

// What the desktop's tools are told: each change of state of an object,
// as the accessibility bus would carry it (the offscreen display has none,
// so Qt's own update handler hears nothing there).
struct Told {
  QAccessibleInterface* about;
  QAccessible::State changed;
};
std::vector<Told>* gTold = nullptr;
void hear(QAccessibleEvent* event) {
  if (gTold && event->type() == QAccessible::StateChanged)
    gTold->push_back({event->accessibleInterface(), static_cast<QAccessibleStateChangeEvent*>(event)->changedStates()});
}

// A tool's toggle of a ticked row behind the Modify dialog is refused: the row, its
// cell and the document keep the mark, and the cell tells its mark again,
// so that a tool that keeps what it last heard does not read it unticked.
TEST_F(BehindABox, ARowsToggleBehindABoxLeavesItsMarkAndTellsIt) {
  auto* list = main->findChild<QTreeWidget*>();
  ASSERT_TRUE(list);
  int ticked = -1;
  for (int r = 0; r < main->rowCount(); ++r)
    if (main->rowChecked(r)) ticked = r;
  ASSERT_GE(ticked, 0);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_TRUE(table);
  QAccessibleInterface* cell = table->cellAt(ticked, 0);
  std::vector<Told> told;
  gTold = &told;
  const windows::ChangeListener before = windows::installchangelistener(hear);
  // The Modify dialog of the selected row (another row) stands over the list.
  ASSERT_TRUE(undermodify([&](QWidget*) {
    told.clear();
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QApplication::processEvents();
  })) << "no dialog opened";
  windows::installchangelistener(before);
  gTold = nullptr;
  EXPECT_TRUE(main->rowChecked(ticked));
  EXPECT_TRUE(cell->state().checked);
  EXPECT_EQ(CXM::mydf.StringValue(), original);
  bool toldchecked = false;
  for (const Told& t : told) toldchecked = toldchecked || (t.about == cell && t.changed.checked);
  EXPECT_TRUE(toldchecked) << "the cell's mark was not told again (" << told.size() << " changes told)";
}

}  // namespace

// The Edit menu's text commands of a window behind a dialog reach nothing:
// with the Modify dialog standing, Select All then Delete, Cut, Paste and
// Undo chosen in the main window's menu bar (as an assistive tool opens its
// menus) leave the dialog's comment as it was.  With no dialog standing the
// same commands act on the field with the keyboard.
TEST_F(BehindABox, TheEditMenusTextCommandsOfAWindowBehindADialogReachNothing) {
  const char* const commands[] = {"EditSelectAll", "EditClear", "EditCut", "EditPaste", "EditUndo"};
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  auto choose = [this](const char* name) {
    app->refreshmenus();
    bar->item(name).trigger();
  };
  QString before, after;
  ASSERT_TRUE(undermodify([&](QWidget* modal) {
    auto* comment = modal->findChild<QComboBox*>("CommentCombo");
    ASSERT_TRUE(comment && comment->lineEdit());
    comment->lineEdit()->setFocus();
    QApplication::processEvents();
    before = comment->currentText();
    for (const char* name : commands) choose(name);
    QApplication::processEvents();
    after = comment->currentText();
  })) << "no dialog opened";
  EXPECT_FALSE(before.isEmpty());
  EXPECT_EQ(after, before) << "a command of the window behind the dialog changed its comment";
  EXPECT_GE(boxes.beeps, 1);

  // In front: a field of a window no box holds takes them.
  QWidget* invoice = app::findvisiblewindow("InvoiceWindow");
  ASSERT_TRUE(invoice);
  fixtures::showactive(invoice);
  auto* field = invoice->findChild<QLineEdit*>("BillTo1Text");
  ASSERT_TRUE(field);
  field->setFocus();
  choose("EditSelectAll");
  choose("EditClear");
  EXPECT_EQ(field->text(), QString()) << "Select All and Delete did nothing with no box standing";
}
