// A window behind a standing box runs nothing, whatever kind of control an
// assistive tool reaches in it: every action of every accessible object
// done, a pop-up's list opened and a row picked by the keys and the mouse.
// Once the box is gone each control is as the window left it, and the same
// walk runs every control's command.  (The menu bar's commands ask the
// guard where they run: tests/app walks them.)
#include "windows/shared/close_guard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QMainWindow>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <string>

#include "support/qt_window_fixture.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/list_table.h"

namespace {

// A control of every kind in `content`, each counting its command's runs
// under its own name: in a window's one central widget, or standing
// directly in a dialog.
class EveryKind : public QObject {
 public:
  std::map<std::string, int> ran;

  explicit EveryKind(QWidget* content) : QObject(content) {
    auto* layout = new QVBoxLayout(content);
    auto count = [this](const char* name) { return [this, name] { ++ran[name]; }; };
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(name);
      layout->addWidget(w);
    };
    auto* push = new QPushButton("Push");
    add(push, "push");
    connect(push, &QPushButton::clicked, this, count("push"));
    auto* tool = new QToolButton;
    tool->setText("Tool");
    add(tool, "tool");
    connect(tool, &QToolButton::clicked, this, count("tool"));
    auto* check = new QCheckBox("Check");
    add(check, "check");
    connect(check, &QCheckBox::toggled, this, count("check"));
    auto* radio = new QRadioButton("Radio");
    add(radio, "radio");
    connect(radio, &QRadioButton::toggled, this, count("radio"));
    auto* plain = new QComboBox;
    plain->addItems({"One", "Two", "Three"});
    add(plain, "plain");
    connect(plain, &QComboBox::activated, this, count("plain"));
    auto* commands = new windows::CommandPopup;
    commands->addItems({"Choose:", "First", "Second"});
    add(commands, "commands");
    connect(commands, &windows::CommandPopup::picked, this, count("commands"));
    auto* tree = new QTreeWidget;
    for (const char* text : {"a", "b"}) {
      auto* item = new QTreeWidgetItem(tree, {text});
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
    windows::givecolumns(tree, {{"Name", 0}});  // a tool ticks its rows
    add(tree, "tree");
    connect(tree, &QTreeWidget::itemChanged, this, count("tree"));
    add(new QLineEdit("0.445x"), "field");
    auto* canvas = new windows::CanvasWidget;
    canvas->setMinimumSize(40, 20);
    canvas->setMouseDownHandler([this](int, int) { return ++ran["canvas"], true; });
    add(canvas, "canvas");
    auto* list = new QListWidget;
    list->addItems({"First", "Second"});
    add(list, "list");
    connect(list, &QListWidget::itemSelectionChanged, this, count("list"));
    auto* table = new QTableWidget(2, 2);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1").arg(r * 2 + c)));
    add(table, "table");
    connect(table, &QTableWidget::itemSelectionChanged, this, count("table"));
    // Off as the window wants it, and one the window turns off and on under the box.
    offbefore = new QPushButton("Off");
    add(offbefore, "offbefore");
    offbefore->setEnabled(false);
    turnedoff = new QPushButton("Turned off");
    add(turnedoff, "turnedoff");
    turnedon = new QPushButton("Turned on");
    add(turnedon, "turnedon");
    turnedon->setEnabled(false);
  }

  QPushButton* offbefore = nullptr;
  QPushButton* turnedoff = nullptr;
  QPushButton* turnedon = nullptr;
};

// Every action of every accessible object under `iface`, as a tool may do them.
void everyaction(QAccessibleInterface* iface, int depth = 0) {
  if (!iface || depth > 8) return;
  if (QAccessibleActionInterface* actions = iface->actionInterface())
    for (const QString& name : actions->actionNames()) actions->doAction(name);
  for (int i = 0, n = iface->childCount(); i < n; ++i) everyaction(iface->child(i), depth + 1);
}

// Everything a tool and the keys can reach in `window`.
void reacheverything(QWidget* window) {
  everyaction(QAccessible::queryAccessibleInterface(window));
  QApplication::processEvents();
  for (QComboBox* popup : window->findChildren<QComboBox*>()) {
    fixtures::pick(popup, 1);
    QApplication::processEvents();
    // The row under the mouse.
    popup->showPopup();
    fixtures::desktopclick(popup->view()->viewport(), Qt::NoModifier);
    QApplication::processEvents();
    popup->hidePopup();
    // A row picked by its list's own activation, as the open list picks it
    // on a click or Return (a tool's activation of the row), past the held
    // pop-up's keys and mouse.
    QMetaObject::invokeMethod(popup->view()->parentWidget(), "itemSelected",
                              Q_ARG(QModelIndex, popup->model()->index(2, 0)));
  }
  // A row of a list or table set current, a cell changed, as a tool's
  // selection and value do.
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr) table->selectRow(1);
  }
  // The presses a tool makes land as the program's next steps.
  QApplication::processEvents();
}

// A tool's press of `button`: it lands as the program's next step.
void press(QWidget* button) {
  QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
}

// Off as the window wants it, and one the window turns off and on under the box.
struct Turned {
  QPushButton* offbefore;
  QPushButton* turnedoff;
  QPushButton* turnedon;
};
Turned turned(QWidget* window) {
  return {window->findChild<QPushButton*>("offbefore"), window->findChild<QPushButton*>("turnedoff"),
          window->findChild<QPushButton*>("turnedon")};
}

TEST(CloseGuard, NothingOfAnyKindRunsBehindABoxAndEachControlComesBackAsTheWindowLeftIt) {
  windows::holdclosesunderboxes();
  // The controls in a window's one central widget, and standing directly in a dialog.
  QMainWindow mainwindow;
  auto* central = new QWidget(&mainwindow);
  mainwindow.setCentralWidget(central);
  QDialog dialog;
  for (QWidget* window : {static_cast<QWidget*>(&mainwindow), static_cast<QWidget*>(&dialog)}) {
    SCOPED_TRACE(window == &dialog ? "a dialog's own controls" : "a window's central widget");
    auto* kinds = new EveryKind(window == &dialog ? window : central);
    fixtures::showactive(window);
    QWidget* typing = window->findChild<QWidget*>("check");
    typing->setFocus();
    const Turned t = turned(window);
    QMessageBox box(QMessageBox::Question, "Question", "DELETE the selected transaction! Are you sure?",
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);

    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->window() == window) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " on";
      }
    t.turnedoff->setEnabled(false);
    t.turnedon->setEnabled(true);
    EXPECT_FALSE(t.turnedon->isEnabled()) << "a control the window turned on runs under the box";
    reacheverything(window);
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible() && w->windowType() == Qt::Popup) << "a popup stands behind the box";
    for (const auto& [name, runs] : kinds->ran) ADD_FAILURE() << name << " ran " << runs << " times behind the box";

    box.done(QMessageBox::No);
    QApplication::processEvents();
    EXPECT_FALSE(t.offbefore->isEnabled());
    EXPECT_FALSE(t.turnedoff->isEnabled());
    EXPECT_TRUE(t.turnedon->isEnabled());
    EXPECT_TRUE(window->findChild<QWidget*>("push")->isEnabled());
    fixtures::showactive(window);
    EXPECT_EQ(QApplication::focusWidget(), typing) << "the keyboard did not come back";
    kinds->ran.clear();
    reacheverything(window);
    for (const char* name : {"push", "tool", "check", "radio", "plain", "commands", "tree", "canvas", "list", "table"})
      EXPECT_GT(kinds->ran[name], 0) << name << " never ran with no box: the walk misses it";

    // A refused field, its whole text selected, the keyboard in it, then a
    // box: once the box is gone the keyboard is back in the field with its
    // whole text selected.  A tool's edit of the field while the box stands
    // is refused then and there, and never made once the box is gone; its
    // edit after its press of the box's answer (the tool's next call comes
    // over the bus once it has heard the press made) is made at once.
    auto* field = window->findChild<QLineEdit*>("field");
    fixtures::showactive(window);
    field->setFocus();
    field->selectAll();
    for (const char* set : {"", "0.5"}) {
      SCOPED_TRACE(set);
      QMessageBox refused(QMessageBox::Warning, "Refused", "The highlighted Mileage Rate shown is out-of-range.",
                          QMessageBox::Ok);
      refused.setWindowModality(Qt::ApplicationModal);
      refused.show();
      QApplication::processEvents();
      const QString was = field->text();
      QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, QStringLiteral("9.99"));
      EXPECT_EQ(field->text(), was) << "a tool's edit behind the box was made";
      if (*set) {
        press(refused.button(QMessageBox::Ok));
        QMetaObject::invokeMethod(
            field,
            [field, set] {
              QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, QString::fromLatin1(set));
            },
            Qt::QueuedConnection);
        QDeadlineTimer safety(60000);  // a bound for a fault, not a wait
        while ((refused.isVisible() || field->text() == was) && !safety.hasExpired())
          QApplication::processEvents(QEventLoop::AllEvents, 50);
      } else {
        refused.done(QMessageBox::Ok);
      }
      QApplication::processEvents();
      fixtures::showactive(window);
      EXPECT_EQ(QApplication::focusWidget(), field) << "the keyboard did not come back to the field";
      if (*set) {
        EXPECT_EQ(field->text(), QString::fromLatin1(set)) << "the text the tool set after the answer is not made";
      } else {
        EXPECT_EQ(field->text(), was) << "the tool's edit behind the box was kept and made later";
        EXPECT_EQ(field->selectedText(), field->text()) << "its whole text is no longer selected";
      }
    }
    window->hide();
  }
}

}  // namespace

namespace {

// The paints each widget of a window was given.
class Paints : public QObject {
 public:
  std::map<QObject*, int> count;
  explicit Paints(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count[watched];
    return false;
  }
};

// What the window shows on the screen now.
QImage onscreen(QWidget* window) {
  QApplication::processEvents();
  return window->screen()->grabWindow(window->winId()).toImage();
}

// `image` with `place` blacked out.
QImage without(QImage image, const QRect& place) {
  image.detach();
  for (int y = place.top(); y <= place.bottom(); ++y)
    for (int x = place.left(); x <= place.right(); ++x) image.setPixel(x, y, 0);
  return image;
}

}  // namespace

// A box comes and goes over a window as over any window: what the guard sets
// off behind it is not painted anew, and it looks as it did, the field that
// had the keyboard included.  What the window changes while the box stands
// is painted then, and painted again as it is once the box is gone.
TEST(CloseGuard, ABoxPaintsNothingAnewBehindItAndWhatChangedThereIsShownAsItIsAfter) {
  windows::holdclosesunderboxes();
  QMainWindow window;
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  auto* list = new QTreeWidget;
  for (int i = 0; i < 200; ++i) new QTreeWidgetItem(list, {QString("Row %1").arg(i)});
  auto* field = new QLineEdit("Office supplies");
  auto* button = new QPushButton("Save");
  auto* changed = new QPushButton("Before");
  for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(field), static_cast<QWidget*>(button),
                     static_cast<QWidget*>(changed)})
    layout->addWidget(w);
  window.resize(500, 400);
  fixtures::showactive(&window);
  field->setFocus();
  const QImage before = onscreen(&window);
  Paints paints(&window);

  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "a change behind the box" : "nothing changed");
    paints.count.clear();
    QMessageBox box(QMessageBox::Question, "Question", "Are you sure?", QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();
    ASSERT_FALSE(central->isEnabled());
    if (change) changed->setText("After");
    const QImage behind = onscreen(&window);
    box.done(QMessageBox::No);
    fixtures::showactive(&window);
    const QImage after = onscreen(&window);

    EXPECT_EQ(paints.count[button], 0) << "a button painted anew";
    if (!change) {
      // But for the field the keyboard was taken from, as from any window behind another.
      const QRect away(field->mapTo(&window, QPoint()), field->size());
      EXPECT_TRUE(without(behind, away) == without(before, away)) << "the window looks otherwise behind the box";
      EXPECT_TRUE(after == before) << "the window looks otherwise once the box is gone";
    } else {
      EXPECT_GE(paints.count[changed], 2) << "the change was not painted again once the box was gone";
      EXPECT_TRUE(after == window.grab().toImage()) << "what was painted behind the box stays as it was painted";
    }
  }
}
