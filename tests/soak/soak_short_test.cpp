// The short soak of the default test run: a few hundred seeded random events per program.
// Every end must be one the program offers, with no crash, hang or run-time error report.
// SOAK_SEED and SOAK_EVENTS in the environment change the seed and the count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "soak_run.h"

using namespace soak;

namespace {

constexpr uint64_t kSeed = 20011;
constexpr uint64_t kEvents = 200;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 0) : fallback;
}

class ShortSoak : public ::testing::TestWithParam<ProgramId> {};

TEST_P(ShortSoak, EndsOnlyTheWaysItOffers) {
  SoakOptions options;
  options.seed = FromEnvironment("SOAK_SEED", kSeed);
  options.events = FromEnvironment("SOAK_EVENTS", kEvents);
  const Report report = Soak(GetParam(), options);
  const std::string summary = Summarise(report);
  std::cout << summary;
  EXPECT_EQ(report.eventsSent, options.events) << summary;
  EXPECT_GE(report.starts, 1) << summary;
  EXPECT_TRUE(report.failures.empty()) << summary;
}

INSTANTIATE_TEST_SUITE_P(Programs, ShortSoak, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramId>& info) {
                           return std::string(NameOf(info.param));
                         });

}  // namespace
