// A print to a file: the print engine writes a file of the job's own, and
// the finished PDF takes the name chosen only when the job ends, by the
// program's one write; whatever came at the name meanwhile is held to that
// write's rules.  And the print dialog asks about a name the program
// refuses before it looks at the name itself.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "platform/qt/qt_printing.h"
#include "print/printjob.h"
#include "support/module_fixture.h"
#include "support/other_users.h"
#include "support/stopped_write.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::qt::QtPrintJob;

constexpr uid_t kNobody = 65534;

// The user's folder and another user's, a print folder of the test's own
// (to see that nothing is left in it), and the name printed to.
class PrintToFile : public fixtures::ModuleTest {
 protected:
  PrintToFile() {
    platform::testing::printFilesIn(spool.path().string());
    // Only the tests that need another user (root) lead to it.
    if (fakes::othersCanBeMade()) {
      EXPECT_EQ(::chown(their.c_str(), kNobody, kNobody), 0);
    }
    ::chmod(their.c_str(), 0666);
  }
  ~PrintToFile() override {
    platform::testing::printFilesIn({});
    platform::testing::failUnnamedPrintFiles(0);
    platform::testing::printFilesDiskAnswers(0);
  }

  // Puts a link to `to` at the name, made by `owner`.
  void plantLink(const std::string& to, uid_t owner) {
    fs::remove(name);
    ASSERT_EQ(::symlink(to.c_str(), name.c_str()), 0);
    ASSERT_EQ(::lchown(name.c_str(), owner, owner), 0);
  }
  // What may come at the name.
  enum class Comes { Nothing, OthersLinkToNotes, OwnDanglingLink, OthersDanglingLink, OwnLinkToTheirFile, OwnLinkToNotes };
  void come(Comes what) {
    switch (what) {
      case Comes::Nothing: break;
      case Comes::OthersLinkToNotes: plantLink(notes, kNobody); break;
      case Comes::OwnDanglingLink: plantLink(nowhere, ::geteuid()); break;
      case Comes::OthersDanglingLink: plantLink(nowhere, kNobody); break;
      case Comes::OwnLinkToTheirFile: plantLink(their, ::geteuid()); break;
      case Comes::OwnLinkToNotes: plantLink(notes, ::geteuid()); break;
    }
  }
  bool spoolEmpty() const { return fs::is_empty(spool.path()); }

  fakes::TempDir own, theirs, spool;
  std::string name = own.file("print.pdf");
  std::string notes = own.write("notes.txt", "the user's notes");
  std::string their = theirs.write("their.pdf", "their file");
  std::string nowhere = theirs.file("nothing.pdf");
};

bool isPdf(const std::string& path) { return fakes::TempDir::read(path).rfind("%PDF-", 0) == 0; }

// What comes at the name after the print dialog, at two moments: before the
// job begins (while the program asks "Print Anyway?") and while its pages are
// made.  A link the program's writes do not follow is refused when the job
// ends, and nothing is written where it leads; the user's own link to the
// user's own file is followed, as every write follows it.
TEST_F(PrintToFile, WhatCameAtTheNameMeanwhileIsHeldToTheWritesRules) {
  VAZO_NEEDS_ANOTHER_USER("another user's links are made with lchown");
  const struct {
    Comes comes;
    bool whileDrawing;
    const char* refusedBecause;  // nullptr: printed
  } cases[] = {
      {Comes::Nothing, false, nullptr},
      {Comes::OthersLinkToNotes, false, "writes through no other user's link"},
      {Comes::OthersLinkToNotes, true, "writes through no other user's link"},
      {Comes::OwnDanglingLink, false, "a file that does not exist"},
      {Comes::OwnDanglingLink, true, "a file that does not exist"},
      {Comes::OthersDanglingLink, true, "writes through no other user's link"},
      {Comes::OwnLinkToTheirFile, true, "writes no other user's file"},
      {Comes::OwnLinkToNotes, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.comes)) + (c.whileDrawing ? " while drawing" : " before the job"));
    fs::remove(name);
    own.write("notes.txt", "the user's notes");
    QtPrintJob job(QString::fromStdString(name));
    ASSERT_TRUE(job.pageSetup());
    ASSERT_TRUE(job.printDialog());
    if (!c.whileDrawing) come(c.comes);
    platform::Graphics& g = job.begin();
    g.setFont("Courier");
    g.drawText("PRINTED", 5, 50);
    EXPECT_TRUE(spoolEmpty()) << "the engine's file has no name";
    if (c.whileDrawing) come(c.comes);
    std::string told;
    try {
      job.end();
    } catch (const platform::PrintFileNotWritten& refused) {
      told = refused.told();
      EXPECT_EQ(refused.destination(), name);
    }
    if (c.refusedBecause) {
      EXPECT_NE(told.find("Nothing was printed to the file \"" + name + "\""), std::string::npos) << told;
      EXPECT_NE(told.find(c.refusedBecause), std::string::npos) << told;
      EXPECT_TRUE(fs::is_symlink(name));
    } else {
      EXPECT_EQ(told, "");
    }
    EXPECT_EQ(isPdf(name), !c.refusedBecause);
    EXPECT_EQ(isPdf(notes), c.comes == Comes::OwnLinkToNotes);
    if (c.comes != Comes::OwnLinkToNotes) {
      EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
    }
    EXPECT_EQ(fakes::TempDir::read(their), "their file");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(spoolEmpty());
  }
}

// The folder of the name chosen, swapped while the pages are made for
// another user's link to his folder, or for another folder: the printout
// goes into neither, nor into the folder moved away, and the user is told.
TEST_F(PrintToFile, AFolderSwappedOnTheWayTakesNoPrintout) {
  VAZO_NEEDS_ANOTHER_USER("another user's links are made with lchown");
  const fs::path year = own.path() / "2021", moved = own.path() / "2021 moved";
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "another user's link" : "another folder");
    fs::create_directories(year);
    const std::string chosen = (year / "print.pdf").string();
    QtPrintJob job(QString::fromStdString(chosen));
    ASSERT_TRUE(job.pageSetup());
    ASSERT_TRUE(job.printDialog());
    platform::Graphics& g = job.begin();
    g.setFont("Courier");
    g.drawText("PRINTED", 5, 50);
    fs::rename(year, moved);
    if (link) {
      fs::create_directory_symlink(theirs.path(), year);
      ASSERT_EQ(::lchown(year.c_str(), kNobody, kNobody), 0);
    } else {
      fs::create_directory(year);
    }
    std::string told;
    try {
      job.end();
    } catch (const platform::PrintFileNotWritten& refused) {
      told = refused.told();
    }
    EXPECT_NE(told.find(link ? "writes through no other user's link" : "another folder has been put at its name"),
              std::string::npos)
        << told;
    EXPECT_FALSE(fs::exists(theirs.path() / "print.pdf"));
    EXPECT_FALSE(fs::exists(year / "print.pdf"));
    EXPECT_FALSE(fs::exists(moved / "print.pdf"));
    EXPECT_TRUE(spoolEmpty());
    fs::remove(year);
    fs::remove_all(moved);
  }
}

// The engine's file is left nowhere, whether the job is dropped, fails to
// start or is refused its name, also where the disk cannot make a file
// with no name and it has one for a moment.
TEST_F(PrintToFile, TheEnginesFileIsNeverLeftBehind) {
  // The disks without files with no name answer in several ways.
  for (const int unnamed : {0, EOPNOTSUPP, EISDIR, ENOSYS, EPERM}) {
    SCOPED_TRACE(unnamed);
    platform::testing::failUnnamedPrintFiles(unnamed);
    {
      QtPrintJob dropped(QString::fromStdString(name));
      dropped.pageSetup();
      ASSERT_TRUE(dropped.printDialog());
      dropped.begin().drawText("DROPPED", 5, 50);
      EXPECT_TRUE(spoolEmpty());
    }
    EXPECT_FALSE(fs::exists(name));
    {
      QtPrintJob refused(QString::fromStdString(name));
      refused.pageSetup();
      ASSERT_TRUE(refused.printDialog());
      refused.begin().drawText("REFUSED", 5, 50);
      ASSERT_EQ(::symlink(nowhere.c_str(), name.c_str()), 0);
      EXPECT_THROW(refused.end(), platform::PrintFileNotWritten);
      fs::remove(name);
    }
    QtPrintJob printed(QString::fromStdString(name));
    printed.pageSetup();
    ASSERT_TRUE(printed.printDialog());
    printed.begin().drawText("PRINTED", 5, 50);
    printed.end();
    EXPECT_TRUE(isPdf(name));
    fs::remove(name);
    EXPECT_TRUE(spoolEmpty());
  }
  // No file at all for the engine: the job cannot start, and says where it
  // was to print and why, naming the temporary folder.
  platform::testing::failUnnamedPrintFiles(EOPNOTSUPP);
  platform::testing::printFilesIn(spool.file("gone"));
  QtPrintJob cannot(QString::fromStdString(name));
  cannot.pageSetup();
  ASSERT_TRUE(cannot.printDialog());
  try {
    cannot.begin();
    ADD_FAILURE() << "began";
  } catch (const platform::PrintFileNotWritten& failure) {
    EXPECT_EQ(failure.destination(), name);
    EXPECT_NE(failure.told().find("because the temporary folder \"" + spool.file("gone") +
                                  "\", where the printout is made first, does not exist"),
              std::string::npos)
        << failure.told();
  }
  EXPECT_FALSE(fs::exists(name));
  EXPECT_TRUE(spoolEmpty());
}

// Where the disk has no files without a name, the engine's file keeps its
// name until the engine has opened it (some disks, user-space ones among
// them, open a file whose name is gone no more), and not a moment longer; a
// name another file has taken meanwhile is left to that file.  And an
// engine that cannot open its file is told as the temporary folder's
// failure, not the printer's.
TEST_F(PrintToFile, TheEnginesFileKeepsItsNameOnlyUntilTheEngineOpensIt) {
  platform::testing::failUnnamedPrintFiles(EOPNOTSUPP);
  const auto named = [&] { return fs::directory_iterator(spool.path())->path(); };
  {
    platform::PrintFile file(name);
    ASSERT_FALSE(spoolEmpty()) << "named while the engine opens it";
    EXPECT_TRUE(fs::equivalent(named(), file.enginePath()));
    file.engineOpened();
    EXPECT_TRUE(spoolEmpty());
  }
  { platform::PrintFile dropped(name); }
  EXPECT_TRUE(spoolEmpty()) << "a job dropped before its engine opened the file";
  {
    platform::PrintFile file(name);
    const fs::path at = named();
    fs::remove(at);
    spool.write(at.filename().string(), "another's");
    file.engineOpened();
    EXPECT_EQ(fakes::TempDir::read(at), "another's");
    fs::remove(at);
  }
  platform::testing::failUnnamedPrintFiles(0);

  // No descriptor left for the engine once the job's own file is made.
  QtPrintJob job(QString::fromStdString(name));
  job.pageSetup();
  ASSERT_TRUE(job.printDialog());
  const int a = ::dup(0), b = ::dup(0);
  ::close(a);
  ::close(b);
  struct rlimit was {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
  struct rlimit few = was;
  few.rlim_cur = rlim_t(std::max(a, b));
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
  std::string told;
  try {
    job.begin();
  } catch (const platform::PrintFileNotWritten& failure) {
    told = failure.told();
  } catch (const platform::PrintFailure&) {
    told = "the printer";
  }
  ::setrlimit(RLIMIT_NOFILE, &was);
  EXPECT_NE(told.find("in the temporary folder \"" + spool.path().string() + "\""), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(name));
  EXPECT_TRUE(spoolEmpty());
}

// The PDF the engine wrote is whole only as it wrote it: cut anywhere, or
// missing a piece anywhere (a write that failed while later ones did not),
// it is not.
TEST_F(PrintToFile, OnlyTheWholePdfAsTheEngineWroteItIsWhole) {
  {
    QtPrintJob job(QString::fromStdString(name));
    job.pageSetup();
    ASSERT_TRUE(job.printDialog());
    platform::Graphics& g = job.begin();
    g.setFont("Courier");
    g.drawText("FIRST PAGE", 5, 50);
    job.newPage();
    g.drawText("SECOND PAGE", 5, 50);
    job.end();
  }
  const std::string pdf = fakes::TempDir::read(name);
  ASSERT_GT(pdf.size(), 1000u);
  EXPECT_TRUE(platform::isWholePdf(pdf));
  // Every cut short of its last line end.
  const size_t last = pdf.rfind("%%EOF") + 5;
  for (size_t size = 0; size < last; ++size)
    if (platform::isWholePdf(std::string_view(pdf).substr(0, size))) ADD_FAILURE() << "cut at " << size;
  // A piece of any size missing anywhere up to the trailer.
  const size_t trailer = pdf.rfind("trailer");
  for (size_t piece : {1u, 16u, 4096u})
    for (size_t at = 0; at < trailer; at += at + 100 < trailer ? 97 : 1) {
      std::string holed = pdf;
      holed.erase(at, piece);
      if (platform::isWholePdf(holed)) ADD_FAILURE() << piece << " bytes missing at " << at;
    }
  // A change each look at the objects catches alone, the table where its end
  // says: an object's entry giving another offset, an object numbered other
  // than its entry, the trailer counting other objects.
  const size_t table = std::stoul(pdf.substr(pdf.rfind("startxref") + 9));
  ASSERT_EQ(pdf.compare(table, 4, "xref"), 0);
  const size_t entries = pdf.find('\n', pdf.find('\n', table) + 1) + 1;  // past "xref" and "0 <count>"
  const size_t entry = entries + 2 * 20;                                   // object 2's
  const size_t offset = std::stoul(pdf.substr(entry, 10));
  ASSERT_EQ(pdf.compare(offset, 7, "2 0 obj"), 0);
  const std::string moved = std::to_string(offset + 1);
  const size_t size = pdf.find("/Size", table) + 5;
  const int objects = std::stoi(pdf.substr(size));
  const struct {
    const char* what;
    size_t at;
    std::string was, is;
  } changes[] = {
      {"an offset", entry, pdf.substr(entry, 10), std::string(10 - moved.size(), '0') + moved},
      {"a number", offset, "2", "7"},
      {"the count", size, " " + std::to_string(objects), " " + std::to_string(objects + 1)},
  };
  for (const auto& c : changes) {
    std::string changed = pdf;
    ASSERT_EQ(changed.compare(c.at, c.was.size(), c.was), 0) << c.what;
    changed.replace(c.at, c.was.size(), c.is);
    EXPECT_FALSE(platform::isWholePdf(changed)) << c.what;
  }
}

// A small PDF of two objects, laid out by hand, its table pointing at each:
// whole as it is; not whole where one look alone finds it wrong: the
// table's entry giving object 2 another generation than the object has, or
// pointing into a longer number ("2 0 obj" inside "12 0 obj"), every other
// look at it finding what it seeks.
TEST(WholePdf, EachLookAtAnObjectDecidesAlone) {
  auto pdf = [](const std::string& before2, int generation) {
    std::string text = "%PDF-1.4\n";
    const size_t one = text.size();
    text += "1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    text += before2;
    const size_t two = text.size();
    text += "2 0 obj\n<< >>\nendobj\n";
    const size_t table = text.size();
    char entries[128];
    std::snprintf(entries, sizeof entries, "0000000000 65535 f \n%010zu 00000 n \n%010zu %05d n \n", one, two,
                  generation);
    text += "xref\n0 3\n" + std::string(entries) + "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    return text;
  };
  EXPECT_TRUE(platform::isWholePdf(pdf("", 0)));
  EXPECT_TRUE(platform::isWholePdf(pdf(" ", 0))) << "a blank before the object";
  EXPECT_FALSE(platform::isWholePdf(pdf("", 1))) << "the entry's generation not the object's";
  EXPECT_FALSE(platform::isWholePdf(pdf("1", 0))) << "\"2 0 obj\" found inside \"12 0 obj\"";
}

// The engine's writes fail unseen (it still reports success): its output
// cut short, by a full disk among others, is never put at the name chosen.
// The file that was there stays as it was, a new name gets no file, and
// the user is told why.
TEST_F(PrintToFile, APrintoutCutShortIsNeverPutAtTheName) {
  platform::qt::QtPrinting printing;
  printing.toPdfFile(QString::fromStdString(name));
  platform::Services pdf;
  pdf.printing = &printing;
  platform::install(pdf);
  const std::string earlier(9347, 'e');
  // A write past the limit fails (EFBIG), as one on a full disk does.
  const auto cutAt = [](rlim_t bytes) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  ::signal(SIGXFSZ, SIG_IGN);
  const struct {
    bool existing;
    int pages;  // the engine's writes fail while the first is made
    int disk;   // what the look for room on the temporary folder's disk finds
    const char* told;
  } cases[] = {
      {true, 1, ENOSPC, "because the temporary folder's disk is full: the printout, made first in"},
      {false, 1, ENOSPC, "because the temporary folder's disk is full"},
      {true, 1, 0, "because the printout came out incomplete"},
      {true, 3, ENOSPC, "because the temporary folder's disk is full"},
      {false, 3, 0, "because the printout came out incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.existing ? "over a file" : "a new name") + ", " + std::to_string(c.pages) +
                 " pages" + (c.disk ? ", disk full" : ""));
    fs::remove(name);
    if (c.existing) own.write("print.pdf", earlier);
    platform::testing::printFilesDiskAnswers(c.disk);
    platform.dialogs.messages.clear();
    const print::JobResult result = print::printjob(platform::Orientation::Portrait, [&](platform::PrintJob& job) {
      platform::Graphics& g = job.page();
      g.setFont("Courier");
      for (int page = 0; page < c.pages; ++page) {
        if (page > 0) job.newPage();
        for (int line = 0; line < 60; ++line)
          g.drawText("A LINE OF THE PRINTOUT " + std::to_string(line), 5, 12.0 * line);
        if (page == 0) {
          EXPECT_TRUE(cutAt(2000));
        }
      }
    });
    EXPECT_TRUE(cutAt(RLIM_INFINITY));
    platform::testing::printFilesDiskAnswers(0);
    EXPECT_EQ(result, print::JobResult::Failed);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].rfind("Error: Nothing was printed to the file \"" + name + "\" " + c.told, 0),
              0u)
        << platform.dialogs.messages[0];
    if (c.existing) {
      EXPECT_EQ(fakes::TempDir::read(name), earlier);
    } else {
      EXPECT_FALSE(fs::exists(name));
    }
    EXPECT_TRUE(spoolEmpty());
  }
  ::signal(SIGXFSZ, SIG_DFL);
}

// The user is told why, in words, when the finished printout cannot take
// its name: a link came there while the pages were made.
TEST_F(PrintToFile, ARefusedNameIsToldToTheUser) {
  VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
  platform::qt::QtPrinting printing;
  printing.toPdfFile(QString::fromStdString(name));
  platform::Services pdf;
  pdf.printing = &printing;
  platform::install(pdf);
  const print::JobResult result = print::printjob(platform::Orientation::Portrait, [&](platform::PrintJob& job) {
    job.page().drawText("PAGE", 5, 50);
    plantLink(notes, kNobody);
  });
  EXPECT_EQ(result, print::JobResult::Failed);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("Nothing was printed to the file \"" + name + "\" because"),
            std::string::npos)
      << platform.dialogs.messages[0];
  EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
}

// The desktop's print dialog, its file named by the user: a name the
// program refuses is told while the dialog stays open, before the dialog
// opens the name (which would make a file where a dangling link leads) or
// asks whether to write over what is there.
TEST_F(PrintToFile, ThePrintDialogAsksAboutARefusedNameFirst) {
  VAZO_NEEDS_ANOTHER_USER("another user's links are made with lchown");
  const struct {
    Comes stands;
    bool refused;
  } cases[] = {
      {Comes::OwnDanglingLink, true},
      {Comes::OwnLinkToTheirFile, true},
      {Comes::OthersLinkToNotes, true},
      {Comes::Nothing, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.stands));
    fs::remove(name);
    come(c.stands);
    platform.dialogs.messages.clear();
    bool stayedOpen = false, asked = false, found = false;
    // Qt's own question, should it come, is answered No and noted.
    QTimer questions;
    QObject::connect(&questions, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          asked = true;
          box->reject();
        }
    });
    questions.start(20);
    // The user, once the print dialog shows (Qt Print Support is the print
    // module's alone: the dialog is known by its class name).
    QTimer user;
    int looks = 0;
    QObject::connect(&user, &QTimer::timeout, [&] {
      QDialog* dialog = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->inherits("QPrintDialog")) dialog = d;
      if (!dialog && ++looks > 500) {
        // Never found: whatever shows is closed, so that the test ends.
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
      }
      if (!dialog) return;
      user.stop();
      found = true;
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (!printers || !file || !buttons) return dialog->reject();
      printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
      file->setText(QString::fromStdString(name));
      buttons->button(QDialogButtonBox::Ok)->click();
      stayedOpen = dialog->isVisible();
      if (stayedOpen) dialog->reject();
    });
    user.start(20);
    QtPrintJob job;
    const bool printing = job.printDialog();
    questions.stop();
    user.stop();
    ASSERT_TRUE(found);
    EXPECT_FALSE(asked) << "Qt asked about the name itself";
    EXPECT_EQ(stayedOpen, c.refused);
    EXPECT_EQ(printing, !c.refused);
    const std::vector<std::string>& told = platform.dialogs.messages;
    EXPECT_EQ(told.size(), c.refused ? 1u : 0u);
    if (c.refused && !told.empty()) {
      EXPECT_NE(told[0].find("Nothing was printed"), std::string::npos) << told[0];
    }
    if (!c.refused) {
      EXPECT_EQ(job.destination(), name);
    }
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
    EXPECT_EQ(fakes::TempDir::read(their), "their file");
    EXPECT_FALSE(!c.refused && fs::exists(name)) << "nothing is made at the name before the job";
  }
}

// What an earlier print to the name, stopped before its file took the name,
// left hidden beside it is put in sight by the next print's write, and the
// job hands it on to be told, whether that write goes through or fails.
TEST_F(PrintToFile, TheJobHandsOnWhatAStoppedPrintLeftInSight) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the write fails" : "printed");
    for (const auto& entry : fs::directory_iterator(own.path())) fs::remove(entry.path());
    ASSERT_TRUE(fakes::writeStoppedWhole(name, "an earlier printout", theirs.file("counted")));
    QtPrintJob job(QString::fromStdString(name));
    ASSERT_TRUE(job.pageSetup());
    ASSERT_TRUE(job.printDialog());
    job.begin().drawText("PRINTED", 5, 50);
    if (fails) platform::testing::failSafeWritesAt(platform::testing::FailAt::Write);
    if (fails) {
      EXPECT_THROW(job.end(), platform::PrintFileNotWritten);
    } else {
      job.end();
    }
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    ASSERT_TRUE(job.written().has_value());
    const std::vector<std::string> inSight = job.written()->stoppedWriteInSight;
    ASSERT_EQ(inSight.size(), 1u);
    EXPECT_NE(inSight[0].find("print (other version "), std::string::npos) << inSight[0];
    EXPECT_EQ(fakes::TempDir::read(inSight[0]), "an earlier printout");
    EXPECT_EQ(isPdf(name), !fails);
  }
}

}  // namespace
