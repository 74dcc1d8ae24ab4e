// Which ends the programs may have. When a program ends during the soak, what was on
// screen before the last event and what that event did decide whether the end is one of
// the ways out the program offers, and which.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "events.h"

namespace soak {

enum class ProgramId { Window, Blun, Gondrel };
const char* NameOf(ProgramId program);
std::optional<ProgramId> ProgramNamed(const std::string& name);
inline constexpr ProgramId kPrograms[] = {ProgramId::Window, ProgramId::Blun, ProgramId::Gondrel};

// One visible top-level window of the program.
struct ShownWindow {
  bool box = false;                    // the system's message box (#32770)
  std::wstring text;                   // a box's message, or a form's caption
  std::vector<std::wstring> controls;  // the captions of its visible controls
  bool operator==(const ShownWindow&) const = default;
};

// What the user saw just before an event.
struct Scene {
  std::vector<ShownWindow> windows;  // topmost first
  std::wstring focus;                // the caption of the control with the keyboard focus
  bool focusOnButton = false;        // that control is a push button
  bool operator==(const Scene&) const = default;
};

// What an event did, as it was carried out against the scene.
struct Act {
  std::vector<WORD> keys;  // empty for a click
  bool click = false;
  bool onBox = false;      // the click landed on one of the program's boxes
  std::wstring control;    // the caption of the control under the click, if any
  bool onCloseButton = false;  // the click landed on the close button of the window's title bar
};

enum class EndKind {
  ExitButton,     // Window: "E&xit" on Form3, by click, Alt+X, or Space or Enter while it has the focus
  FormClosed,     // any program: Alt+F4 on a form
  QuitAfterYes,   // Blun: "(Just kidding)" dismissed, after Yes to the question
  Congratulated,  // Gondrel: "Congratulations!" dismissed
  HiddenButton,   // Gondrel: Alt+Shift+2, "@", or Space or Enter on the focused hidden button
};
const char* Describe(EndKind kind);
inline constexpr EndKind kEndKinds[] = {EndKind::ExitButton, EndKind::FormClosed, EndKind::QuitAfterYes,
                                        EndKind::Congratulated, EndKind::HiddenButton};

// The verdict on an end: a permitted kind, or what is wrong with it.
struct Judgement {
  std::optional<EndKind> end;
  std::string failure;  // empty when `end` is set
};
Judgement JudgeEnd(ProgramId program, const Scene& before, const Act& act, DWORD exitCode);

// The run time's report of a run-time error: a box whose message begins "Run-time error".
bool IsRuntimeErrorReport(const ShownWindow& window);

std::string Describe(const Scene& scene);

}  // namespace soak
