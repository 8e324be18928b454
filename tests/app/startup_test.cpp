/*
 * Runs the program's start and end, and its last handler for failures, on fake platform services.
 * Startup gets a callback that makes the main window; the tests use it to see what is ready at
 * that moment, then check the document opened by run and the preferences written by finish. The
 * failure tests load a document straight into the CXM globals, pass an exception to the handler,
 * and look at the message, the quit request and the files. Safety copies outlive a single run, so
 * tests that make them also see them gone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <filesystem>
#include <ios>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/failures.h"
#include "app/menu_bar.h"
#include "app/startup.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "platform/safety_copy.h"
#include "support/module_fixture.h"
#include "support/qt_window_fixture.h"

namespace {

using Window = platform::Launcher::Window;

class StartupOrder : public fixtures::ModuleTest {
 protected:
  // The base fixture is asked for the state only, since these tests make the application
  // themselves.
  StartupOrder() : ModuleTest(Start::StateOnly) {}

  // The folder must be set before a start runs, because the start reads and writes the preferences
  // there.
  void SetUp() override { platform.folders.preferences = dir.file("config"); }
  std::string prefsfile() const { return dir.file("config") + "/RurozozizIvu10Dirud"; }
  // Gives a file that can be opened: a freshly initialized record with a fiscal year. Returns its
  // path.
  std::string writedocument(const std::string& name) {
    vz::BigDataFork df;
    CXM::initadf(df);
    df.setfiscalyear(2021);
    return dir.write(name, df.StringValue());
  }
};

TEST_F(StartupOrder, PreferencesTablesMainWindowThenTheDocumentOfTheCommandLine) {
  const std::string document = writedocument("Books-2021.cx10");
  // What the main window finds when it is made.
  bool prefsInMemory = false, prefsOnDisk = false, helpShown = false,
       documentOpen = true;
  QMainWindow* made = nullptr;
  // The flags start at the opposite of what is expected, so if this callback is not run, each of
  // the checks below fails.
  app::Startup startup([&]() -> QWidget* {
    prefsInMemory = CXM::ps.prefsversion() == CXM::kPrefsVersion;
    prefsOnDisk = std::filesystem::exists(prefsfile());
    helpShown = !platform.launcher.opened.empty() && platform.launcher.opened[0].window == Window::Help;
    documentOpen = CXM::docflag == 1;
    made = new QMainWindow;
    return made;
  });
  // The first argument is the program's name and the second an option; neither may be taken for
  // the document.
  startup.run({"vazoduzaz-ave", "--some-option", QString::fromStdString(document)});
  // The window is owned from here on. Being declared after the start-up object, it is destroyed
  // before it.
  std::unique_ptr<QMainWindow> window(made);

  EXPECT_TRUE(prefsInMemory);
  EXPECT_TRUE(prefsOnDisk);
  EXPECT_TRUE(helpShown);  // the default preferences ask for it
  EXPECT_FALSE(documentOpen);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isVisible());  // the main window stands from start-up on
  ASSERT_NE(made->menuBar(), nullptr);
  EXPECT_EQ(made->menuBar()->actions().size(), 5);
  // Both sides are compared as the same base type, so equal addresses mean that the real menu bar
  // was installed.
  EXPECT_EQ(&platform::menuView(), static_cast<platform::MenuView*>(&MenuBar1::instance()));
  EXPECT_TRUE(hasApp());
  EXPECT_EQ(platform.dialogs.beeps, 0);

  // The document named on the command line is open.
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::thedocfolderitem, document);
  EXPECT_EQ(platform.monthly.shows, 1);

  // The end of the run writes the preferences.
  CXM::ps.setsoundeffects(false);
  // Changes the file only now: the setting above was made in memory, and the read below brings it
  // back from disk.
  startup.finish();
  ASSERT_TRUE(startup.application().gettheprefs());
  EXPECT_FALSE(CXM::ps.soundeffects());
}

// The wheel rule of the windows holds from the first window on: a typed
// pop-up of the main window keeps its text under the wheel.
TEST_F(StartupOrder, TheWheelRuleHoldsFromTheFirstWindow) {
  QComboBox* popup = nullptr;
  QMainWindow* made = nullptr;
  app::Startup startup([&]() -> QWidget* {
    made = new QMainWindow;
    popup = new QComboBox;
    popup->setEditable(true);
    popup->addItems({"Consulting fee", "Stamps"});
    // The text matches no item of the list. A wheel step that moved the selection would replace it
    // with an item's text.
    popup->setEditText("Printer ink");
    made->setCentralWidget(popup);
    return made;
  });
  startup.run({"vazoduzaz-ave"});
  std::unique_ptr<QMainWindow> window(made);
  ASSERT_NE(popup, nullptr);
  // The window is shown and made active first, so the wheel reaches a pop-up in use.
  fixtures::showactive(made);
  // Both directions are tried, because one of them might have no item to move to.
  for (int notches : {-1, 1}) fixtures::wheel(popup, notches);
  EXPECT_EQ(popup->currentText().toStdString(), "Printer ink");
  startup.finish();
}

TEST(DocumentArgument, IsTheFirstArgumentThatIsNoOption) {
  EXPECT_EQ(app::documentargument({"prog"}), "");
  EXPECT_EQ(app::documentargument({"prog", "--verbose", "a.cx10", "b.cx10"}), "a.cx10");
  // After a lone -- the next argument is the document, even when it begins with a dash.
  EXPECT_EQ(app::documentargument({"prog", "--", "-odd name.cx10"}), "-odd name.cx10");
}

// --- Failures nothing else caught --------------------------------------------

TEST(FailureNames, NameTheKindOfFailure) {
  // The parameter is generic so that each failure keeps its own type; passed as a common base, it
  // would lose it.
  auto name = [](auto failure) { return app::failurekindname(std::make_exception_ptr(failure)); };
  EXPECT_EQ(name(vz::OutOfBoundsException("index")), "OutOfBoundsException");
  EXPECT_EQ(name(std::out_of_range("index")), "OutOfBoundsException");
  EXPECT_EQ(name(std::bad_alloc()), "OutOfMemoryException");
  EXPECT_EQ(name(std::ios_base::failure("disk")), "IOException");
  EXPECT_EQ(name(std::filesystem::filesystem_error("disk", std::error_code())), "IOException");
  EXPECT_EQ(name(app::NilObjectException("none")), "NilObjectException");
  EXPECT_EQ(name(std::bad_cast()), "IllegalCastException");
  // The file failures above also derive from std::runtime_error, so the handler has to tell them
  // from this plain one, which has no name of its own.
  EXPECT_EQ(name(std::runtime_error("?")), "Unknown");
  // Even a thrown value that is no exception class must get a name.
  EXPECT_EQ(name(42), "Unknown");
}

// Open dialogs that fail as a broken disk would.
class FailingFileDialogs final : public platform::FileDialogs {
 public:
  // Throws in the middle of a menu command, which makes the failure come from where a user's
  // action would cause it.
  std::optional<std::string> openFile(const Request&) override {
    throw std::ios_base::failure("the disk went away");
  }
  std::optional<std::string> saveFile(const Request&) override { return std::nullopt; }
};

// Uses the same fixture under a name of its own, which groups the failure tests in the results.
class UnhandledFailure : public StartupOrder {};

TEST_F(UnhandledFailure, ShowsItsKindQuitsAndWritesNothingToTheDocument) {
  ZazevidirOdaR10 application;
  MenuBar1 bar;
  application.setMenuBar(&bar);
  application._ApplicationAddMenuHandlers();
  FailingFileDialogs failing;
  // Replaces only the file dialogs; messages still go to the fake that the test reads.
  platform::install(&failing);

  // The failure does not leave this call: the test goes on after it and finds the message.
  bar.item("FileOpen").trigger();
  // Put back before the local object ends, or the platform would keep a pointer to a destroyed
  // one.
  platform::install(&platform.files);

  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error: Unhandled Exception. Type: IOException. This error should not have occurred. "
            "If you continue to get the same error, please shut down the computer, re-start it, "
            "and then try the program again. Typically, this fixes the problem. If not, please "
            "email the developer with as many details as possible. Thank You!");
  // The handler asks for the quit and returns, so the fake can count the request.
  EXPECT_EQ(platform.lifecycle.quits, 1);

  // A second failure while the run ends is not reported again.
  app::reportunhandledfailure(std::make_exception_ptr(std::bad_alloc()));
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
}

TEST_F(UnhandledFailure, PendingCheckMarksAreNotSavedOnTheWayOut) {
  const std::string document = writedocument("Books.cx10");
  // Loads the document by hand: its bytes, its path and the open flag together make up an open
  // document here.
  CXM::mydf.setStringValue(fakes::TempDir::read(document));
  CXM::thedocfolderitem = document;
  CXM::docflag = 1;
  // Stands for check marks that have been set but not yet saved.
  CXM::theboxmodflag = true;
  ZazevidirOdaR10 application;

  application.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("?")));
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("Type: Unknown."), std::string::npos);
  // Cleared by the handler, so nothing later in the shutdown takes the marks for work to save.
  EXPECT_FALSE(CXM::theboxmodflag);
  // Whatever still asks for a save is refused: the file keeps its bytes.
  CXM::mydf.setcompname("changed after the failure");
  (void)CXM::saveeverything();
  // Memory was changed after the failure, so equal bytes would mean that the save had gone
  // through.
  EXPECT_NE(fakes::TempDir::read(document), CXM::mydf.StringValue());
  application.shutdown();
  // The ban covers the document only; the preferences are still written at shutdown.
  EXPECT_TRUE(std::filesystem::exists(dir.file("config") + "/RurozozizIvu10Dirud"));
}

// The version in memory that the document's file lacks is kept before the
// run ends, and the message says so and where it will be offered.
TEST_F(UnhandledFailure, TellsThatTheVersionItsFileLacksWasKept) {
  const std::string document = writedocument("Books.cx10");
  CXM::mydf.setStringValue(fakes::TempDir::read(document));
  CXM::thedocfolderitem = document;
  CXM::docflag = 1;
  // This change makes memory differ from the file, and that difference is what causes a version to
  // be kept.
  CXM::mydf.setcompname("Half done when it failed");
  // Taken before the failure is handled, to compare the kept copy with exactly this state.
  const std::string mine = CXM::mydf.StringValue();
  ZazevidirOdaR10 application;

  application.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("?")));
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  // The usual message comes first and unchanged, and the notice about the kept version is added to
  // it.
  EXPECT_EQ(platform.dialogs.messages[0],
            app::unhandledfailuremessage("Unknown") +
                "\n\nYour version of the document \"Books.cx10\", which its file did not hold, has been kept: "
                "Vazoduzaz Ave offers it to you the next time you open the document (or, should its file be gone, "
                "the next time Vazoduzaz Ave starts).");
  const auto kept = platform::keptSafetyCopies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].kind, platform::CopyKind::WaitingVersion);
  // The second argument limits the read to 4,194,304 bytes (1 << 22).
  EXPECT_EQ(platform::readSafetyCopy(kept[0], 1 << 22).data, mine);
  EXPECT_NE(fakes::TempDir::read(document), mine) << "the document's file is not written";
  EXPECT_EQ(platform.lifecycle.quits, 1);
  application.shutdown();
  // Removed so that a later start in the same test program does not offer it.
  platform::removeSafetyCopy(kept[0]);
}

// At start-up, before the document of the command line would open, a kept
// version whose document is gone is offered; saved under a new name, or put
// back where its document was, with no document named, that one opens.
TEST_F(StartupOrder, AVersionOfAGoneDocumentIsOfferedAndTheSavedOneOpens) {
  const std::string gone = dir.file("Gone.cx10"), savedas = dir.file("Found.cx10");
  const struct {
    const char* what;
    // The position of the button pressed, counted from zero: 0 saves a copy and 1 puts the version
    // back.
    int answer;
    std::string opened;
  } cases[] = {
      {"Save Copy As...", 0, savedas},
      {"Put Back", 1, gone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writedocument("Gone.cx10");
    const std::string version = fakes::TempDir::read(gone);
    // The version has to be read and kept while the document exists; the file is removed only
    // afterwards.
    const platform::KeptCopy kept =
        platform::keepSafetyCopy(gone, {}, version, platform::CopyKind::WaitingVersion);
    ASSERT_TRUE(kept.copy.has_value());
    platform::setSafetyCopyAside(*kept.copy);
    std::filesystem::remove(gone);
    // Clears the questions and answers of the previous case, so that exactly one question can be
    // expected below.
    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {c.answer};
    // Queued for both cases, though only the copy under a new name needs a path.
    platform.files.answers = {savedas};

    QMainWindow* made = nullptr;
    app::Startup startup([&]() -> QWidget* { return made = new QMainWindow; });
    // No document is named, so whatever is open afterwards came from the offer.
    startup.run({"vazoduzaz-ave"});
    std::unique_ptr<QMainWindow> window(made);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_NE(platform.dialogs.questions[0].find("\"Gone.cx10\""), std::string::npos);
    EXPECT_EQ(CXM::docflag, 1);
    EXPECT_EQ(CXM::thedocfolderitem, c.opened);
    EXPECT_EQ(fakes::TempDir::read(c.opened), version);
    // Once the version is in a file again, its copy must be gone, or the next start would offer it
    // once more.
    EXPECT_TRUE(platform::keptSafetyCopies().empty());
    startup.finish();
    (void)CXM::book().closedocument();
    // Both files are removed, so the second case cannot pass on what the first one wrote.
    std::filesystem::remove(savedas);
    std::filesystem::remove(gone);
  }
}

}  // namespace
