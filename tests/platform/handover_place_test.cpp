// Where this user's copies of the program meet: a socket in a folder no one
// else may enter (the runtime folder where it is the user's alone, else a
// folder of the program's data folder), named through its folder held open
// where its path is too long for an address; never a name another user can
// see or take first.  Where no such folder can be had, the start is told
// why.  A colleague who binds, fills or plants at every name he can reach
// neither slows the first start nor hides the running copy from a later one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/instance_socket.h"
#include "platform/xxhash_inline.h"
#include "support/colleague.h"
#include "support/other_users.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::HandOver;
using platform::HandOverConnection;
using platform::InstanceServer;
using Listen = InstanceServer::Listen;

// A folder with a short path of its own, whatever the length of TMPDIR's,
// so that a socket in it fits an address.
class ShortDir {
 public:
  ShortDir() {
    std::string at = "/tmp/vzho-XXXXXX";
    if (::mkdtemp(at.data())) path_ = at;
  }
  ~ShortDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A later start handing `document` over to the copy `running` serves
// meanwhile; what it was told.
HandOver handedOverTo(InstanceServer& running, const std::string& path, const std::string& document) {
  std::atomic<int> result{-1};
  std::thread later([&] { result = int(platform::handOver(path, document, 3000)); });
  std::unique_ptr<HandOverConnection> connection;
  while (result < 0) {
    if (!connection) connection = running.accept();
    if (connection && connection->read() != HandOverConnection::State::Reading) connection.reset();
    std::this_thread::yield();
  }
  later.join();
  return HandOver(result.load());
}

// Each runtime folder a desktop may give, or none: the socket lies where
// no one else may enter, and a first start listens there while a later
// one finds it.  Where even the data folder's is not the user's alone, no
// place is given, and the words say which folder.
TEST(HandOverPlace, IsAFolderNoOneElseMayEnter) {
  ShortDir shortDir;
  ASSERT_FALSE(shortDir.path().empty());
  fakes::TempDir dir;
  const std::string data = dir.file("data/vazoduzaz-ave");
  const std::string farRuntime = dir.file(std::string(120, 'r'));
  fs::create_directories(farRuntime);
  enum class Runtime { Private, Far, Unset, OpenToOthers, OthersFolder, DataOthers };
  const struct {
    const char* what;
    Runtime runtime;
    bool inRuntime;  // the socket lies in the runtime folder (else in the data folder's, or nowhere)
  } cases[] = {
      {"the runtime folder, private", Runtime::Private, true},
      {"a runtime folder too far for an address", Runtime::Far, true},
      {"no runtime folder", Runtime::Unset, false},
      {"a runtime folder others may enter", Runtime::OpenToOthers, false},
      {"another user's runtime folder", Runtime::OthersFolder, false},
      {"neither folder the user's alone", Runtime::DataOthers, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool others = c.runtime == Runtime::OthersFolder || c.runtime == Runtime::DataOthers;
    if (others && !fakes::othersCanBeMade()) continue;
    fs::remove_all(dir.file("data"));
    const std::string runtime = c.runtime == Runtime::Far ? farRuntime : shortDir.path();
    ::chmod(runtime.c_str(), c.runtime == Runtime::OpenToOthers ? 0755 : 0700);
    ::chown(runtime.c_str(), c.runtime == Runtime::OthersFolder ? fakes::kNobody : ::geteuid(), gid_t(-1));
    if (c.runtime == Runtime::DataOthers) {
      fs::create_directories(data + "/hand-over");
      ASSERT_EQ(::chown((data + "/hand-over").c_str(), fakes::kNobody, gid_t(-1)), 0);
    }
    const platform::HandOverPlace place =
        platform::handOverPlace(c.runtime == Runtime::Unset || c.runtime == Runtime::DataOthers ? "" : runtime, data);
    ::chown(runtime.c_str(), ::geteuid(), gid_t(-1));
    if (c.runtime == Runtime::DataOthers) {
      EXPECT_TRUE(place.path.empty()) << place.path;
      EXPECT_NE(place.why.find(data + "/hand-over"), std::string::npos) << place.why;
      continue;
    }
    ASSERT_FALSE(place.path.empty()) << place.why;
    const std::string folder = fs::path(place.path).parent_path().string();
    EXPECT_EQ(folder, c.inRuntime ? runtime : data + "/hand-over");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "no one else may enter it";
    InstanceServer running;
    ASSERT_EQ(running.listen(place.path), Listen::Listening);
    EXPECT_EQ(InstanceServer().listen(place.path), Listen::CopyRuns);
    EXPECT_EQ(handedOverTo(running, place.path, "/a/Books.cx10"), HandOver::Taken);
  }
  VAZO_NEEDS_ANOTHER_USER("another user's folders are made with chown");
}

// The abstract name earlier versions listened at where the runtime folder's
// path was too long for an address, which every user can see and bind.
std::string earlierAbstractName(const std::string& socketPath, uid_t uid) {
  const XXH128_hash_t digest = XXH3_128bits(socketPath.data(), socketPath.size());
  char name[108];
  std::snprintf(name, sizeof name, "@vazoduzaz-ave/%u/%016llx%016llx", unsigned(uid),
                static_cast<unsigned long long>(digest.high64), static_cast<unsigned long long>(digest.low64));
  return name;
}

// The office user's runtime folder lies too far for an address.  A
// colleague binds and fills every name he could reach (the abstract name
// earlier versions took there, a socket in the user's folders) before the
// user's first start: that start finds no copy at once and listens, and a
// later start hands its document over to it.
TEST(HandOverPlace, AColleagueTakesNoNameTheUsersCopiesMeetAt) {
  VAZO_NEEDS_ANOTHER_USER("the user and the colleague are taken on with setuid");
  fakes::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string runtime = dir.file(std::string(120, 'r'));
  const std::string data = dir.file("home/.local/share/vazoduzaz-ave");
  fs::create_directories(runtime);
  fs::create_directories(dir.file("home"));
  ASSERT_EQ(::chown(runtime.c_str(), fakes::kOwner, fakes::kOffice), 0);
  ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
  ASSERT_EQ(::chown(dir.file("home").c_str(), fakes::kOwner, fakes::kOffice), 0);
  fakes::Colleague colleague;
  ASSERT_TRUE(colleague.alive());
  const std::string abstract = earlierAbstractName(runtime + "/vazoduzaz-ave.socket", fakes::kOwner);
  ASSERT_EQ(colleague.order(fakes::Colleague::Order::Listen, abstract), 0);
  ASSERT_EQ(colleague.order(fakes::Colleague::Order::Fill, abstract), 0);
  const std::string said = fakes::asOfficeUser(fakes::kOwner, [&]() -> std::string {
    std::string result;
    for (const std::string& at : {runtime, std::string()}) {
      const platform::HandOverPlace place = platform::handOverPlace(at, data);
      if (place.path.empty()) return "no place: " + place.why;
      // He can neither bind there nor reach it.
      if (colleague.order(fakes::Colleague::Order::Listen, place.path) == 0) result += "he bound " + place.path + "; ";
      if (platform::handOver(place.path, "/a/First.cx10", 3000) != HandOver::NoCopy) result += "a copy was found; ";
      InstanceServer running;
      if (running.listen(place.path) != Listen::Listening) return result + "the first start does not listen";
      if (colleague.order(fakes::Colleague::Order::Fill, place.path) == 0) result += "he filled its queue; ";
      if (handedOverTo(running, place.path, "/a/Second.cx10") != HandOver::Taken) result += "not handed over; ";
    }
    return result.empty() ? "ok" : result;
  });
  EXPECT_EQ(said, "ok");
}

}  // namespace
