/*
 * Drives one program with the seeded events and judges what follows each one. Soaker::Run starts
 * the program when none is running, reads the visible windows into a Scene, draws the next event
 * by index, carries it out with Perform, and waits in Settle until the screen holds still or the
 * program ends, hangs, or loses its windows. Conclude takes that outcome: an end is judged by
 * JudgeEnd against the scene and act recorded before the event, and any other outcome except quiet
 * is a failure. Fail and Conclude drop program_, and the next pass of the loop starts it again.
 */
#include "soak_run.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>

#include "driver.h"

namespace soak {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerWithin = 5s;       // longer without answering is a hang
constexpr auto kQuiet = 60ms;            // the screen unchanged this long: the event has had its effect
// After this long without a verdict, Settle reports the screen as restless.
constexpr auto kSettleAtMost = 10s;
constexpr auto kLookEvery = 5ms;         // how often the screen is looked at meanwhile
constexpr auto kWindowlessAtMost = 5s;   // running with no window this long is a failure
constexpr int kFailedStartsAtMost = 3;   // in a row: the soak gives up

// ---- What is on screen ----

struct Children {
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleChild(HWND child, LPARAM context) {
  if (IsWindowVisible(child)) reinterpret_cast<Children*>(context)->found.push_back(child);
  return TRUE;
}

std::vector<HWND> VisibleControls(HWND window) {
  Children children;
  EnumChildWindows(window, CollectVisibleChild, reinterpret_cast<LPARAM>(&children));
  return children.found;
}

bool IsBox(HWND window) { return driver::ClassName(window) == L"#32770"; }

ShownWindow Look(HWND window) {
  ShownWindow shown;
  shown.box = IsBox(window);
  shown.text = shown.box ? driver::MessageBoxText(window) : driver::Text(window);
  for (HWND control : VisibleControls(window)) {
    // The static control that holds a box's message is left out of its controls, so the message
    // appears once, as the box's text.
    const bool boxText = shown.box && GetDlgCtrlID(control) == driver::kMessageBoxTextId;
    if (!boxText) shown.controls.push_back(driver::Text(control));
  }
  return shown;
}

Scene Observe(const std::vector<HWND>& windows) {
  Scene scene;
  for (HWND window : windows) scene.windows.push_back(Look(window));
  if (!windows.empty()) {
    // The focus is read from the topmost window only.
    if (HWND focus = driver::FocusOf(windows.front())) {
      scene.focus = driver::Text(focus);
      scene.focusOnButton = _wcsicmp(driver::ClassName(focus).c_str(), L"Button") == 0;
    }
  }
  return scene;
}

// What changes when an event takes effect: the windows, the foreground and the focus.
struct Glance {
  std::vector<HWND> windows;
  HWND foreground = nullptr;
  HWND focus = nullptr;
  bool operator==(const Glance&) const = default;
};

// Glance compares handles, not captions, so polling every 5 ms stays cheap; a change of caption
// alone doesn't restart the quiet time.
Glance GlanceAt(const driver::Program& program) {
  Glance glance{program.VisibleWindows(), GetForegroundWindow(), nullptr};
  if (!glance.windows.empty()) glance.focus = driver::FocusOf(glance.windows.front());
  return glance;
}

// ---- Carrying out an event ----

RECT Intersect(RECT a, const RECT& b) {
  RECT both{};
  // With no overlap, the result is an empty RECT, which ControlTargets drops through IsRectEmpty.
  if (!IntersectRect(&both, &a, &b)) return RECT{};
  return both;
}

RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

POINT PointIn(const RECT& area, double across, double down) {
  // across and down lie in [0, 1), so the point stays inside the area: with left 100, right 300
  // and across 0.41, x = 100 + 82 = 182.
  return {area.left + static_cast<LONG>(across * (area.right - area.left)),
          area.top + static_cast<LONG>(down * (area.bottom - area.top))};
}

// The part of a control that can be clicked: within its window and the screen.
RECT ReachablePart(HWND control, HWND window) {
  return Intersect(Intersect(driver::WindowRect(control), driver::WindowRect(window)), ScreenRect());
}

struct Target {
  HWND window;
  RECT area;
};

std::vector<Target> ControlTargets(const std::vector<HWND>& windows) {
  std::vector<Target> targets;
  for (HWND window : windows) {
    for (HWND control : VisibleControls(window)) {
      const RECT area = ReachablePart(control, window);
      // Controls wholly outside their window or the screen are skipped, so the pick is reduced
      // modulo only the controls that can be clicked.
      if (!IsRectEmpty(&area)) targets.push_back({window, area});
    }
  }
  return targets;
}

// Notes what lies under the point before the click changes it.
Act ClickAt(POINT point, const std::vector<HWND>& windows) {
  Act act;
  act.click = true;
  // Read before the click, which may close the box or destroy the control that is being noted.
  HWND under = WindowFromPoint(point);
  HWND root = under ? GetAncestor(under, GA_ROOT) : nullptr;
  // Only a point over one of the program's own windows fills in the act; anywhere else it records
  // just a click.
  if (root && std::find(windows.begin(), windows.end(), root) != windows.end()) {
    act.onBox = IsBox(root);
    if (under != root) act.control = driver::Text(under);
    // The close button is found by asking the window itself for a hit test, and only when no child
    // lies under the point.
    act.onCloseButton = under == root && SendMessageW(root, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) == HTCLOSE;
  }
  driver::Click(point);
  return act;
}

void Press(const std::vector<WORD>& keys) {
  // Kinds() makes chords of one to three keys; a list of any other length presses nothing.
  switch (keys.size()) {
    case 1: driver::PressKeys({keys[0]}); break;
    case 2: driver::PressKeys({keys[0], keys[1]}); break;
    case 3: driver::PressKeys({keys[0], keys[1], keys[2]}); break;
    default: break;
  }
}

Act Perform(const Event& event, const std::vector<HWND>& windows) {
  // Keys go to the foreground: a user acting on the program has it in front.
  const HWND foreground = GetForegroundWindow();
  if (std::find(windows.begin(), windows.end(), foreground) == windows.end()) driver::Activate(windows.front());

  if (event.gesture == Gesture::ClickControl) {
    const std::vector<Target> targets = ControlTargets(windows);
    if (!targets.empty()) {
      // For example, a pick of 7 with three targets clicks targets[1].
      const Target& target = targets[event.pick % targets.size()];
      return ClickAt(PointIn(target.area, event.across, event.down), windows);
    }
  }
  // A control click with no reachable control falls through to here and clicks a whole window
  // instead.
  if (event.gesture != Gesture::Keys) {
    HWND window = windows[event.pick % windows.size()];
    const RECT area = Intersect(driver::WindowRect(window), ScreenRect());
    return ClickAt(PointIn(area, event.across, event.down), windows);
  }
  Press(event.keys);
  Act act;
  act.keys = event.keys;
  return act;
}

// ---- Waiting for the effect ----

enum class Settled { Quiet, Ended, Hung, Windowless, Restless };

struct Settling {
  Settled how = Settled::Quiet;
  std::chrono::milliseconds lastChange{0};  // after the event: how long its effect took to show
};

// Waits until the screen has stayed the same for a while, the program has ended, or it
// hangs or loses every window.
Settling Settle(const driver::Program& program) {
  const auto began = Clock::now();
  std::optional<Glance> last;
  auto quietSince = began;
  std::optional<Clock::time_point> windowlessSince;
  std::optional<Settled> how;
  // Checks in order: whether the program has ended, how long it has had no window, whether the
  // front window answers, and then whether anything changed. nullopt means keep waiting.
  const auto look = [&]() -> std::optional<Settled> {
    if (!program.IsRunning()) return Settled::Ended;
    const Glance glance = GlanceAt(program);
    if (glance.windows.empty()) {
      if (!windowlessSince) windowlessSince = Clock::now();
      if (Clock::now() - *windowlessSince >= kWindowlessAtMost) return Settled::Windowless;
    } else {
      windowlessSince.reset();
      // A window destroyed meanwhile is no hang.
      HWND front = glance.windows.front();
      // Answers may block for up to kAnswerWithin; IsWindow afterwards leaves out a window that
      // closed during the wait.
      if (!driver::Answers(front, kAnswerWithin) && IsWindow(front)) {
        // A program that ended during that wait counts as an end, not a hang.
        return program.IsRunning() ? Settled::Hung : Settled::Ended;
      }
    }
    if (glance != last) {
      // The first glance sets last without moving quietSince, so quiet time counts from when
      // Settle began, and quietSince ends at the last change.
      if (last) quietSince = Clock::now();
      last = glance;
    } else if (!glance.windows.empty() && Clock::now() - quietSince >= kQuiet) {
      return Settled::Quiet;
    }
    return std::nullopt;
  };
  // how stays empty only if 10 s pass without a verdict, and that becomes Restless.
  driver::WaitUntil([&] { return (how = look()).has_value(); }, kSettleAtMost, kLookEvery);
  // If the screen last changed 120 ms after Settle began, lastChange is 120; if nothing changed it
  // is 0, and the trace prints no line.
  return {how.value_or(Settled::Restless), std::chrono::duration_cast<std::chrono::milliseconds>(quietSince - began)};
}

// ---- One program's soak ----

class Soaker {
 public:
  Soaker(ProgramId program, const SoakOptions& options) : options_(options) {
    report_.program = program;
    report_.seed = options.seed;
  }

  Report Run() {
    const auto began = Clock::now();
    while (report_.eventsSent < options_.events && !EnoughFailures()) {
      if (!program_ && !Start()) {
        // Only consecutive failed starts count, since a successful start resets the counter; the
        // third in a row ends this program's soak.
        if (failedStarts_ >= kFailedStartsAtMost) break;
        continue;
      }
      const std::vector<HWND> windows = program_->VisibleWindows();
      if (windows.empty()) {
        // The last event's effect came after a quiet spell (a box closing before the
        // program ends, or a key still queued): wait for it and judge it as that event's.
        Conclude(Settle(*program_).how, lastScene_, lastAct_);
        continue;
      }
      const Scene scene = Observe(windows);
      if (const auto report = std::find_if(scene.windows.begin(), scene.windows.end(), IsRuntimeErrorReport);
          report != scene.windows.end()) {
        // No event is sent or counted for it. The failure is filed under the last event sent, and
        // Fail drops the program.
        Fail("the run time's error report: " + Describe(Scene{{*report}, L""}));
        continue;
      }
      // The index is the count before this event, so the first event is 0; the event counts even
      // if the program ends through it.
      const uint64_t index = report_.eventsSent++;
      const Event event = EventAt(options_.seed, index);
      lastEvent_ = Describe(event);
      lastIndex_ = index;
      if (options_.trace) *options_.trace << index << ": " << lastEvent_ << " on " << Describe(scene) << "\n";
      lastScene_ = scene;
      lastAct_ = Perform(event, windows);
      const Settling settling = Settle(*program_);
      if (options_.trace && settling.lastChange.count()) {
        *options_.trace << "  changed until " << settling.lastChange.count() << " ms after\n";
      }
      Conclude(settling.how, lastScene_, lastAct_);
    }
    program_.reset();  // a program still running at the end is ended, not judged
    report_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return report_;
  }

 private:
  bool Start() {
    const std::string name = NameOf(report_.program);
    // The name is widened one char at a time, which suits plain ASCII program names.
    program_ = options_.standIn.empty()
                   ? driver::Program::Start(std::wstring(name.begin(), name.end()))
                   : driver::Program::Start(options_.standIn, options_.standInArguments);
    // Every attempt counts as a start, failed ones included.
    ++report_.starts;
    if (program_->WaitForWindow(driver::AnyWindow())) {
      failedStarts_ = 0;
      return true;
    }
    ++failedStarts_;
    const auto code = program_->WaitForExit(0ms);
    Fail(code ? "ended at start with exit code " + std::to_string(*code) : "no window within 10 s of its start");
    return false;
  }

  void Conclude(Settled settled, const Scene& before, const Act& act) {
    switch (settled) {
      case Settled::Quiet: return;
      case Settled::Hung: Fail("not answering for 5 s"); return;
      case Settled::Windowless: Fail("running without a window for 5 s"); return;
      case Settled::Restless: Fail("the screen kept changing for 10 s"); return;
      case Settled::Ended: break;
    }
    // With no exit code yet available, STILL_ACTIVE stands as the code passed to JudgeEnd.
    const DWORD code = program_->WaitForExit(0ms).value_or(STILL_ACTIVE);
    // Dropped before judging, so the next pass starts the program again whatever the verdict; this
    // is why Record, not Fail, is enough for a bad end.
    program_.reset();
    const Judgement judgement = JudgeEnd(report_.program, before, act, code);
    if (judgement.end) {
      ++report_.ends[*judgement.end];
      if (options_.trace) *options_.trace << "  ended: " << Describe(*judgement.end) << "\n";
    } else {
      Record(judgement.failure);
    }
  }

  bool EnoughFailures() const {
    // A stopAfterFailures of zero sets no limit.
    return options_.stopAfterFailures && report_.failures.size() >= options_.stopAfterFailures;
  }

  // Records a failure and ends the program, which the next event starts again.
  void Fail(const std::string& what) {
    Record(what);
    program_.reset();
  }

  void Record(const std::string& what) {
    // A failure is tied to the last event sent; before any event, as with a failed first start, it
    // reads index 0 and "(none yet)".
    report_.failures.push_back({lastIndex_, lastEvent_, what});
    if (options_.trace) *options_.trace << "  FAILURE: " << what << "\n";
  }

  SoakOptions options_;
  Report report_;
  std::optional<driver::Program> program_;
  uint64_t lastIndex_ = 0;
  std::string lastEvent_ = "(none yet)";
  Scene lastScene_;
  Act lastAct_;
  int failedStarts_ = 0;
};

}  // namespace

Report Soak(ProgramId program, const SoakOptions& options) { return Soaker(program, options).Run(); }

std::string Summarise(const Report& report) {
  std::ostringstream out;
  out << "soak " << NameOf(report.program) << ": seed " << report.seed << ", " << report.eventsSent << " events, "
      << report.starts << " starts, " << static_cast<long long>(report.seconds + 0.5) << " s\n";
  out << "  ends:";
  // Kinds print in the order of kEndKinds, and kinds never seen are left out.
  for (EndKind kind : kEndKinds) {
    if (const auto seen = report.ends.find(kind); seen != report.ends.end()) {
      out << " " << Describe(kind) << " " << seen->second << ";";
    }
  }
  if (report.ends.empty()) out << " none";
  out << "\n  failures: " << report.failures.size() << "\n";
  for (const Failure& failure : report.failures) {
    out << "    after event " << failure.index << " (" << failure.event << "): " << failure.what << "\n";
  }
  return out.str();
}

}  // namespace soak
