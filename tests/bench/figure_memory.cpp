// Memory and GDI objects over many boxes: Blun's "Click me, please?" pressed and its box
// dismissed again and again; private memory and GDI objects after the first few cycles
// and after the last. Blun's first 30-second question is sat out before the first cycle.
#include <stdexcept>

#include "figures.h"
#include "measuring.h"
#include "process_probe.h"

namespace bench {

namespace {

constexpr int kBaselineCycle = 10;
constexpr driver::Duration kBoxWait = std::chrono::milliseconds(5000);
constexpr driver::Duration kQuestionWait = std::chrono::milliseconds(35000);
const std::wstring kButton = L"Click me, please?";
const std::wstring kThanksStart = L"Thank you, thank you";
const std::wstring kQuestion = L"Do You Want To Quit?";
const std::wstring kWarning = L"You'd better not want to quit!";

struct Sample {
  PrivateMemory memory;
  GdiCount gdi;
};

// Presses a box's button and waits until the box is gone.
void Answer(HWND box, int button) {
  HWND control = GetDlgItem(box, button);
  if (!control) {
    throw std::runtime_error("the box \"" + driver::Narrow(driver::MessageBoxText(box)) + "\" has no button " +
                             std::to_string(button));
  }
  PostClick(control);
  if (!driver::WaitUntil([box] { return !IsWindowVisible(box); }, kBoxWait)) {
    throw std::runtime_error("the box \"" + driver::Narrow(driver::MessageBoxText(box)) + "\" did not close");
  }
}

// Waits for the box and checks its text.
HWND ExpectBox(const driver::Program& blun, const std::wstring& text, driver::Duration wait) {
  HWND box = blun.WaitForMessageBox(wait);
  if (!box || driver::MessageBoxText(box) != text) throw std::runtime_error("no box \"" + driver::Narrow(text) + "\"");
  return box;
}

// The 30-second question and its warning show icons that the platform loads at their first
// showing and keeps (six GDI objects): they come and go once before anything is counted.
void SitOutFirstQuestion(const driver::Program& blun) {
  Answer(ExpectBox(blun, kQuestion, kQuestionWait), IDNO);
  Answer(ExpectBox(blun, kWarning, kBoxWait), IDOK);
}

// Presses the button and dismisses its box with OK, both through BM_CLICK. Blun's
// 30-second question may come between: it is answered No and its warning dismissed, and
// the button pressed again if that press was lost. Returns the questions answered.
int Cycle(const driver::Program& blun, HWND button) {
  int questions = 0;
  PostClick(button);
  for (;;) {
    HWND box = blun.WaitForMessageBox(kBoxWait);
    if (!box) throw std::runtime_error("no box after \"Click me, please?\"");
    const std::wstring text = driver::MessageBoxText(box);
    if (text.rfind(kThanksStart, 0) == 0) {
      Answer(box, IDOK);
      return questions;
    }
    if (text == kQuestion) {
      ++questions;
      Answer(box, IDNO);
    } else if (text == kWarning) {
      Answer(box, IDOK);
      // The press made while the question was open may have been dropped: press again.
      if (!blun.WaitForMessageBox(std::chrono::milliseconds(500))) PostClick(button);
    } else {
      throw std::runtime_error("an unexpected box: " + driver::Narrow(text));
    }
  }
}

Sample Take(const driver::Program& blun, HWND form) {
  // Let the form repaint and go idle before reading.
  Sleep(300);
  if (!driver::Answers(form)) throw std::runtime_error("Blun does not answer");
  const ProcessHandle process(blun.Id());
  // The GDI table first: Wine commits its 1.5 MB in the program as it is first read, which
  // would otherwise show as growth between the first sample and the second.
  const auto gdi = GdiObjects(process.get(), blun.Id());
  const auto memory = PrivateBytes(process.get());
  if (!memory) throw std::runtime_error("cannot read Blun's memory counters");
  if (!gdi) throw std::runtime_error("cannot read Blun's GDI handle table");
  return {*memory, *gdi};
}

}  // namespace

std::vector<Row> MeasureMemory(const Options& options) {
  Row row{"memory and GDI objects", "Blun", "", "growth <= 64 KB, 0 objects", Verdict::NotMeasured};
  if (!IsBuilt(L"Blun.exe")) {
    row.measured = "not built";
    return {row};
  }
  try {
    driver::Program blun = driver::Program::Start(L"Blun");
    HWND form = blun.WaitForWindow(driver::WithoutClass(L"#32770"));
    if (!form) throw std::runtime_error("Blun showed no form");
    HWND button = FindControl(form, kButton);
    if (!button) throw std::runtime_error("no \"Click me, please?\" button");

    SitOutFirstQuestion(blun);
    const int last = std::max(options.cycles, kBaselineCycle);
    Sample early{}, late{};
    int questions = 0;
    for (int cycle = 1; cycle <= last; ++cycle) {
      questions += Cycle(blun, button);
      if (cycle == kBaselineCycle) early = Take(blun, form);
    }
    late = Take(blun, form);
    const int64_t growth = late.memory.bytes - early.memory.bytes;
    const int64_t objects = late.gdi.inUse - early.gdi.inUse;
    row.measured = Format("%s (%s, cycle %d to %d: %s to %s); GDI objects %+lld (%d to %d, %d stock); "
                          "%d timer questions answered on the way",
                          Kilobytes(growth, true).c_str(), late.memory.source, kBaselineCycle, last,
                          Kilobytes(early.memory.bytes).c_str(), Kilobytes(late.memory.bytes).c_str(),
                          static_cast<long long>(objects), early.gdi.inUse, late.gdi.inUse, late.gdi.stock, questions);
    row.verdict = MemoryVerdict(growth, objects);
  } catch (const std::exception& error) {
    row.measured = error.what();
  }
  return {row};
}

}  // namespace bench
