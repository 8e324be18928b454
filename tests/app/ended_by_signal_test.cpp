// The real program (the start-up and event loop of app::runprogram, on the
// offscreen display) ended by SIGTERM, as the desktop ends it at logout,
// with work pending: a check mark ticked, a preference changed in memory and
// typed work in an open modal window.  Everything reaches its file.
#include <gtest/gtest.h>

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <string>

#include "document/prefs.h"
#include "support/ledger_fixture.h"

namespace {

namespace fs = std::filesystem;

class EndedBySignal : public fixtures::LedgerTest {
 protected:
  // A document of fiscal year 2021 with one entry in every month, so that
  // whichever month opens lists one to tick.
  std::string writedocument() {
    for (int64_t month = 1; month <= 12; ++month) post(month, {{.day = 5, .amount = 1250}});
    return dir.write("Books.cx10", CXM::mydf.StringValue());
  }
  // The program's own surroundings under the test's folder.
  QProcessEnvironment environment() const {
    fs::create_directories(dir.path() / "home/.config");
    fs::create_directories(dir.path() / "home/.local/share");
    fs::create_directories(dir.path() / "runtime");
    fs::permissions(dir.path() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(dir.file("home")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("home/.config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(dir.file("home/.local/share")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }
  // Runs the program with `pending` work, waits until it is in place, sends
  // SIGTERM twice (the second while the first is being handled) and waits
  // for the end.  The document and the preferences as written.
  void endbysignal(const char* pending, vz::BigDataFork& document, vz::ThePrefsStruct& prefs) {
    const std::string file = writedocument();
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start(VAZO_PENDING_WORK, {QString::fromStdString(file), pending});
    ASSERT_TRUE(run.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
    while (!said.contains("ready") && clock.elapsed() < 30000 && run.state() == QProcess::Running)
      if (run.waitForReadyRead(200)) said += run.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready")) << run.readAllStandardError().toStdString();
    ::kill(pid_t(run.processId()), SIGTERM);
    ::kill(pid_t(run.processId()), SIGTERM);
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    document.setStringValue(fakes::TempDir::read(file));
    const std::string bytes = fakes::TempDir::read(dir.file("home/.config/RurozozizIvu10Dirud"));
    ASSERT_EQ(bytes.size(), CXM::kPrefsFileSize);
    prefs.setStringValue(bytes);
  }
  // How many months have their entry ticked.
  static int ticked(const vz::BigDataFork& df) {
    int n = 0;
    for (int64_t month = 1; month <= 12; ++month) n += df.stuff(CXM::getstuffindex(month, 0)).thecheckmark();
    return n;
  }
};

TEST_F(EndedBySignal, TypedMileageDaysTheTickAndThePreferencesAreWritten) {
  vz::BigDataFork document;
  vz::ThePrefsStruct prefs;
  endbysignal("mileage", document, prefs);
  EXPECT_EQ(ticked(document), 1);
  int days = 0;
  for (int64_t month = 1; month <= 12; ++month) {
    const auto day = document.mileage((month - 1) * 31);
    if (day.miles_business() == 12 && day.destination() == "Client visit") ++days;
  }
  EXPECT_EQ(days, 1) << "the first day of the month shown";
  EXPECT_TRUE(prefs.shrinkreportcomments());
  EXPECT_GT(prefs.monthlywindowwidth(), 0) << "the main window's frame";
  EXPECT_GT(prefs.mileagedialogwidth(), 0) << "the mileage window's frame";
}

TEST_F(EndedBySignal, ATypedNoteIsWritten) {
  vz::BigDataFork document;
  vz::ThePrefsStruct prefs;
  endbysignal("notes", document, prefs);
  EXPECT_EQ(ticked(document), 1);
  int notes = 0;
  for (int64_t month = 0; month < 12; ++month) notes += document.notes(month) == "Call the bank";
  EXPECT_EQ(notes, 1);
  EXPECT_TRUE(prefs.shrinkreportcomments());
  EXPECT_GT(prefs.notesdialogwidth(), 0);
}

}  // namespace
