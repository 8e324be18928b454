// The single-instance socket without an event loop: copies that start
// together, a later start's line as the running copy reads it, and the
// socket file when a copy ends.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/instance_socket.h"
#include "support/dead_socket.h"
#include "support/source_text.h"
#include "support/temp_dir.h"

namespace {

using platform::HandOverConnection;
using platform::InstanceServer;
using Listen = InstanceServer::Listen;
using State = HandOverConnection::State;

// A socket's path in a folder made under `dir` whose path is long enough
// that the whole is far longer than a socket address; paths made with
// different ends share all but their last characters.
std::string farpath(const fakes::TempDir& dir, std::string_view end) {
  const std::filesystem::path folder = dir.path() / std::string(120, 'r') / "Laufzeit é";
  std::filesystem::create_directories(folder);
  return (folder / ("vazoduzaz-ave" + std::string(end) + ".socket")).string();
}

TEST(InstanceServer, CopiesStartingTogetherEndWithOneListening) {
  for (const int place : {0, 1, 2}) {
    const bool stale = place == 1, far = place == 2;
    SCOPED_TRACE(stale ? "over a stale socket" : far ? "at a path too long for an address" : "with nothing there");
    fakes::TempDir dir(fakes::socketfolder());
    const std::string path = far ? farpath(dir, "") : dir.file("race.socket");
    if (stale) {
      ASSERT_TRUE(fakes::leavedeadsocket(path));
    }
    constexpr int kCopies = 8;
    std::vector<InstanceServer> copies(kCopies);
    std::vector<Listen> results(kCopies, Listen::Failed);
    std::latch ready(kCopies);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
      threads.emplace_back([&, i] {
        ready.arrive_and_wait();
        results[size_t(i)] = copies[size_t(i)].listen(path);
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), Listen::Listening), 1);
    EXPECT_EQ(std::count(results.begin(), results.end(), Listen::CopyRuns), kCopies - 1);
  }
}

TEST(InstanceServer, TakesItsSocketFileAwayButNotOneThatReplacedIt) {
  fakes::TempDir dir(fakes::socketfolder());
  const std::string path = dir.file("own.socket");
  {
    InstanceServer ended;
    ASSERT_EQ(ended.listen(path), Listen::Listening);
  }
  EXPECT_FALSE(std::filesystem::exists(path));

  // The runtime folder was cleaned under a running copy, and a later copy
  // made a socket of its own: the first one's end leaves it alone.
  auto first = std::make_unique<InstanceServer>();
  ASSERT_EQ(first->listen(path), Listen::Listening);
  std::filesystem::remove(path);
  InstanceServer second;
  ASSERT_EQ(second.listen(path), Listen::Listening);
  first.reset();
  EXPECT_TRUE(std::filesystem::exists(path));
  InstanceServer third;
  EXPECT_EQ(third.listen(path), Listen::CopyRuns);
}

// A folder at the socket's name is left as it is, and named in the words
// the start tells.
TEST(InstanceServer, NamesAFolderAtItsSocketsName) {
  fakes::TempDir dir(fakes::socketfolder());
  const std::string path = dir.file("taken.socket");
  std::filesystem::create_directories(path + "/inside");
  InstanceServer server;
  EXPECT_EQ(server.listen(path), Listen::Failed);
  EXPECT_NE(server.whyNot().find("a folder, \"" + path + "\""), std::string::npos) << server.whyNot();
  EXPECT_TRUE(std::filesystem::exists(path + "/inside")) << "left as it is";
}

// A link planted at the lock file's name is never followed: neither the
// file it leads to nor a missing one at its end is made or locked, and the
// start says why.  Another name of a file elsewhere is no lock file either.
TEST(InstanceServer, TakesNoLinkAtItsLockFilesName) {
  fakes::TempDir dir(fakes::socketfolder());
  const std::string target = dir.file("elsewhere");
  for (const int plant : {0, 1, 2}) {
    const bool dangling = plant == 1, hard = plant == 2;
    SCOPED_TRACE(hard ? "a hard link" : dangling ? "a link to nothing" : "a link to a file");
    const std::string path = dir.file("linked-" + std::to_string(plant) + ".socket");
    std::filesystem::remove(target);
    if (!dangling) std::ofstream(target) << "kept";
    if (hard) std::filesystem::create_hard_link(target, path + ".lock");
    else std::filesystem::create_symlink(target, path + ".lock");
    InstanceServer server;
    EXPECT_EQ(server.listen(path), Listen::Failed);
    EXPECT_NE(server.whyNot().find(path + ".lock"), std::string::npos) << server.whyNot();
    EXPECT_FALSE(std::filesystem::exists(path)) << "no socket made without the lock";
    if (dangling) EXPECT_FALSE(std::filesystem::exists(target)) << "nothing made at the link's end";
    else EXPECT_EQ(support::readfile(target), "kept");
  }
  // The lock file a copy left is taken again.
  const std::string path = dir.file("again.socket");
  { InstanceServer first; ASSERT_EQ(first.listen(path), Listen::Listening); }
  ASSERT_TRUE(std::filesystem::is_regular_file(path + ".lock"));
  InstanceServer second;
  EXPECT_EQ(second.listen(path), Listen::Listening) << second.whyNot();
}

TEST(InstanceServer, PathsTooLongForAnAddressEachHaveTheirOwn) {
  fakes::TempDir dir;
  const std::string one = farpath(dir, "-1"), other = farpath(dir, "-2");
  auto first = std::make_unique<InstanceServer>();
  ASSERT_EQ(first->listen(one), Listen::Listening);
  EXPECT_EQ(InstanceServer().listen(one), Listen::CopyRuns);
  // The other path ends otherwise: nobody listens there yet.
  EXPECT_EQ(platform::handOver(other, "/a/Books.cx10", 200), platform::HandOver::NoCopy);
  InstanceServer second;
  EXPECT_EQ(second.listen(other), Listen::Listening);
  EXPECT_EQ(platform::handOver(other, "/a/Books.cx10", 200), platform::HandOver::NoAnswer);
  // No file stands for the address: the name is free once its copy ends.
  first.reset();
  EXPECT_EQ(platform::handOver(one, "/a/Books.cx10", 200), platform::HandOver::NoCopy);
  EXPECT_EQ(InstanceServer().listen(one), Listen::Listening);
}

TEST(HandOver, TellsNoCopyFromACopyThatDoesNotAnswer) {
  fakes::TempDir dir(fakes::socketfolder());
  const std::string path = dir.file("busy.socket");
  EXPECT_EQ(platform::handOver(path, "/a/Books.cx10", 200), platform::HandOver::NoCopy);
  ASSERT_TRUE(fakes::leavedeadsocket(path));
  EXPECT_EQ(platform::handOver(path, "/a/Books.cx10", 200), platform::HandOver::NoCopy);
  // Listening, but never reading what arrives: too busy to answer.
  InstanceServer busy;
  ASSERT_EQ(busy.listen(path), Listen::Listening);
  EXPECT_EQ(platform::handOver(path, "/a/Books.cx10", 200), platform::HandOver::NoAnswer);
}

TEST(HandOverConnection, ReadsALaterStartsLineAsItArrives) {
  const std::string tooLong(HandOverConnection::kMaxLine + 1, 'x');
  const struct {
    const char* name;
    std::vector<std::string> pieces;  // sent one by one, each read at once
    bool senderCloses;
    State state;
    std::string path;
  } cases[] = {
      {"whole", {std::string("/home/a/Books 2021.cx10\0", 24)}, false, State::Received,
       "/home/a/Books 2021.cx10"},
      {"in pieces", {"/home/a/", "Bo", std::string("oks.cx10\0", 9)}, false, State::Received,
       "/home/a/Books.cx10"},
      {"no document", {std::string(1, '\0')}, false, State::Received, ""},
      {"a line break is part of a path", {std::string("/a\nb.cx10\0", 10)}, false, State::Received,
       "/a\nb.cx10"},
      {"sender gone before the end", {"/home/a/Bo"}, true, State::Dropped, ""},
      {"more than a path can be", {tooLong}, false, State::Dropped, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    HandOverConnection connection(fds[0]);
    EXPECT_EQ(connection.read(), State::Reading);  // nothing yet
    State state = State::Reading;
    for (const std::string& piece : c.pieces) {
      ASSERT_EQ(::send(fds[1], piece.data(), piece.size(), 0), ssize_t(piece.size()));
      state = connection.read();
    }
    if (c.senderCloses) {
      ::shutdown(fds[1], SHUT_WR);
      state = connection.read();
    }
    EXPECT_EQ(state, c.state);
    char answer[8] = {};
    const ssize_t n = ::recv(fds[1], answer, sizeof answer, MSG_DONTWAIT);
    if (c.state == State::Received) {
      EXPECT_EQ(connection.path(), c.path);
      EXPECT_EQ(std::string(answer, size_t(std::max<ssize_t>(n, 0))), "ok\n");
    } else {
      EXPECT_LE(n, 0) << "no answer to a line not taken";
    }
    ::close(fds[1]);
  }
}

}  // namespace
