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
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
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

// A window with a control of every kind, each counting its command's runs
// under its own name.
class EveryKind : public QMainWindow {
 public:
  std::map<std::string, int> ran;

  EveryKind() {
    auto* content = new QWidget(this);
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
    auto* canvas = new windows::CanvasWidget;
    canvas->setMinimumSize(40, 20);
    canvas->setMouseDownHandler([this](int, int) { return ++ran["canvas"], true; });
    add(canvas, "canvas");
    // Off as the window wants it, and one the window turns off and on under the box.
    offbefore = new QPushButton("Off");
    add(offbefore, "offbefore");
    offbefore->setEnabled(false);
    turnedoff = new QPushButton("Turned off");
    add(turnedoff, "turnedoff");
    turnedon = new QPushButton("Turned on");
    add(turnedon, "turnedon");
    turnedon->setEnabled(false);
    setCentralWidget(content);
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
void reacheverything(QMainWindow* window) {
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
  }
  // The presses a tool makes land once animated.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 250) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(CloseGuard, NothingOfAnyKindRunsBehindABoxAndEachControlComesBackAsTheWindowLeftIt) {
  windows::holdclosesunderboxes();
  auto window = std::make_unique<EveryKind>();
  fixtures::showactive(window.get());
  QWidget* typing = window->findChild<QWidget*>("check");
  typing->setFocus();
  QMessageBox box(QMessageBox::Question, "Question", "DELETE the selected transaction! Are you sure?",
                  QMessageBox::Yes | QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &box);

  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window.get()) {
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " on";
    }
  window->turnedoff->setEnabled(false);
  window->turnedon->setEnabled(true);
  EXPECT_FALSE(window->turnedon->isEnabled()) << "a control the window turned on runs under the box";
  reacheverything(window.get());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && w->windowType() == Qt::Popup) << "a popup stands behind the box";
  for (const auto& [name, runs] : window->ran) ADD_FAILURE() << name << " ran " << runs << " times behind the box";

  box.done(QMessageBox::No);
  QApplication::processEvents();
  EXPECT_FALSE(window->offbefore->isEnabled());
  EXPECT_FALSE(window->turnedoff->isEnabled());
  EXPECT_TRUE(window->turnedon->isEnabled());
  EXPECT_TRUE(window->findChild<QWidget*>("push")->isEnabled());
  fixtures::showactive(window.get());
  EXPECT_EQ(QApplication::focusWidget(), typing) << "the keyboard did not come back";
  window->ran.clear();
  reacheverything(window.get());
  for (const char* name : {"push", "tool", "check", "radio", "plain", "commands", "tree", "canvas"})
    EXPECT_GT(window->ran[name], 0) << name << " never ran with no box: the walk misses it";
}

}  // namespace
