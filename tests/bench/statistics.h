// The arithmetic behind the bench's figures and the goals they are held to: pure
// functions of the measured samples, so that they can be tested without a program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The middle value; the mean of the two middle values of an even count. Throws on none.
double Median(std::vector<double> values);

// The value below which `fraction` of the values lie, interpolated between neighbours
// (0.5 gives the median). Throws on none or a fraction outside [0, 1].
double Quantile(std::vector<double> values, double fraction);

// program[i] / baseline[i] for each pair; throws when the counts differ or a baseline is
// not positive.
std::vector<double> PairRatios(const std::vector<double>& program, const std::vector<double>& baseline);

// A timer's ticks seen from outside: `start` is when the timer was set (the form shown),
// `ticks` when each tick's question appeared, all in milliseconds.
struct TickAnalysis {
  std::vector<double> periods;  // start to the first tick, then tick to tick
  double worstDeviation = 0;    // the largest |period - nominal|
  double drift = 0;             // last tick - (start + count * nominal): lateness that builds up
};
// Throws when there are no ticks.
TickAnalysis AnalyseTicks(double start, const std::vector<double>& ticks, double nominal);

// Whether a figure met its goal.
enum class Verdict { Pass, Miss, NotMeasured };
const char* ToString(Verdict verdict);

// The goals, one function each, so that the thresholds live in one place.
inline constexpr double kStartupRatioGoal = 1.10;
inline constexpr int64_t kMemoryGrowthGoal = 64 * 1024;
inline constexpr double kIdleShareGoal = 0.001;
inline constexpr double kTimerPeriod = 30000;
inline constexpr double kTimerTolerance = 100;
inline constexpr int64_t kRuntimeSizeGoal = 128 * 1024;
inline constexpr int64_t kProgramOverheadGoal = 24 * 1024;

Verdict StartupVerdict(double medianRatio);
Verdict MemoryVerdict(int64_t memoryGrowth, int64_t gdiObjectGrowth);
Verdict IdleVerdict(double cpuMilliseconds, double wallMilliseconds);
Verdict TimerVerdict(const TickAnalysis& ticks);
Verdict RuntimeSizeVerdict(int64_t bytes);
Verdict ProgramOverheadVerdict(int64_t bytes);

// An executable's bytes less the bytes of the picture files embedded in it.
int64_t ProgramOverhead(int64_t executableBytes, const std::vector<int64_t>& pictureBytes);

// "12.3 KB" (1 KB = 1024 bytes), with a sign when asked for.
std::string Kilobytes(int64_t bytes, bool signedValue = false);

}  // namespace bench
