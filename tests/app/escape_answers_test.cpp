// The desktop's own message boxes: what Escape, the box's close button and
// a session's end (which closes every box it finds open) answer, against
// Return, for each kind of question; and the question about a document's
// file changed on disk, answered by Escape, writes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "app/session_end.h"
#include "ledger/book_state.h"
#include "platform/qt/qt_platform.h"
#include "support/ledger_fixture.h"
#include "support/other_users.h"

namespace {

enum class Way { Escape, CloseButton, SessionEnd, Return };

// Runs `ask` while closing the first box it shows in the way given.
template <typename Ask>
auto closedby(Way way, Ask ask) {
  app::SessionEnd ending(nullptr, [](std::string_view) {});
  QTimer timer;
  timer.setInterval(10);
  bool done = false;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || done) return;
    done = true;
    switch (way) {
      case Way::Escape:
      case Way::Return: {
        QKeyEvent press(QEvent::KeyPress, way == Way::Escape ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        break;
      }
      case Way::CloseButton: box->close(); break;
      case Way::SessionEnd: ending.request(); break;
    }
  });
  timer.start();
  return ask();
}

TEST(EscapeAnswers, EachWayOfClosingABoxGivesItsAnswerThatWritesNothing) {
  platform::qt::QtDialogs real;
  using Answer = platform::Dialogs::Answer;
  const auto three = [&] { return real.threeButtons("Three ways?", "Keep Both", "Save As...", "Not Now"); };
  const auto two = [&] { return real.threeButtons("Two ways?", "Go On", "Stop", ""); };
  const auto firstsafe = [&] { return real.threeButtonsFirstSafe("Leave?", "Keep Open", "Keep Both", "Save As..."); };
  const auto yesno = [&] { return real.yesNoCancel("Save the note?"); };
  const auto four = [&] { return real.fourButtons("Four ways?", "Save Copy As...", "Put Back", "Discard", "Later", 3); };
  const struct {
    Way way;
    int three, two, firstsafe, four;
    Answer yesno;
  } cases[] = {
      {Way::Escape, 2, 0, 0, 3, Answer::Cancel},
      {Way::CloseButton, 2, 0, 0, 3, Answer::Cancel},
      {Way::SessionEnd, 2, 0, 0, 3, Answer::Cancel},
      {Way::Return, 0, 0, 0, 0, Answer::Yes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.way));
    EXPECT_EQ(closedby(c.way, three), c.three);
    EXPECT_EQ(closedby(c.way, two), c.two);
    EXPECT_EQ(closedby(c.way, firstsafe), c.firstsafe);
    EXPECT_EQ(closedby(c.way, four), c.four);
    EXPECT_EQ(closedby(c.way, yesno), c.yesno);
  }
}

class EscapeAtASave : public fixtures::LedgerTest {};

// A save meets another program's version of the document: Escape in the
// desktop's box writes nothing over it and keeps nothing beside it, and the
// change stays in memory, unsaved.
TEST_F(EscapeAtASave, TheChangedFileQuestionWritesNothing) {
  CXM::mydf.setcompname("Opened");
  const std::string path = dir.write("Books.cx10", CXM::mydf.StringValue());
  CXM::docflag = 0;
  ASSERT_EQ(CXM::book().opendocument(path), CXM::Result::Done);
  CXM::mydf.setcompname("Mine");
  vz::BigDataFork theirs = CXM::mydf;
  theirs.setcompname("Theirs");
  const std::string other = theirs.StringValue();
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_EQ(::pwrite(fd, other.data(), other.size(), 0), ssize_t(other.size()));
  ::close(fd);

  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  const CXM::Result saved = closedby(Way::Escape, [] { return CXM::saveeverything(); });
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
  EXPECT_EQ(saved, CXM::Result::Failed);
  EXPECT_EQ(fakes::TempDir::read(path), other);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no other version kept beside it";
  EXPECT_TRUE(CXM::doc::savefailedflag) << "the change stays, unsaved";
  (void)CXM::book().dropunsavedchanges(CXM::Book::Kept::InBackup);
  (void)CXM::book().closedocument();
}

// Another user's hard link, planted in a shared folder: a second name for
// the document's file, or his own file linked in at the document's name.
// The next save asks about the file, and each answer (Return, Escape, a
// click on Save As... and its file dialog) ends the question: every box it
// leads to closes, and none is left standing or shown again and again.
TEST_F(EscapeAtASave, EachAnswerAfterAnotherUsersHardLinkClosesEveryBox) {
  VAZO_NEEDS_ANOTHER_USER("another user's hard link is made with chown");
  enum class Link { SecondName, AtTheName };
  enum class Answer { Return, Escape, ClickSaveAs };
  platform::qt::QtDialogs real;
  for (const Link link : {Link::SecondName, Link::AtTheName})
    for (const Answer answer : {Answer::Return, Answer::Escape, Answer::ClickSaveAs}) {
      SCOPED_TRACE(std::string(link == Link::SecondName ? "a second name" : "his file at the name") + ", answered by " +
                   (answer == Answer::Return ? "Return" : answer == Answer::Escape ? "Escape" : "a click on Save As..."));
      fakes::TempDir folder;
      ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
      CXM::mydf.setcompname("Opened");
      const std::string path = folder.write("Books.cx10", CXM::mydf.StringValue());
      CXM::docflag = 0;
      ASSERT_EQ(CXM::book().opendocument(path), CXM::Result::Done);
      CXM::mydf.setcompname("Mine");
      const std::string his = folder.file("his.cx10");
      if (link == Link::SecondName) {
        ASSERT_EQ(::link(path.c_str(), his.c_str()), 0);
      } else {
        vz::BigDataFork theirs = CXM::mydf;
        theirs.setcompname("Theirs");
        folder.write("his.cx10", theirs.StringValue());
        ASSERT_EQ(::chown(his.c_str(), fakes::kNobody, fakes::kNobody), 0);
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::link(his.c_str(), path.c_str()), 0);
      }
      platform.files.answers = {folder.file("Mine.cx10")};

      int boxes = 0;
      QString first;
      QTimer timer;
      timer.setInterval(10);
      QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (++boxes == 1) first = box->text();
        if (boxes == 1 && answer == Answer::ClickSaveAs) {
          for (QAbstractButton* b : box->buttons())
            if (b->text() == "Save As...") b->click();
          return;
        }
        const bool escape = boxes > 8 || (boxes == 1 && answer == Answer::Escape);
        QKeyEvent press(QEvent::KeyPress, escape ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
      });
      timer.start();
      platform::install(static_cast<platform::Dialogs*>(&real));
      (void)CXM::saveeverything();
      platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
      timer.stop();
      EXPECT_TRUE(first.contains("has changed on disk since")) << first.toStdString();
      EXPECT_LE(boxes, 3) << "the question's boxes end";
      for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog*>(w)) << "a box left standing";
      (void)CXM::book().dropunsavedchanges(CXM::Book::Kept::InBackup);
      (void)CXM::book().closedocument();
    }
}

}  // namespace
