// One copy per user: a later start hands its document to the running copy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>

#include "app/single_instance.h"
#include "support/dead_socket.h"
#include "support/temp_dir.h"

namespace {

using Listen = platform::InstanceServer::Listen;

// Runs a later start on its own thread while this one serves; its result.
bool whileserving(const std::function<bool()>& laterstart) {
  // -1 means that the later start has not finished; 0 and 1 are its answer. It is atomic because
  // two threads use it.
  std::atomic<int> result{-1};
  // A later start waits for the running copy's reply. On a single thread nobody would be there to
  // give it, so this thread handles events meanwhile.
  std::thread later([&] { result = laterstart() ? 1 : 0; });
  QElapsedTimer t;
  // The limit of 8 seconds is longer than the 3 seconds a hand-over may take, so a failed one
  // normally ends by itself first.
  t.start();
  while (result < 0 && t.elapsed() < 8000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  later.join();
  QCoreApplication::processEvents();  // the queued hand-over
  // An answer still at -1 when the loop gave up was set by the thread before the join returned.
  return result == 1;
}

bool handoverwhileserving(const QString& name, const QString& path) {
  return whileserving([&] { return app::SingleInstance::handover(name, path, 3000); });
}

TEST(SingleInstance, ALaterStartHandsItsDocumentToTheRunningCopy) {
  fakes::TempDir dir(fakes::socketfolder());
  const QString name = QString::fromStdString(dir.file("test.socket"));
  // Nobody runs yet: the start is the first copy.
  EXPECT_FALSE(app::SingleInstance::handover(name, "/a/Books.cx10", 500));

  app::SingleInstance running(name);
  QStringList handed;
  ASSERT_EQ(running.listen([&](const QString& path) { handed << path; }), Listen::Listening);
  // The blank and the accented letter must arrive unchanged.
  EXPECT_TRUE(handoverwhileserving(name, "/home/a/Books 2021 é.cx10"));
  EXPECT_TRUE(handoverwhileserving(name, ""));  // started without a document
  EXPECT_EQ(handed, (QStringList{"/home/a/Books 2021 é.cx10", ""}));
}

TEST(SingleInstance, AStartHandsOverWhenACopyRunsAndElseListens) {
  fakes::TempDir dir(fakes::socketfolder());
  const QString name = QString::fromStdString(dir.file("start.socket"));
  QStringList handed;
  app::SingleInstance first(name);
  EXPECT_EQ(first.handoverorlisten("/a/First.cx10", [&](const QString& path) { handed << path; }),
            app::SingleInstance::Start::Listening);
  // The second object is made on the later thread, as a separate start would make it, with the
  // same name as the first.
  EXPECT_TRUE(whileserving([&] {
    app::SingleInstance later(name);
    // The empty callback is enough, because a start that hands over does not listen.
    return later.handoverorlisten("/a/Second.cx10", {}) == app::SingleInstance::Start::HandedOver;
  }));
  // Only the second path arrives: the first copy keeps its own document to itself.
  EXPECT_EQ(handed, QStringList{"/a/Second.cx10"});
}

TEST(SingleInstance, WhatACrashedCopyLeftIsTakenOver) {
  // Both kinds of leftover occupy the path that the new copy needs for its socket.
  for (const bool socket : {true, false}) {
    SCOPED_TRACE(socket ? "a socket nobody listens on" : "a plain file");
    fakes::TempDir dir(fakes::socketfolder());
    const std::string stale = dir.file("stale.socket");
    if (socket) {
      ASSERT_TRUE(fakes::leavedeadsocket(stale));
    } else {
      dir.write("stale.socket", "");
    }
    const QString name = QString::fromStdString(stale);
    // Something exists at the path but nobody answers there, so this counts as no running copy.
    EXPECT_FALSE(app::SingleInstance::handover(name, "/x.cx10", 500));
    app::SingleInstance running(name);
    QStringList handed;
    // Listening has to succeed in spite of the leftover, and the hand-over below proves that the
    // socket really works.
    ASSERT_EQ(running.listen([&](const QString& path) { handed << path; }), Listen::Listening);
    EXPECT_TRUE(handoverwhileserving(name, "/x.cx10"));
    EXPECT_EQ(handed, QStringList{"/x.cx10"});
  }
}

}  // namespace
