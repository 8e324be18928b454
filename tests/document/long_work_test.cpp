// Long file work without a desktop (the tests, the benchmarks, the
// converter): done where it is asked, and what waits for it right after.
#include "platform/long_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/safe_file.h"
#include "support/temp_dir.h"

namespace {

TEST(LongWork, WithoutADesktopItIsDoneWhereAskedAndWhatWaitsFollowsIt) {
  std::vector<std::string> happened;
  const std::thread::id caller = std::this_thread::get_id();
  platform::doLongWork("Saving...", -1, [&] {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_TRUE(platform::longWorkUnderWay());
    platform::afterLongWork([&] { happened.push_back("after"); });
    // Work within work is done at once.
    platform::doLongWork("Checking...", -1, [&] { happened.push_back("inner"); });
    happened.push_back("work");
  });
  EXPECT_FALSE(platform::longWorkUnderWay());
  EXPECT_EQ(happened, (std::vector<std::string>{"inner", "work", "after"}));
  platform::afterLongWork([&] { happened.push_back("now"); });
  EXPECT_EQ(happened.back(), "now");

  // A failure comes out of it, and the work is over.
  EXPECT_THROW(platform::doLongWork("Saving...", -1, [] { throw std::runtime_error("disk"); }),
               std::runtime_error);
  EXPECT_FALSE(platform::longWorkUnderWay());
}

// The bytes read and written on a thread are counted for its progress, and
// only there.
TEST(LongWork, ReadsAndWritesCountTheirBytesOnTheThreadThatAsks) {
  fakes::TempDir dir;
  const std::string bytes(3 << 20, 'v');
  platform::ByteCount count;
  auto& counted = count.done;
  platform::countBytesIn(&count);
  EXPECT_TRUE(platform::countingBytes());
  platform::expectBytes(int64_t(bytes.size()));
  EXPECT_EQ(count.total.load(), int64_t(bytes.size()));
  ASSERT_TRUE(platform::writeFile(dir.file("a"), bytes).ok());
  const int64_t written = counted.load();
  EXPECT_EQ(written, int64_t(bytes.size()));
  platform::KnownFile known;
  size_t got = 0;
  bool longer = false;
  std::string buffer(1 << 20, '\0');
  ASSERT_EQ(platform::readFileInto(dir.file("a"), reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(), got,
                                   longer, known),
            platform::ReadStatus::Ok);
  EXPECT_GE(counted.load() - written, int64_t(bytes.size()) - int64_t(buffer.size()));
  const int64_t before = counted.load();
  std::thread([&] { EXPECT_TRUE(platform::writeFile(dir.file("b"), bytes).ok()); }).join();
  platform::countBytesIn(nullptr);
  EXPECT_FALSE(platform::countingBytes());
  ASSERT_TRUE(platform::writeFile(dir.file("c"), bytes).ok());
  EXPECT_EQ(counted.load(), before);
}

}  // namespace
