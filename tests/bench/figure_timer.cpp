// Timer period: when Blun's question appears, tick after tick, answered No each time. Each
// question is held open for a while before the answer, so that a timer that started over
// after each box would show it as drift.
#include <stdexcept>

#include "figures.h"
#include "measuring.h"

namespace bench {

namespace {

constexpr double kLateness = 5000;  // how long past its time a tick may come before we give up
constexpr DWORD kHoldQuestionMs = 1000;
constexpr driver::Duration kBoxWait = std::chrono::milliseconds(5000);
const std::wstring kQuestion = L"Do You Want To Quit?";
const std::wstring kWarning = L"You'd better not want to quit!";

// Answers No and dismisses the warning that follows.
void AnswerNo(const driver::Program& blun, HWND question) {
  PostClick(GetDlgItem(question, IDNO));
  HWND warning = blun.WaitForWindow(
      [question](HWND window) { return window != question && driver::ClassName(window) == L"#32770"; }, kBoxWait);
  if (!warning) throw std::runtime_error("no warning after No");
  const std::wstring text = driver::MessageBoxText(warning);
  if (text != kWarning) throw std::runtime_error("an unexpected box: " + driver::Narrow(text));
  PostClick(GetDlgItem(warning, IDOK));
  if (!blun.WaitForNoWindow(driver::IsMessageBox(), kBoxWait)) throw std::runtime_error("the warning did not close");
}

}  // namespace

std::vector<Row> MeasureTimer(const Options& options) {
  Row row{"timer period", "Blun", "",
          Format("%.0f ms +- %.0f ms each, no drift", kTimerPeriod, kTimerTolerance), Verdict::NotMeasured};
  if (!IsBuilt(L"Blun.exe")) {
    row.measured = "not built";
    return {row};
  }
  try {
    const double launched = NowMs();
    driver::Program blun = driver::Program::Start(L"Blun");
    // The timer starts with the form; the form's first sight stands for that moment.
    const Sighting form = WatchFor(blun, driver::AnyWindow(), launched + 10000);
    if (!form.window) throw std::runtime_error("Blun showed no form");

    std::vector<double> ticks;
    for (int tick = 1; tick <= options.ticks; ++tick) {
      const double due = form.at + tick * kTimerPeriod;
      const Sighting question = WatchFor(blun, driver::IsMessageBox(), due + kLateness);
      if (!question.window) throw std::runtime_error(Format("no question by %.0f ms", due + kLateness - form.at));
      if (driver::MessageBoxText(question.window) != kQuestion) {
        throw std::runtime_error("an unexpected box: " + driver::Narrow(driver::MessageBoxText(question.window)));
      }
      ticks.push_back(question.at);
      Sleep(kHoldQuestionMs);
      AnswerNo(blun, question.window);
    }
    const TickAnalysis analysis = AnalyseTicks(form.at, ticks, kTimerPeriod);
    std::string periods;
    for (double period : analysis.periods) periods += Format("%s%.0f", periods.empty() ? "" : ", ", period);
    row.measured = Format("periods %s ms; worst %+.0f ms off; drift %+.0f ms over %d ticks", periods.c_str(),
                          analysis.worstDeviation, analysis.drift, static_cast<int>(ticks.size()));
    row.verdict = TimerVerdict(analysis);
  } catch (const std::exception& error) {
    row.measured = error.what();
  }
  return {row};
}

}  // namespace bench
