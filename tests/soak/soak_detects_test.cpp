// The soak sees what it is there to see: a stand-in program that crashes, hangs, shows a
// run-time error report, ends for no reason or hides its window yields a failure of that kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "soak_run.h"

using namespace soak;
using ::testing::HasSubstr;

namespace {

struct Misdeed {
  const wchar_t* argument;
  const char* failure;  // what the soak's report must say
};

class Detects : public ::testing::TestWithParam<Misdeed> {};

TEST_P(Detects, AMisbehavingProgram) {
  SoakOptions options;
  options.seed = 1;
  // The first click or letter comes within a few events; the first failure is enough.
  options.events = 20;
  options.stopAfterFailures = 1;
  options.standIn = L"soak_fixture";
  options.standInArguments = GetParam().argument;
  const Report report = Soak(ProgramId::Gondrel, options);
  const std::string summary = Summarise(report);
  ASSERT_FALSE(report.failures.empty()) << summary;
  EXPECT_THAT(report.failures.front().what, HasSubstr(GetParam().failure)) << summary;
}

INSTANTIATE_TEST_SUITE_P(Misdeeds, Detects,
                         ::testing::Values(Misdeed{L"crash", "exit code 0xC0000005"},
                                           Misdeed{L"hang", "not answering for 5 s"},
                                           Misdeed{L"report", "the run time's error report"},
                                           Misdeed{L"stray", "an end that no way out explains"},
                                           Misdeed{L"vanish", "running without a window"}),
                         [](const ::testing::TestParamInfo<Misdeed>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.argument; *c; ++c) name += static_cast<char>(*c);
                           return name;
                         });

}  // namespace
