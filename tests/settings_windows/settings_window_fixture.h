// The settings dialogs over the ledger fixture's open document: a file to
// save to, the choosers faked, and the preferences writer counted.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "support/chooser_fakes.h"
#include "support/ledger_fixture.h"
#include "windows/help/resource_windows.h"

namespace settingstests {

class DialogTest : public fixtures::LedgerTest {
 protected:
  fakes::FakeChoosers choosers;
  std::string file;
  int prefwrites = 0;

  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
    res::savetheprefs = [this] {
      ++prefwrites;
      return true;
    };
  }
  void TearDown() override {
    res::savetheprefs = nullptr;
    LedgerTest::TearDown();
  }

  std::string filebytes() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  template <class W>
  static W* child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // A key typed into a widget: offered to the shortcuts, pressed, released.
  static void type(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   const QString& text = {}) {
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
    QApplication::sendEvent(w, &override);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
  }
};

}  // namespace settingstests
