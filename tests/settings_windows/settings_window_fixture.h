// The settings dialogs over the ledger fixture's open document, with a file
// to save to.  The choosers and the preferences file are the bundle's fakes
// (platform.colors, platform.random, platform.fonts, platform.preferences);
// controls are reached by name with fixtures::control.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "support/controls.h"
#include "support/ledger_fixture.h"

namespace settingstests {

class DialogTest : public fixtures::LedgerTest {
 protected:
  std::string file;

  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
  }

  std::string filebytes() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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
