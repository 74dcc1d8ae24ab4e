// Time to first box or window: from CreateProcess to the first visible window of the
// process, each program against a bare program that shows the same with the platform's
// API alone, run alternately A B A B; the median of the pair ratios.
#include <stdexcept>

#include "figures.h"
#include "measuring.h"

namespace bench {

namespace {

struct Contender {
  const wchar_t* program;
  const wchar_t* baseline;
  const wchar_t* baselineArgument;
  const char* firstSight;
};

constexpr Contender kContenders[] = {
    {L"Window", L"bench_bare_box", L"Window", "greeting box"},
    {L"Blun", L"bench_bare_form", L"", "form"},
    {L"Gondrel", L"bench_bare_box", L"Gondrel", "greeting box"},
};

constexpr double kFirstWindowWait = 10000;

// Starts the program and returns the milliseconds until it shows a window; ends it after.
double TimeToFirstWindow(const std::wstring& name, const std::wstring& argument) {
  const double start = NowMs();
  driver::Program program = driver::Program::Start(name, argument);
  const Sighting first = WatchFor(program, driver::AnyWindow(), start + kFirstWindowWait);
  if (!first.window) throw std::runtime_error(driver::Narrow(name) + " showed no window within 10 s");
  return first.at - start;
  // ~Program ends the process and waits for it: the next start finds the session idle.
}

Row Measure(const Contender& contender, int pairs) {
  Row row{"time to first box or window", driver::Narrow(contender.program) + " (" + contender.firstSight + ")", "",
          Format("median ratio <= %.2f", kStartupRatioGoal), Verdict::NotMeasured};
  const std::wstring exe = std::wstring(contender.program) + L".exe";
  if (!IsBuilt(exe) || !IsBuilt(std::wstring(contender.baseline) + L".exe")) {
    row.measured = "not built";
    return row;
  }
  try {
    // One pair first, not counted: the files come into the cache and the session settles.
    TimeToFirstWindow(contender.program, L"");
    TimeToFirstWindow(contender.baseline, contender.baselineArgument);
    std::vector<double> programTimes, baselineTimes;
    for (int pair = 0; pair < pairs; ++pair) {
      programTimes.push_back(TimeToFirstWindow(contender.program, L""));
      baselineTimes.push_back(TimeToFirstWindow(contender.baseline, contender.baselineArgument));
    }
    const std::vector<double> ratios = PairRatios(programTimes, baselineTimes);
    const double ratio = Median(ratios);
    row.measured = Format("%.3f (%d pairs, middle half %.3f to %.3f; median %.1f ms against %.1f ms)", ratio, pairs,
                          Quantile(ratios, 0.25), Quantile(ratios, 0.75), Median(programTimes),
                          Median(baselineTimes));
    row.verdict = StartupVerdict(ratio);
  } catch (const std::exception& error) {
    row.measured = error.what();
  }
  return row;
}

}  // namespace

std::vector<Row> MeasureStartup(const Options& options) {
  std::vector<Row> rows;
  for (const Contender& contender : kContenders) rows.push_back(Measure(contender, options.pairs));
  return rows;
}

}  // namespace bench
