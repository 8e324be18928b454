// What the whole-program tests share: waiting for a state, the program's
// surroundings in a test's folder, and a document to start it with.
#pragma once

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>
#include <functional>
#include <string>

#include "document/cxm.h"
#include "document/defaults.h"
#include "support/temp_dir.h"

namespace e2e {

inline bool waitfor(const std::function<bool()>& condition, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    if (condition()) return true;
    QThread::msleep(100);
  }
  return false;
}

// The program's surroundings inside `dir`: its own home, preferences folder
// and runtime folder.  The runtime folder must be private to the user (0700),
// or Qt passes it over for the one shared by every run of this user, where
// the running copy another test started would take the document.
inline QProcessEnvironment programenvironment(const fakes::TempDir& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "home/.config");
  fs::create_directories(dir.path() / "runtime");
  fs::permissions(dir.path() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(dir.file("home")));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("home/.config")));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
  env.insert("QT_QPA_PLATFORM", "xcb");
  return env;
}

// A document of the fiscal year 2021 of `company`, written as `name` in `dir`.
inline std::string writedocument(const fakes::TempDir& dir, const char* name, const char* company) {
  vz::BigDataFork df;
  CXM::initadf(df);
  df.setfiscalyear(2021);
  df.setcompname(company);
  return dir.write(name, df.StringValue());
}

}  // namespace e2e
