// Test main for the folders that drive real widgets: the offscreen platform
// unless the caller chose one, and one QApplication for the whole run.  The
// offscreen screen is made the size of a common desktop (the e2e display's),
// so that windows and their stored frames fit on it as they do on a desk.
// Every one-line field keeps to one line, as in the program.  Which
// characters the fonts show is fixed, not left to the fonts the machine
// happens to have: every assigned character of the Basic Multilingual Plane,
// nothing beyond it (an emoji shows as a box).  The run keeps to folders
// of its own (private_folders.h), made before Qt looks for any.  The
// offscreen platform's warning that it cannot raise a window, said at every
// window a test shows, is left unsaid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChar>
#include <QtGlobal>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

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

QtMessageHandler shown = nullptr;

void saynoiseless(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support raise()"))) return;
  shown(type, context, message);
}

// The offscreen screen's description, in a file that has no name but
// /proc/self/fd/N: Qt reads the path in QT_QPA_PLATFORM as Latin-1, so a
// path under a temporary folder beyond ASCII would not be found.  Empty
// when no such file can be made.
std::string offscreenconfig() {
  const int fd = ::memfd_create("vazo-offscreen", MFD_CLOEXEC);
  if (fd < 0) return {};
  const std::string_view config = R"({"screens": [{"name": "Desk", "x": 0, "y": 0, "width": 1600, "height": 1000,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  if (::write(fd, config.data(), config.size()) != ssize_t(config.size())) {
    ::close(fd);
    return {};
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

int main(int argc, char** argv) {
  fakes::keepoutofthehome();
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (!chosen || std::string(chosen) == "offscreen") {
    const std::string config = offscreenconfig();
    setenv("QT_QPA_PLATFORM", config.empty() ? "offscreen" : ("offscreen:configfile=" + config).c_str(), 1);
  }
  shown = qInstallMessageHandler(saynoiseless);
  QApplication app(argc, argv);
  setup();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
