// The desktop's own message boxes: what Escape, the box's close button and
// a session's end (which closes every box it finds open) answer, against
// Return, for each kind of question; and the question about a document's
// file changed on disk, answered by Escape, writes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "app/session_end.h"
#include "ledger/book_state.h"
#include "platform/qt/qt_platform.h"
#include "support/ledger_fixture.h"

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

}  // namespace
