// One copy per user: a later start hands its document to the running copy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QStringList>
#include <atomic>
#include <thread>

#include "app/single_instance.h"
#include "support/temp_dir.h"

namespace {

// Runs a later start's hand-over on its own thread while this one serves.
bool handoverwhileserving(const QString& name, const QString& path) {
  std::atomic<int> result{-1};
  std::thread later([&] { result = app::SingleInstance::handover(name, path, 3000) ? 1 : 0; });
  QElapsedTimer t;
  t.start();
  while (result < 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  later.join();
  QCoreApplication::processEvents();  // the queued hand-over
  return result == 1;
}

TEST(SingleInstance, ALaterStartHandsItsDocumentToTheRunningCopy) {
  fakes::TempDir dir;
  const QString name = QString::fromStdString(dir.file("test.socket"));
  // Nobody runs yet: the start is the first copy.
  EXPECT_FALSE(app::SingleInstance::handover(name, "/a/Books.cx10", 500));

  app::SingleInstance running(name);
  QStringList handed;
  ASSERT_TRUE(running.listen([&](const QString& path) { handed << path; }));
  EXPECT_TRUE(handoverwhileserving(name, "/home/a/Books 2021 é.cx10"));
  EXPECT_TRUE(handoverwhileserving(name, ""));  // started without a document
  EXPECT_EQ(handed, (QStringList{"/home/a/Books 2021 é.cx10", ""}));
}

TEST(SingleInstance, AServerLeftByACrashedCopyIsTakenOver) {
  fakes::TempDir dir;
  const QString name = QString::fromStdString(dir.file("stale.socket"));
  dir.write("stale.socket", "");  // what a killed copy leaves behind
  app::SingleInstance running(name);
  QStringList handed;
  ASSERT_TRUE(running.listen([&](const QString& path) { handed << path; }));
  EXPECT_TRUE(handoverwhileserving(name, "/x.cx10"));
  EXPECT_EQ(handed, QStringList{"/x.cx10"});
}

}  // namespace
