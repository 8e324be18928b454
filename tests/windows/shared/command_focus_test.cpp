// After every command of a button in the windows whose commands work on a
// list (the accounts, the remembered comments and payment types, a report
// and the viewer), whether the command ran, asked or was refused, the
// keyboard is back on the window's list rather than on the button pushed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/monthsums.h"
#include "every_window.h"
#include "support/controls.h"

namespace {

using Answer = platform::Dialogs::Answer;

struct Commands {
  const char* window;
  const char* list;
  int row;  // selected before the first command; -1 none
  std::vector<const char*> buttons;  // pushed in this order, each enabled by then
};

class CommandFocus : public fixtures::EveryWindowTest {
 protected:
  void SetUp() override {
    EveryWindowTest::SetUp();
    // One document for the viewer to read.
    const std::string docs = dir.path().string() + "/Documents";
    std::filesystem::create_directory(docs);
    platform.folders.documents = docs;
    vz::BigDataFork other;
    other.setdfversion(1000);
    other.setfiscalyear(2021);
    CXM::setfiguresfromentries(other);
    std::ofstream(docs + "/a.cx10", std::ios::binary)
        .write(reinterpret_cast<const char*>(other.cbytes()), std::streamsize(vz::BigDataFork::kSize));
  }

  QWidget* open(const char* name) {
    for (const Opening& o : windows())
      if (std::string(o.name) == name) return o.open(main.get());
    ADD_FAILURE() << "no window " << name;
    return nullptr;
  }
};

TEST_F(CommandFocus, EveryCommandLeavesTheKeyboardOnTheWindowsList) {
  const Commands windows[] = {
      {"AccountsWindow", "AccountsList", 7,
       {"ConfigureButton", "DeleteButton", "PrintButton", "SaveAsTextButton", "ExportButton", "RightButton",
        "LeftButton"}},
      {"CustomizeCommentsWindow", "CommentList", 0, {"DeleteButton"}},
      {"CustomizePaymentWindow", "PaymentList", 0, {"DeleteButton", "RestoreButton"}},
      {"ReportsWindow", "ReportList", -1, {"GenerateButton", "PrintButton", "SaveButton", "ExportButton"}},
      {"PeruseDialog", "PeruseList", -1, {"GenerateButton", "ShrinkButton"}},
  };
  for (const Commands& c : windows) {
    SCOPED_TRACE(c.window);
    QPointer<QWidget> w = open(c.window);
    ASSERT_TRUE(w);
    fixtures::showactive(w);
    auto* list = fixtures::control<QAbstractItemView>(w.data(), c.list);
    if (c.row >= 0) list->setCurrentIndex(list->model()->index(c.row, 0));
    for (const char* name : c.buttons) {
      SCOPED_TRACE(name);
      platform.dialogs.answers = {Answer::Cancel};
      auto* b = fixtures::control<QPushButton>(w.data(), name);
      ASSERT_TRUE(b->isEnabled()) << testing::PrintToString(platform.dialogs.messages);
      b->setFocus(Qt::TabFocusReason);
      fixtures::desktopclick(b, Qt::NoModifier);
      QApplication::processEvents();
      EXPECT_EQ(w->focusWidget(), list);
    }
    const bool single = w->testAttribute(Qt::WA_DeleteOnClose);
    w->close();
    QApplication::processEvents();
    if (!single) delete w.data();
  }
}

}  // namespace
