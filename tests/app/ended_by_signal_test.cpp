// The real program (the start-up and event loop of app::runprogram, on the
// offscreen display) ended by a signal, as the desktop ends it at logout
// (SIGTERM), a terminal when it closes (SIGHUP) and Ctrl+C there (SIGINT),
// with work pending: a check mark ticked, a preference changed in memory and
// something open.  Everything reaches its file, the run ends whatever box is
// open, and an answer the user gives is never taken back by the program.
//
// The time allowed for the end is a guard against a run that hangs (a box
// that waits for OK), far above what the end takes.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "document/docfile.h"
#include "document/prefs.h"
#include "ledger/book_state.h"
#include "ledger/filestanding.h"
#include "platform/safety_copy.h"
#include "support/ledger_fixture.h"
#include "test_places.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHangGuardMs = 10000;

const char* signalname(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
  }
  return "signal";
}

class EndedBySignal : public fixtures::LedgerTest {
 protected:
  QProcess run;
  QByteArray said;  // its standard output so far
  std::string file;

  void TearDown() override {
    if (run.state() != QProcess::NotRunning) {
      run.kill();
      run.waitForFinished();
    }
    LedgerTest::TearDown();
  }
  // A document of fiscal year 2021 with one entry in every month, so that
  // whichever month opens lists one to tick.
  std::string writedocument() {
    for (int64_t month = 1; month <= 12; ++month) post(month, {{.day = 5, .amount = 1250}});
    return dir.write("Books.cx10", CXM::mydf.StringValue());
  }
  std::string prefsfile() const { return dir.file("home/.config/RurozozizIvu10Dirud"); }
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
  // Runs the program with `pending` work (see pending_work.cpp) and waits
  // until it is in place.
  void start(const char* pending, int signal = SIGTERM) {
    file = writedocument();
    run.setProcessEnvironment(environment());
    // Whatever this test was started with, the program meets each signal as
    // a desktop's program does: not ignored.
    run.setChildProcessModifier([] {
      ::signal(SIGHUP, SIG_DFL);
      ::signal(SIGINT, SIG_DFL);
    });
    run.start(VAZO_PENDING_WORK,
              {QString::fromStdString(file), pending, QString::number(signal)});
    ASSERT_TRUE(run.waitForStarted());
    waitfor("ready", 30000);
  }
  // Waits until the program has said `line`.
  void waitfor(const char* line, int ms = kHangGuardMs) {
    QElapsedTimer clock;
    clock.start();
    while (!said.contains(QByteArray(line) + '\n') && clock.elapsed() < ms &&
           run.state() == QProcess::Running)
      if (run.waitForReadyRead(100)) said += run.readAllStandardOutput();
    said += run.readAllStandardOutput();
    ASSERT_TRUE(said.contains(QByteArray(line) + '\n'))
        << "never said " << line << "; said:\n" << said.toStdString() << "\nerrors:\n"
        << run.readAllStandardError().toStdString();
  }
  // Only to the program: once it has ended, its id is 0, which would mean
  // this test's own process group.
  void send(int signal) {
    if (const pid_t pid = pid_t(run.processId()); pid > 0) ::kill(pid, signal);
  }
  // Waits for the end, which must come before the hang guard; what the
  // program wrote to the terminal.
  std::string ended() {
    const bool finished = run.waitForFinished(kHangGuardMs);
    const std::string errors = run.readAllStandardError().toStdString();
    EXPECT_TRUE(finished) << "still running " << kHangGuardMs << " ms after the signal; "
                          << "said:\n" << errors;
    if (!finished) return errors;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(run.exitCode(), 0) << errors;
    return errors;
  }
  vz::BigDataFork document() const {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(file));
    return df;
  }
  vz::ThePrefsStruct prefs() const {
    vz::ThePrefsStruct prefs;
    const std::string bytes = fakes::TempDir::read(prefsfile());
    EXPECT_EQ(bytes.size(), CXM::kPrefsFileSize);
    prefs.setStringValue(bytes);
    return prefs;
  }
  // How many months have their entry ticked.
  static int ticked(const vz::BigDataFork& df) {
    int n = 0;
    for (int64_t month = 1; month <= 12; ++month) n += df.stuff(CXM::getstuffindex(month, 0)).thecheckmark();
    return n;
  }
  // How many months have the note as typed.
  static int typednotes(const vz::BigDataFork& df) {
    int notes = 0;
    for (int64_t month = 0; month < 12; ++month) notes += df.notes(month) == "Call the bank";
    return notes;
  }
  // How many months have their first day's mileage as typed.
  static int typeddays(const vz::BigDataFork& df) {
    int days = 0;
    for (int64_t month = 1; month <= 12; ++month) {
      const auto day = df.mileage((month - 1) * 31);
      if (day.miles_business() == 12 && day.destination() == "Client visit") ++days;
    }
    return days;
  }
};

// --- the document's file restored under it; the home folder -----------------

// A sync tool puts another version back over the open document (in place);
// the desktop then ends the program: before it goes, the user is asked
// about both versions (Keep Both here), and each ends in a file.  (The
// ways out in turn: ways_out_test.)
TEST_F(EndedBySignal, AFileRestoredUnderTheDocumentIsAskedAboutBeforeTheEnd) {
  start("restored");
  vz::BigDataFork yesterday = document();
  yesterday.setcompname("Yesterday");
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << yesterday.StringValue();
  // Where the program, come to the front, meets the other version first, the
  // end comes once that answer has been acted on (its other version beside):
  // a signal that lands while that question stands is the next test's case.
  QElapsedTimer clock;
  clock.start();
  while (!said.contains("asked") && clock.elapsed() < 2000 && run.state() == QProcess::Running)
    if (run.waitForReadyRead(50)) said += run.readAllStandardOutput();
  if (said.contains("asked")) {
    auto keptaside = [&] {
      for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find("(other version ") != std::string::npos) return true;
      return false;
    };
    while (!keptaside() && clock.elapsed() < kHangGuardMs && run.state() == QProcess::Running)
      if (run.waitForReadyRead(50)) said += run.readAllStandardOutput();
  }
  send(SIGTERM);
  ended();
  said += run.readAllStandardOutput();
  // Asked once: as the program came to the front after it started, or as it
  // ended, whichever met the other version first.
  EXPECT_EQ(said.count("asked"), 1) << said.toStdString();
  EXPECT_TRUE(said.contains("[Keep Both]")) << said.toStdString();
  EXPECT_EQ(ticked(document()), 1) << "the program's version, with its check mark";
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find("(other version ") != std::string::npos) {
      ++aside;
      vz::BigDataFork kept;
      kept.setStringValue(fakes::TempDir::read(e.path()));
      EXPECT_EQ(kept.compname(), "Yesterday");
    }
  EXPECT_EQ(aside, 1);
}

// The same while the user never answers: the session's end (SIGTERM) takes
// no answer for the user, and writes nothing; the questions stand until the
// session kills the program (SIGKILL).  The user's version, kept before the
// first question, is offered at the next opening, and nothing else is
// written anywhere.
TEST_F(EndedBySignal, ASessionEndWhileAskedWritesNothingAndTheVersionIsOfferedNextTime) {
  start("waiting");
  vz::BigDataFork yesterday = document();
  yesterday.setcompname("Yesterday");
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << yesterday.StringValue();
  send(SIGTERM);
  // The question of the way out comes and stands; the session gives up
  // waiting a while later.
  QElapsedTimer clock;
  clock.start();
  qint64 asked = -1;
  while (clock.elapsed() < kHangGuardMs && (asked < 0 || clock.elapsed() < asked + 300)) {
    run.waitForReadyRead(50);
    said += run.readAllStandardOutput();
    if (asked < 0 && said.contains("[Keep Open]")) asked = clock.elapsed();
  }
  ASSERT_GE(asked, 0) << said.toStdString();
  ASSERT_EQ(run.state(), QProcess::Running) << said.toStdString();
  send(SIGKILL);
  ASSERT_TRUE(run.waitForFinished(kHangGuardMs));
  said += run.readAllStandardOutput();
  EXPECT_EQ(document().compname(), "Yesterday") << "nothing written over the other file unanswered";
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("(other version "), std::string::npos) << e.path();

  // The next opening offers the version kept; the user saves it as a document.
  platform.folders.data = dir.file("home/.local/share/vazoduzaz-ave");
  platform.dialogs.buttonAnswers = {2};  // Save Copy As...
  platform.files.answers = {dir.file("Mine.cx10")};
  CXM::docflag = 0;
  ASSERT_EQ(CXM::book().opendocument(file), CXM::Result::Done);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("The kept version: 12 entries."), std::string::npos)
      << platform.dialogs.questions[0];
  vz::BigDataFork mine;
  mine.setStringValue(fakes::TempDir::read(dir.file("Mine.cx10")));
  EXPECT_EQ(ticked(mine), 1) << "the user's version, with its check mark";
  EXPECT_NE(mine.compname(), "Yesterday");
  EXPECT_TRUE(platform::keptSafetyCopies().empty()) << "saved, the kept version goes";
  (void)CXM::book().closedocument();
}

// Started with no home folder in its surroundings, the program finds the
// user's folders from the account's home (never from the root of the disk).
TEST_F(EndedBySignal, StartUpFindsTheHomeFolderFromTheAccount) {
  file = writedocument();
  QProcessEnvironment env = environment();
  env.remove("HOME");
  env.insert("XDG_CACHE_HOME", QString::fromStdString(dir.file("home/.cache")));
  run.setProcessEnvironment(env);
  run.start(VAZO_PENDING_WORK, {QString::fromStdString(file), "folders"});
  ASSERT_TRUE(run.waitForStarted());
  waitfor("ready", 30000);
  const std::string account = ::getpwuid(::getuid())->pw_dir;
  EXPECT_TRUE(said.contains(QByteArray::fromStdString("documents " + account + "/Documents\n"))) << said.toStdString();
  send(SIGTERM);
  ended();
}

// --- each signal, each kind of typed work ------------------------------------

class EndedByEachSignal : public EndedBySignal,
                          public ::testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(EndedByEachSignal, TheTypedWorkTheTickAndThePreferencesAreWritten) {
  const auto [signal, pending] = GetParam();
  start(pending);
  // Twice: the second comes while the first is being handled.
  send(signal);
  send(signal);
  ended();
  const vz::BigDataFork df = document();
  EXPECT_EQ(ticked(df), 1);
  const vz::ThePrefsStruct written = prefs();
  EXPECT_TRUE(written.shrinkreportcomments());
  EXPECT_GT(written.monthlywindowwidth(), 0) << "the main window's frame";
  if (std::string(pending) == "notes") {
    EXPECT_EQ(typednotes(df), 1);
    EXPECT_GT(written.notesdialogwidth(), 0);
  } else {
    EXPECT_EQ(typeddays(df), 1) << "the first day of the month shown";
    EXPECT_GT(written.mileagedialogwidth(), 0) << "the mileage window's frame";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndedByEachSignal,
    ::testing::Combine(::testing::Values(SIGTERM, SIGHUP, SIGINT),
                       ::testing::Values("mileage", "mileage-editing", "notes")),
    [](const auto& info) {
      std::string name = std::string(signalname(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
      for (char& c : name) c = c == '-' ? '_' : c;
      return name;
    });

// --- whatever box is open, the run ends ----------------------------------------

struct OpenBox {
  const char* pending;
  int signal;
  const char* told;  // what the terminal hears of it, if anything
};

class EndedWithABoxOpen : public EndedBySignal, public ::testing::WithParamInterface<OpenBox> {};

TEST_P(EndedWithABoxOpen, TheBoxClosesAsItsCancelAndTheWorkIsWritten) {
  const OpenBox box = GetParam();
  start(box.pending);
  send(box.signal);
  const std::string errors = ended();
  EXPECT_EQ(ticked(document()), 1);
  EXPECT_TRUE(prefs().shrinkreportcomments());
  if (*box.told) {
    EXPECT_NE(errors.find(box.told), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, EndedWithABoxOpen,
                         ::testing::Values(OpenBox{"message", SIGTERM, "A notice"},
                                           OpenBox{"question", SIGHUP, "A question?"},
                                           OpenBox{"threebuttons", SIGINT, "Three ways"},
                                           OpenBox{"filedialog", SIGTERM, ""},
                                           OpenBox{"dialog", SIGHUP, ""}),
                         [](const auto& info) { return std::string(info.param.pending); });

// --- a notice the ending meets goes to the terminal --------------------------

TEST_F(EndedBySignal, PreferencesThatCannotBeWrittenAreToldOnTheTerminal) {
  start("notes");
  const std::string before = fakes::TempDir::read(prefsfile());
  fs::permissions(prefsfile(), fs::perms::owner_read, fs::perm_options::replace);
  send(SIGHUP);
  const std::string errors = ended();
  EXPECT_NE(errors.find("Error trying to save the Vazoduzaz Ave preferences file"), std::string::npos)
      << errors;
  EXPECT_EQ(fakes::TempDir::read(prefsfile()), before);
  const vz::BigDataFork df = document();
  EXPECT_EQ(ticked(df), 1) << "the document is whole";
  EXPECT_EQ(typednotes(df), 1);
}

TEST_F(EndedBySignal, AStartUpNoticeDoesNotHoldTheEnd) {
  // A folder where the preferences file belongs: start-up cannot write them.
  fs::create_directories(prefsfile());
  start("startup");
  send(SIGTERM);
  const std::string errors = ended();
  EXPECT_NE(errors.find("Error trying to save the Vazoduzaz Ave preferences file"), std::string::npos)
      << errors;
  EXPECT_EQ(fakes::TempDir::read(file).size(), CXM::mydf.StringValue().size()) << "the document whole";
}

// --- whatever ends the run, at whatever moment --------------------------------

// The ways a run ends: the session's signals, the display going away (the
// program ends from the window's thread), a failure nothing expects.
enum class Ending { Term, Hup, Kill, DisplayGone, Failure };

const char* endingname(Ending ending) {
  switch (ending) {
    case Ending::Term: return "SIGTERM";
    case Ending::Hup: return "SIGHUP";
    case Ending::Kill: return "SIGKILL";
    case Ending::DisplayGone: return "DisplayGone";
    case Ending::Failure: return "Failure";
  }
  return "";
}

// Where the newest version is afterwards: in the document's file, or kept
// and offered at the next opening.
enum class Newest { InFile, Offered };

struct EndingAt {
  const char* moment;  // as pending_work.cpp names it
  Ending ending;
  Newest newest;
  int64_t entries;  // the newest version's
};

class EndedAtAnyMoment : public EndedBySignal, public ::testing::WithParamInterface<EndingAt> {
 protected:
  void end(Ending ending) {
    switch (ending) {
      case Ending::Term: send(SIGTERM); break;
      case Ending::Hup: send(SIGHUP); break;
      case Ending::Kill: send(SIGKILL); break;
      case Ending::DisplayGone: send(SIGUSR1); break;
      case Ending::Failure: send(SIGUSR2); break;
    }
    // Sent: the slow disk's work of the moment may go on (pending_work.cpp).
    run.write("sent\n");
    run.waitForBytesWritten(1000);
    // A question the ending leaves to the user stands until the session
    // gives up waiting for the program and kills it.
    if (!run.waitForFinished(6000)) {
      send(SIGKILL);
      ASSERT_TRUE(run.waitForFinished(kHangGuardMs));
    }
  }
};

TEST_P(EndedAtAnyMoment, TheNewestVersionIsInTheFileOrOfferedAtTheNextOpening) {
  const EndingAt c = GetParam();
  start(c.moment);
  end(c.ending);
  const int64_t filed = CXM::entriesin(document());

  platform.folders.data = dir.file("home/.local/share/vazoduzaz-ave");
  CXM::docflag = 0;
  ASSERT_EQ(CXM::book().opendocument(file), CXM::Result::Done);
  std::vector<platform::SafetyCopy> kept = platform::keptSafetyCopies();
  std::erase_if(kept, [](const auto& copy) { return copy.kind != platform::CopyKind::WaitingVersion; });
  if (c.newest == Newest::InFile) {
    EXPECT_EQ(filed, c.entries);
    EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions[0];
    EXPECT_TRUE(kept.empty());
  } else {
    EXPECT_LT(filed, c.entries);
    EXPECT_EQ(platform.dialogs.questions.size(), 2u) << "the offer, then whether to keep the version";
    ASSERT_EQ(kept.size(), 1u);
    vz::BigDataFork version;
    version.setStringValue(platform::readSafetyCopy(kept[0], CXM::kDocFileSize + 1).data);
    EXPECT_EQ(CXM::entriesin(version), c.entries);
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".vzt"), std::string::npos) << "left beside it: " << e.path();
  (void)CXM::book().closedocument();
}

constexpr EndingAt kEndings[] = {
    // Idle: every change is in the file.
    {"idle", Ending::Term, Newest::InFile, 13},
    {"idle", Ending::Hup, Newest::InFile, 13},
    {"idle", Ending::Kill, Newest::InFile, 13},
    {"idle", Ending::DisplayGone, Newest::InFile, 13},
    {"idle", Ending::Failure, Newest::InFile, 13},
    // A save on a slow disk: it is let finish; killed, its whole new file is
    // offered.
    {"slowsave", Ending::Term, Newest::InFile, 13},
    {"slowsave", Ending::Hup, Newest::InFile, 13},
    {"slowsave", Ending::Kill, Newest::Offered, 13},
    {"slowsave", Ending::DisplayGone, Newest::InFile, 13},
    {"slowsave", Ending::Failure, Newest::InFile, 13},
    // The same save, ended once its progress box shows.
    {"progress", Ending::Term, Newest::InFile, 13},
    {"progress", Ending::Hup, Newest::InFile, 13},
    {"progress", Ending::Kill, Newest::Offered, 13},
    {"progress", Ending::DisplayGone, Newest::InFile, 13},
    {"progress", Ending::Failure, Newest::InFile, 13},
    // The check of the file on coming to the front, on a slow disk.
    {"checking", Ending::Term, Newest::InFile, 13},
    {"checking", Ending::Hup, Newest::InFile, 13},
    {"checking", Ending::Kill, Newest::InFile, 13},
    {"checking", Ending::DisplayGone, Newest::InFile, 13},
    {"checking", Ending::Failure, Newest::InFile, 13},
    // A question about the file another program changed.
    {"asking", Ending::Term, Newest::Offered, 13},
    {"asking", Ending::Hup, Newest::Offered, 13},
    {"asking", Ending::Kill, Newest::Offered, 13},
    {"asking", Ending::DisplayGone, Newest::Offered, 13},
    {"asking", Ending::Failure, Newest::Offered, 13},
    // Locked Mode's way out, with a change made since the refused save.
    {"locked", Ending::Term, Newest::Offered, 14},
    {"locked", Ending::Hup, Newest::Offered, 14},
    {"locked", Ending::Kill, Newest::Offered, 14},
    {"locked", Ending::DisplayGone, Newest::Offered, 14},
    {"locked", Ending::Failure, Newest::Offered, 14},
};

INSTANTIATE_TEST_SUITE_P(Each, EndedAtAnyMoment, ::testing::ValuesIn(kEndings), [](const auto& info) {
  return std::string(info.param.moment) + "_" + endingname(info.param.ending);
});

// --- the user's answer stands ------------------------------------------------

// The mileage window holds a distance on a day with no destination: the
// ending asks the window's question.  The same signal comes again while it
// is up; the user answers Cancel and stays.  The boxes after that wait for
// the user; the next signal asks again, and No lets the run end.
class AnsweredCancel : public EndedBySignal, public ::testing::WithParamInterface<int> {};

TEST_P(AnsweredCancel, TheUserStaysAndLaterBoxesAreTheUsers) {
  const int signal = GetParam();
  start("refused", signal);
  send(signal);
  waitfor("done");
  const std::string lines = said.toStdString();
  EXPECT_NE(lines.find("stayed in the window\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("notice answered by the user\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("question answered by the user\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("questions 2"), std::string::npos)
      << "the second signal asked again:\n" << lines;

  send(signal);
  ended();
  EXPECT_NE(said.toStdString().find("questions 1"), std::string::npos);
  const vz::BigDataFork df = document();
  EXPECT_EQ(ticked(df), 1);
  for (int64_t month = 1; month <= 12; ++month)
    EXPECT_EQ(df.mileage((month - 1) * 31).miles_business(), 0) << "No drops the day";
}

INSTANTIATE_TEST_SUITE_P(Signals, AnsweredCancel, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(signalname(info.param)); });

}  // namespace
