// The bench's arithmetic: medians and ratios, the timer's periods and drift, the goals'
// thresholds, the GDI table count, the command line and the printed table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "figures.h"
#include "process_probe.h"
#include "statistics.h"

using namespace bench;
using ::testing::ElementsAre;
using ::testing::DoubleNear;
using ::testing::HasSubstr;

TEST(Median, OfAnOddCountIsTheMiddleValueWhateverTheOrder) { EXPECT_EQ(Median({5, 1, 3}), 3); }

TEST(Median, OfAnEvenCountIsTheMeanOfTheTwoMiddleValues) { EXPECT_EQ(Median({4, 1, 3, 2}), 2.5); }

TEST(Median, OfNothingIsAnError) { EXPECT_THROW(Median({}), std::invalid_argument); }

// Sorted, the values are 10, 20, 30, 40. The 0.25 quantile falls at position 0.75, three quarters
// of the way from 10 to 20, giving 17.5; empty input and a quantile outside 0..1 both throw.
TEST(Quantile, InterpolatesBetweenNeighboursAndAgreesWithTheMedian) {
  const std::vector<double> values = {40, 10, 30, 20};
  EXPECT_EQ(Quantile(values, 0), 10);
  EXPECT_EQ(Quantile(values, 1), 40);
  EXPECT_EQ(Quantile(values, 0.25), 17.5);
  EXPECT_EQ(Quantile(values, 0.5), Median(values));
  EXPECT_THROW(Quantile({}, 0.5), std::invalid_argument);
  EXPECT_THROW(Quantile(values, 1.5), std::invalid_argument);
}

// Ratios pair by index: 110/100, 90/100 and 200/160.
TEST(PairRatios, DivideEachSampleByItsOwnBaseline) {
  EXPECT_THAT(PairRatios({110, 90, 200}, {100, 100, 160}),
              ElementsAre(DoubleNear(1.1, 1e-12), DoubleNear(0.9, 1e-12), DoubleNear(1.25, 1e-12)));
}

TEST(PairRatios, RejectUnmatchedPairsAndEmptyBaselines) {
  EXPECT_THROW(PairRatios({1, 2}, {1}), std::invalid_argument);
  EXPECT_THROW(PairRatios({1}, {0}), std::invalid_argument);
}

// The sorted ratios 1.03, 1.04, 1.05, 1.06, 5.0 have a median of 1.05, within 1.10, while their
// mean is about 1.84.
TEST(StartupGoal, TheMedianOfRatiosIsNotFooledByOneSlowPair) {
  // One pair where the program met a disk stall: the mean would miss, the median does not.
  const std::vector<double> ratios = PairRatios({105, 104, 500, 103, 106}, {100, 100, 100, 100, 100});
  EXPECT_EQ(StartupVerdict(Median(ratios)), Verdict::Pass);
}

// The bound is inclusive: exactly 1.10 passes.
TEST(StartupGoal, HoldsAtTenPerCentAndMissesAbove) {
  EXPECT_EQ(StartupVerdict(1.10), Verdict::Pass);
  EXPECT_EQ(StartupVerdict(1.1001), Verdict::Miss);
}

// 31010-1000, 61000-31010 and 91030-61000 give periods of 30010, 29990 and 30030. Drift is the
// last tick's lateness against three whole periods: 91030 - 1000 - 90000 = 30.
TEST(AnalyseTicks, PeriodsRunFromTheStartThenFromTickToTick) {
  const TickAnalysis ticks = AnalyseTicks(1000, {31010, 61000, 91030}, 30000);
  EXPECT_THAT(ticks.periods, ElementsAre(30010, 29990, 30030));
  EXPECT_EQ(ticks.worstDeviation, 30);
  EXPECT_EQ(ticks.drift, 30);
  EXPECT_EQ(TimerVerdict(ticks), Verdict::Pass);
}

// Each period is 30060, so the worst deviation is 60, but the last tick lands 90180 - 90000 = 180
// late.
TEST(AnalyseTicks, ATimerThatStartsOverAfterEachBoxDriftsThoughEachPeriodIsClose) {
  // Each question held open 60 ms longer than the rhythm allows: every period passes alone,
  // but the lateness builds up.
  const TickAnalysis ticks = AnalyseTicks(0, {30060, 60120, 90180}, 30000);
  EXPECT_EQ(ticks.worstDeviation, 60);
  EXPECT_EQ(ticks.drift, 180);
  EXPECT_EQ(TimerVerdict(ticks), Verdict::Miss);
}

// The periods are 30150, 29850 and 30000. The second wins back the first one's lateness, so drift
// is 0, yet a deviation of 150 still misses.
TEST(AnalyseTicks, OnePeriodTooLongIsAMissEvenWithoutDrift) {
  const TickAnalysis ticks = AnalyseTicks(0, {30150, 60000, 90000}, 30000);
  EXPECT_EQ(ticks.drift, 0);
  EXPECT_EQ(TimerVerdict(ticks), Verdict::Miss);
}

TEST(AnalyseTicks, NoTicksIsAnError) { EXPECT_THROW(AnalyseTicks(0, {}, 30000), std::invalid_argument); }

// Growth is counted in bytes and is inclusive at 65536; shrinking passes, and even one new object
// misses.
TEST(MemoryGoal, AllowsGrowthUpTo64KilobytesAndNoNewObjects) {
  EXPECT_EQ(MemoryVerdict(64 * 1024, 0), Verdict::Pass);
  EXPECT_EQ(MemoryVerdict(64 * 1024 + 1, 0), Verdict::Miss);
  EXPECT_EQ(MemoryVerdict(-4096, -2), Verdict::Pass);
  EXPECT_EQ(MemoryVerdict(0, 1), Verdict::Miss);
}

// A tenth of a per cent of 60000 is 60, so 60 passes and 70 misses; a wall time of zero yields
// NotMeasured.
TEST(IdleGoal, IsATenthOfAPerCentOfTheWallTime) {
  EXPECT_EQ(IdleVerdict(60, 60000), Verdict::Pass);
  EXPECT_EQ(IdleVerdict(70, 60000), Verdict::Miss);
  EXPECT_EQ(IdleVerdict(0, 0), Verdict::NotMeasured);
}

// 100000 less the two picture sizes is 55818. Both size limits are inclusive: 24 KB for a
// program's overhead and 128 KB for the run time.
TEST(Footprint, TheOverheadIsTheImageLessItsPictureFiles) {
  EXPECT_EQ(ProgramOverhead(100000, {766, 434166 / 10}), 100000 - 766 - 43416);
  EXPECT_EQ(ProgramOverheadVerdict(24 * 1024), Verdict::Pass);
  EXPECT_EQ(ProgramOverheadVerdict(24 * 1024 + 1), Verdict::Miss);
  EXPECT_EQ(RuntimeSizeVerdict(128 * 1024), Verdict::Pass);
  EXPECT_EQ(RuntimeSizeVerdict(128 * 1024 + 1), Verdict::Miss);
}

// 1536 / 1024 = 1.5; the second argument adds an explicit sign to positive values.
TEST(Kilobytes, CountsIn1024sWithOneDecimal) {
  EXPECT_EQ(Kilobytes(1536), "1.5 KB");
  EXPECT_EQ(Kilobytes(-2048, true), "-2.0 KB");
  EXPECT_EQ(Kilobytes(512, true), "+0.5 KB");
}

namespace {

// A table image with entries written at the given indexes.
struct Entry {
  size_t index;
  uint8_t type;
  uint32_t owner;
  bool stock;
};

// Builds 64 zeroed entries of kGdiEntryBytes each. For each Entry it writes the owner, the type
// with kGdiStockFlag or'd in at the unique offset, and the type again at its own offset.
std::vector<uint8_t> Table(std::initializer_list<Entry> entries) {
  std::vector<uint8_t> table(64 * kGdiEntryBytes);
  for (const Entry& entry : entries) {
    uint8_t* at = table.data() + entry.index * kGdiEntryBytes;
    std::memcpy(at + kGdiOwnerOffset, &entry.owner, sizeof entry.owner);
    at[kGdiUniqueOffset] = static_cast<uint8_t>(entry.type | (entry.stock ? kGdiStockFlag : 0));
    at[kGdiUniqueOffset + 1] = 1;
    at[kGdiTypeOffset] = entry.type;
  }
  return table;
}

}  // namespace

// Entries 1 and 2 have owner 0 and entry 7 has the probed owner 0x44, so three count; entry 9
// belongs to 0x99 and is skipped. Only entry 1 carries the stock flag.
TEST(GdiTable, CountsEntriesInUseOwnedByNoOneOrByTheProcess) {
  const auto table = Table({{1, 0x10, 0, true}, {2, 0x05, 0, false}, {7, 0x01, 0x44, false}, {9, 0x0a, 0x99, false}});
  const GdiCount count = CountGdiEntries(table.data(), table.size(), 0x44);
  EXPECT_EQ(count.inUse, 3);
  EXPECT_EQ(count.stock, 1);
}

// Passing a size one byte short leaves entry 63 incomplete, so it is not read. Entry 5 has a
// nonzero unique byte but type 0, so it is free. Only entry 0 counts.
TEST(GdiTable, IgnoresFreeEntriesAndAPartialEntryAtTheEnd) {
  auto table = Table({{0, 0x04, 0, false}, {63, 0x05, 0, false}});
  table[5 * kGdiEntryBytes + kGdiUniqueOffset] = 0x85;  // a stale reuse count, type 0: free
  const GdiCount count = CountGdiEntries(table.data(), table.size() - 1, 1);
  EXPECT_EQ(count.inUse, 1);
}

// With no arguments, every figure is measured and the sizes take their defaults.
TEST(Options, DefaultToTheFullMeasurement) {
  const Options options = ParseOptions({});
  EXPECT_TRUE(options.figures.empty());
  EXPECT_EQ(options.pairs, 20);
  EXPECT_EQ(options.cycles, 1000);
  EXPECT_EQ(options.idleSeconds, 60);
  EXPECT_EQ(options.ticks, 3);
}

// --figure may repeat, and the figures keep their command-line order.
TEST(Options, PickFiguresAndSizes) {
  const Options options =
      ParseOptions({"--figure", "timer", "--figure", "idle", "--idle-seconds", "5", "--pairs", "3"});
  EXPECT_THAT(options.figures, ElementsAre("timer", "idle"));
  EXPECT_EQ(options.idleSeconds, 5);
  EXPECT_EQ(options.pairs, 3);
}

// Rejected in turn: an unknown figure name, a zero pair count, a number with trailing characters,
// an option missing its value, and an unknown option.
TEST(Options, RejectWhatTheyDoNotKnow) {
  EXPECT_THROW(ParseOptions({"--figure", "speed"}), std::invalid_argument);
  EXPECT_THROW(ParseOptions({"--pairs", "0"}), std::invalid_argument);
  EXPECT_THROW(ParseOptions({"--pairs", "2x"}), std::invalid_argument);
  EXPECT_THROW(ParseOptions({"--cycles"}), std::invalid_argument);
  EXPECT_THROW(ParseOptions({"--fast", "1"}), std::invalid_argument);
}

TEST(Options, NameEveryFigureInTheUsage) {
  for (const Figure& figure : Figures()) EXPECT_THAT(Usage(), HasSubstr(figure.name));
}

// NotMeasured prints as "not measured"; every row, the last included, ends with a newline.
TEST(Table, HasAHeaderAndOneLinePerRowWithTheVerdict) {
  const std::string table = FormatTable({{"footprint", "formsrt.dll", "97.0 KB", "<= 128.0 KB", Verdict::Pass},
                                         {"idle cost", "Gondrel", "cannot start", "<= 0.1 %", Verdict::NotMeasured}});
  EXPECT_EQ(table,
            "| figure | subject | measured | goal | result |\n"
            "|---|---|---|---|---|\n"
            "| footprint | formsrt.dll | 97.0 KB | <= 128.0 KB | pass |\n"
            "| idle cost | Gondrel | cannot start | <= 0.1 % | not measured |\n");
}

// A bar inside a cell is written as \| so that it does not split the column.
TEST(Table, EscapesABarInsideACell) {
  EXPECT_THAT(FormatTable({{"f", "a|b", "m", "g", Verdict::Miss}}), HasSubstr("| a\\|b | m | g | miss |"));
}
