// Idle cost: Gondrel shown, its welcome dismissed, then left alone; the CPU time its
// threads use meanwhile against the wall time.
#include <stdexcept>

#include "figures.h"
#include "measuring.h"
#include "process_probe.h"

namespace bench {

namespace {
// Painting and the end of the welcome's modal loop settle well within this.
constexpr DWORD kSettleMs = 2000;
}  // namespace

std::vector<Row> MeasureIdle(const Options& options) {
  Row row{"idle cost", "Gondrel", "", Format("CPU <= %.1f %% of wall time", kIdleShareGoal * 100),
          Verdict::NotMeasured};
  if (!IsBuilt(L"Gondrel.exe")) {
    row.measured = "not built";
    return {row};
  }
  try {
    driver::Program gondrel = driver::Program::Start(L"Gondrel");
    HWND welcome = gondrel.WaitForMessageBox();
    if (!welcome) throw std::runtime_error("Gondrel showed no welcome");
    PostClick(GetDlgItem(welcome, IDOK));
    HWND form = gondrel.WaitForWindow(driver::WithoutClass(L"#32770"));
    if (!form) throw std::runtime_error("Gondrel showed no form after the welcome");
    Sleep(kSettleMs);

    const auto cpuBefore = CpuMilliseconds(gondrel.Id());
    const double wallBefore = NowMs();
    Sleep(static_cast<DWORD>(options.idleSeconds) * 1000);
    const auto cpuAfter = CpuMilliseconds(gondrel.Id());
    const double wall = NowMs() - wallBefore;
    if (!cpuBefore || !cpuAfter) throw std::runtime_error("cannot read the CPU time of Gondrel's threads");
    const double cpu = *cpuAfter - *cpuBefore;
    if (!gondrel.IsRunning() || !IsWindowVisible(form)) throw std::runtime_error("Gondrel did not stay shown");
    if (!driver::Answers(form)) throw std::runtime_error("Gondrel does not answer");

    row.measured = Format("%.3f %% (%.0f ms CPU in %.1f s)", 100 * cpu / wall, cpu, wall / 1000);
    row.verdict = IdleVerdict(cpu, wall);
  } catch (const std::exception& error) {
    row.measured = error.what();
  }
  return {row};
}

}  // namespace bench
