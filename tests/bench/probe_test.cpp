// The bench's probes against a program that grows on request: each reading must follow.
#include <gtest/gtest.h>

#include "driver.h"
#include "process_probe.h"

using namespace bench;
using namespace std::chrono_literals;

namespace {

constexpr UINT kMakeGdiObjects = WM_APP + 1;
constexpr UINT kCommitMemory = WM_APP + 2;
constexpr UINT kBurnCpu = WM_APP + 3;

class Probes : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = fixture_.WaitForWindow(driver::AnyWindow());
    ASSERT_NE(window_, nullptr) << "the fixture showed no window";
    ASSERT_TRUE(process_) << "cannot open the fixture's process";
    // Answered once the fixture is in its loop, its first paint done.
    ASSERT_TRUE(driver::Answers(window_, 10s));
  }

  // Sent, so it returns once the fixture has done it.
  void Ask(UINT request, WPARAM amount) {
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, request, amount, 0, SMTO_NORMAL, 10000, &result));
  }

  driver::Program fixture_ = driver::Program::Start(L"bench_probe_fixture");
  ProcessHandle process_{fixture_.Id()};
  HWND window_ = nullptr;
};

TEST_F(Probes, CountEveryNewGdiObject) {
  const auto before = GdiObjects(process_.get(), fixture_.Id());
  ASSERT_TRUE(before);
  EXPECT_GT(before->stock, 0) << "every process holds the stock objects";
  Ask(kMakeGdiObjects, 7);
  const auto after = GdiObjects(process_.get(), fixture_.Id());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->inUse - before->inUse, 7);
  EXPECT_EQ(after->stock, before->stock);
}

TEST_F(Probes, SeePrivateMemoryGrow) {
  const auto before = PrivateBytes(process_.get());
  ASSERT_TRUE(before);
  Ask(kCommitMemory, 2048);
  const auto after = PrivateBytes(process_.get());
  ASSERT_TRUE(after);
  EXPECT_GE(after->bytes - before->bytes, 2048 * 1024) << after->source;
  EXPECT_LT(after->bytes - before->bytes, 2 * 2048 * 1024) << after->source;
}

TEST_F(Probes, SeeTheCpuTimeOfTheThreads) {
  const auto before = CpuMilliseconds(fixture_.Id());
  ASSERT_TRUE(before);
  Ask(kBurnCpu, 500);
  const auto after = CpuMilliseconds(fixture_.Id());
  ASSERT_TRUE(after);
  // Thread times tick in 10 ms steps; the busy loop may share a core.
  EXPECT_GE(*after - *before, 300);
  EXPECT_LE(*after - *before, 700);
}

TEST(ProbesOfNoProcess, ReadNothing) {
  EXPECT_FALSE(CpuMilliseconds(0xFFFFFFF0));
}

}  // namespace
