/*
 * Turns the bench's raw samples into summary figures and checks them against the goal constants
 * from the header. Median, Quantile and PairRatios reduce timing samples, and AnalyseTicks turns
 * tick times into periods, the worst deviation and the drift. The Verdict functions compare such
 * results with one goal each, and Kilobytes formats byte counts for the table. Bad input throws
 * std::invalid_argument.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bench {

// The argument is taken by value, so sorting leaves the caller's vector as it was. For {3, 1, 2,
// 4}, the sorted values are 1, 2, 3, 4, middle is 2, and the result is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) throw std::invalid_argument("the median of no values");
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

double Quantile(std::vector<double> values, double fraction) {
  if (values.empty()) throw std::invalid_argument("a quantile of no values");
  // Written as a negated range test so that a NaN fraction is also rejected.
  if (!(fraction >= 0 && fraction <= 1)) throw std::invalid_argument("a quantile outside 0..1");
  std::sort(values.begin(), values.end());
  // Five values with fraction 0.9 give a position of 3.6, so the result is values[3] + 0.6 *
  // (values[4] - values[3]).
  const double position = fraction * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(position);
  // This covers fraction 1 and a single value, where no upper neighbour exists.
  if (below + 1 >= values.size()) return values.back();
  return values[below] + (position - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

std::vector<double> PairRatios(const std::vector<double>& program, const std::vector<double>& baseline) {
  if (program.size() != baseline.size()) throw std::invalid_argument("pairs need as many baselines as samples");
  std::vector<double> ratios;
  for (size_t i = 0; i < program.size(); ++i) {
    // Zero, negative and NaN baselines all throw here, before any division by them.
    if (!(baseline[i] > 0)) throw std::invalid_argument("a baseline time must be positive");
    ratios.push_back(program[i] / baseline[i]);
  }
  return ratios;
}

// With start 0, ticks 30050 and 60020, and nominal 30000, the periods are 30050 and 29970, the
// worst deviation is 50 and the drift is 20.
TickAnalysis AnalyseTicks(double start, const std::vector<double>& ticks, double nominal) {
  if (ticks.empty()) throw std::invalid_argument("no ticks to analyse");
  TickAnalysis analysis;
  double previous = start;
  for (double tick : ticks) {
    analysis.periods.push_back(tick - previous);
    analysis.worstDeviation = std::max(analysis.worstDeviation, std::fabs(tick - previous - nominal));
    previous = tick;
  }
  analysis.drift = ticks.back() - (start + static_cast<double>(ticks.size()) * nominal);
  return analysis;
}

const char* ToString(Verdict verdict) {
  switch (verdict) {
    case Verdict::Pass: return "pass";
    case Verdict::Miss: return "miss";
    // Breaking out here, rather than returning, means any value outside the enum also reads "not
    // measured".
    case Verdict::NotMeasured: break;
  }
  return "not measured";
}

namespace {
Verdict PassIf(bool met) { return met ? Verdict::Pass : Verdict::Miss; }
}  // namespace

Verdict StartupVerdict(double medianRatio) { return PassIf(medianRatio <= kStartupRatioGoal); }

Verdict MemoryVerdict(int64_t memoryGrowth, int64_t gdiObjectGrowth) {
  // Any net gain of GDI objects is a miss, however small.
  return PassIf(memoryGrowth <= kMemoryGrowthGoal && gdiObjectGrowth <= 0);
}

Verdict IdleVerdict(double cpuMilliseconds, double wallMilliseconds) {
  // A wall time that is not positive, or is NaN, gives NotMeasured. Otherwise 60000 ms of wall
  // time allows 60 ms of CPU time.
  if (!(wallMilliseconds > 0)) return Verdict::NotMeasured;
  return PassIf(cpuMilliseconds <= kIdleShareGoal * wallMilliseconds);
}

Verdict TimerVerdict(const TickAnalysis& ticks) {
  // The drift is compared by its absolute value, so ticks that keep coming early also miss.
  return PassIf(ticks.worstDeviation <= kTimerTolerance && std::fabs(ticks.drift) <= kTimerTolerance);
}

Verdict RuntimeSizeVerdict(int64_t bytes) { return PassIf(bytes <= kRuntimeSizeGoal); }

Verdict ProgramOverheadVerdict(int64_t bytes) { return PassIf(bytes <= kProgramOverheadGoal); }

int64_t ProgramOverhead(int64_t executableBytes, const std::vector<int64_t>& pictureBytes) {
  int64_t overhead = executableBytes;
  for (int64_t bytes : pictureBytes) overhead -= bytes;
  return overhead;
}

std::string Kilobytes(int64_t bytes, bool signedValue) {
  char text[32];
  // For example, 1536 bytes with a sign gives "+1.5 KB".
  std::snprintf(text, sizeof text, signedValue ? "%+.1f KB" : "%.1f KB", static_cast<double>(bytes) / 1024);
  return text;
}

}  // namespace bench
