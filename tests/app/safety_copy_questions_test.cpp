// The questions about a safety copy in the real message boxes: what Return
// (the default button) and Escape answer, as the offer documents them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/unfinished_saves.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_lock.h"
#include "platform/qt/qt_platform.h"
#include "platform/safety_copy.h"

using namespace CXM;
namespace fs = std::filesystem;

namespace {

// Everything but the dialogs stays fake, so real boxes appear while files and state remain under
// the test's control.
class SafetyCopyQuestions : public fixtures::UnfinishedSaveTest {
 protected:
  void SetUp() override {
    UnfinishedSaveTest::SetUp();
    // Must follow the base set-up, whose fake dialogs it replaces. The cast names the interface to
    // be installed.
    platform::install(static_cast<platform::Dialogs*>(&real));
  }
  void TearDown() override {
    // The fakes go back before the base cleans up, as the real dialogs are a member and end with
    // the fixture.
    platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
    UnfinishedSaveTest::TearDown();
  }

  // Opens the document, pressing `keys` in turn in each box that comes up;
  // `asked` gets each box's text.
  bool openpressing(const std::string& file, std::deque<int> keys, std::vector<std::string>& asked) {
    // Opening the document blocks inside the box's own event loop. The timer also fires in that
    // loop, and so can press a key while the call has not yet returned.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Waits for the next tick until a box is really shown. The caller must give a key for each
      // box expected, since a box without one would stay open.
      if (!box || !box->isVisible() || keys.empty()) return;
      asked.push_back(box->text().toStdString());
      QKeyEvent press(QEvent::KeyPress, keys.front(), Qt::NoModifier);
      // Taken off before it is sent, so that a tick during the handling of the key cannot press it
      // again.
      keys.pop_front();
      QApplication::sendEvent(box, &press);
    });
    timer.start();
    docflag = 0;
    return book().opendocument(file).done();
  }

  platform::qt::QtDialogs real;
};

TEST_F(SafetyCopyQuestions, ReturnAndEscapeGiveTheDocumentedAnswers) {
  // Elsewhere: a copy of the document as the save found it, made outside
  // the program, is opened.
  enum Doc { AsLeft, Elsewhere };
  // asked is the number of boxes, putback tells whether the file gets the copy's contents, and
  // copystays whether the copy is still there afterwards.
  const struct {
    const char* what;
    Doc doc;
    std::deque<int> keys;
    size_t asked;
    bool opened;
    bool putback;
    bool copystays;
  } cases[] = {
      {"as the save left it, Return: Yes puts the copy back", AsLeft, {Qt::Key_Return}, 1, true, true, false},
      {"as the save left it, Escape: Cancel opens nothing", AsLeft, {Qt::Key_Escape}, 1, false, false, true},
      {"not its file, Return: Open Document, and keep the copy", Elsewhere, {Qt::Key_Return}, 1, true, false, true},
      {"not its file, Escape: Open Document, and keep the copy", Elsewhere, {Qt::Key_Escape}, 1, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy left by the previous case would bring up a question of its own.
    fs::remove_all(platform::safetyCopyFolder());
    dir.write("Books.cx10", before);
    const std::string copy = fixtures::leavecopy(path, after);
    ASSERT_FALSE(copy.empty());
    const std::string opened = c.doc == Elsewhere ? dir.write("Books backup.cx10", before) : path;
    // Read before the opening, as the bytes expected when nothing is put back.
    const std::string ondisk = fakes::TempDir::read(opened);
    std::vector<std::string> asked;
    EXPECT_EQ(openpressing(opened, c.keys, asked), c.opened);
    ASSERT_EQ(asked.size(), c.asked);
    EXPECT_NE(asked[0].find(c.doc == Elsewhere ? "is not the file that save was writing"
                                               : "did not finish writing over the document"),
              std::string::npos)
        << asked[0];
    // Only Yes for the document's own file changes it on disk. In the other cases the opened file
    // keeps its bytes.
    EXPECT_TRUE(fakes::TempDir::read(opened) == (c.putback ? after : ondisk));
    if (c.opened) {
      EXPECT_EQ(thedocfolderitem, opened);
    }
    EXPECT_EQ(fs::exists(copy), c.copystays);
    // Gives up the lock that the opening may have taken, so the next case can open the same path.
    platform::documentLock().release();
  }
}

}  // namespace
