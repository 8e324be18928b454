// Test main for the folders that drive real widgets: the offscreen platform
// unless the caller chose one, and one QApplication for the whole run.  The
// offscreen screen is made the size of a common desktop (the e2e display's),
// so that windows and their stored frames fit on it as they do on a desk.
// Every one-line field keeps to one line, as in the program.  Which
// characters the fonts show is fixed, not left to the fonts the machine
// happens to have: every assigned character of the Basic Multilingual Plane,
// nothing beyond it (an emoji shows as a box).  The run keeps to folders
// of its own (private_folders.h), made before Qt looks for any.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChar>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>

#include "support/main/private_folders.h"
#include "windows/shared/one_line.h"
#include "windows/shared/plain_list.h"
#include "windows/shared/refusal_sign.h"

namespace {
void setup() {
  windows::keepfieldsoneline();
  windows::plainlists();
  windows::testing::setfontdraws(
      [](char32_t c) { return c < 0x10000 && QChar::category(char32_t(c)) != QChar::Other_NotAssigned; });
}
}  // namespace

int main(int argc, char** argv) {
  fakes::keepoutofthehome();
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (!chosen || std::string(chosen) == "offscreen") {
    const QString config = QDir::temp().filePath(QStringLiteral("vazo-offscreen-%1.json").arg(getpid()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      file.write(R"({"screens": [{"name": "Desk", "x": 0, "y": 0, "width": 1600, "height": 1000,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file.close();
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.toStdString()).c_str(), 1);
    } else {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    setup();
    QFile::remove(config);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  QApplication app(argc, argv);
  setup();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
