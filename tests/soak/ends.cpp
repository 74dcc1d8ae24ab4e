/*
 * Decides whether a program's exit during a soak run is one of its expected ways out. JudgeEnd
 * takes the scene shown just before the last act, the act itself and the exit code. A nonzero code
 * is rejected at once. Otherwise the first rule in kEndRules for that program whose predicate
 * accepts the scene and act names the EndKind. The predicates read the scene's windows (front
 * first, boxes flagged), the focused control and whether it is a button, and the act's click
 * target or exact key chord; a rejection carries a description built from DescribeAct and
 * Describe(Scene).
 */
#include "ends.h"

#include <algorithm>
#include <cstdio>

namespace soak {

// Gondrel leaves the switch so that every path returns a name; ProgramNamed depends on the names
// being distinct.
const char* NameOf(ProgramId program) {
  switch (program) {
    case ProgramId::Window: return "Window";
    case ProgramId::Blun: return "Blun";
    case ProgramId::Gondrel: break;
  }
  return "Gondrel";
}

std::optional<ProgramId> ProgramNamed(const std::string& name) {
  for (ProgramId program : kPrograms) {
    if (name == NameOf(program)) return program;
  }
  return std::nullopt;
}

const char* Describe(EndKind kind) {
  switch (kind) {
    case EndKind::ExitButton: return "Exit button";
    case EndKind::FormClosed: return "form closed";
    case EndKind::QuitAfterYes: return "quit after Yes";
    case EndKind::Congratulated: return "congratulations";
    case EndKind::HiddenButton: break;
  }
  return "hidden button";
}

namespace {

// Captions keep their & access-key markers, so they are compared with the controls' captions
// exactly as stored.
const std::wstring kExit = L"E&xit";
const std::wstring kHiddenButton = L"&@";
const std::wstring kOk = L"OK";
const std::wstring kJustKidding = L"(Just kidding)";
const std::wstring kCongratulations = L"Congratulations!";

using Keys = std::vector<WORD>;
// Key chords are listed in pressing order, and Pressed compares them exactly, so order and extra
// keys both matter.
const Keys kAltF4 = {VK_MENU, VK_F4};
const Keys kX = {'X'};
const Keys kShift2 = {VK_SHIFT, '2'};
const Keys kSpace = {VK_SPACE};
const Keys kEnter = {VK_RETURN};
const Keys kEscape = {VK_ESCAPE};

bool AnyBox(const Scene& scene) {
  return std::any_of(scene.windows.begin(), scene.windows.end(), [](const ShownWindow& w) { return w.box; });
}

bool BoxSays(const Scene& scene, const std::wstring& text) {
  return std::any_of(scene.windows.begin(), scene.windows.end(),
                     [&](const ShownWindow& w) { return w.box && w.text == text; });
}

// The form in front, when no box is: where clicks and keys go.
const ShownWindow* FrontForm(const Scene& scene) {
  // A box anywhere in the scene blocks the forms; windows.front() is taken as the window in front.
  if (scene.windows.empty() || AnyBox(scene)) return nullptr;
  return &scene.windows.front();
}

bool FrontFormHas(const Scene& scene, const std::wstring& caption) {
  const ShownWindow* form = FrontForm(scene);
  return form && std::find(form->controls.begin(), form->controls.end(), caption) != form->controls.end();
}

bool Pressed(const Act& act, const Keys& keys) { return !act.click && act.keys == keys; }

// An access key: with Alt, or alone while a button has the focus, as in the platform's dialogs.
bool PressesAccessKey(const Scene& scene, const Act& act, const Keys& key) {
  // kX gives {VK_MENU, 'X'}, and kShift2 gives {VK_MENU, VK_SHIFT, '2'}.
  Keys withAlt = {VK_MENU};
  withAlt.insert(withAlt.end(), key.begin(), key.end());
  return Pressed(act, withAlt) || (scene.focusOnButton && Pressed(act, key));
}

// Keys that press a focused push button.
bool PressesFocused(const Act& act) { return Pressed(act, kSpace) || Pressed(act, kEnter); }

// A box's OK or its title bar's close button clicked, or a key the platform gives every OK box.
bool DismissesBox(const Act& act) {
  // A click counts only when it lands on a box, on OK or on the close button.
  if (act.click) return act.onBox && (act.control == kOk || act.onCloseButton);
  return Pressed(act, kEnter) || Pressed(act, kSpace) || Pressed(act, kEscape) || Pressed(act, kAltF4);
}

bool ClosesForm(const Scene& scene, const Act& act) { return FrontForm(scene) && Pressed(act, kAltF4); }

struct EndRule {
  ProgramId program;
  EndKind kind;
  bool (*explains)(const Scene&, const Act&);
};

// JudgeEnd takes the first rule matching both program and predicate.
const EndRule kEndRules[] = {
    {ProgramId::Window, EndKind::ExitButton,
     [](const Scene& s, const Act& a) {
       // Exit counts only while the front form shows it and no box is up.
       if (!FrontFormHas(s, kExit)) return false;
       return (a.click && !a.onBox && a.control == kExit) || PressesAccessKey(s, a, kX) ||
              (PressesFocused(a) && s.focus == kExit);
     }},
    {ProgramId::Window, EndKind::FormClosed, ClosesForm},
    {ProgramId::Blun, EndKind::QuitAfterYes,
     [](const Scene& s, const Act& a) { return BoxSays(s, kJustKidding) && DismissesBox(a); }},
    {ProgramId::Blun, EndKind::FormClosed, ClosesForm},
    {ProgramId::Gondrel, EndKind::Congratulated,
     [](const Scene& s, const Act& a) { return BoxSays(s, kCongratulations) && DismissesBox(a); }},
    {ProgramId::Gondrel, EndKind::HiddenButton,
     [](const Scene& s, const Act& a) {
       if (!FrontForm(s)) return false;
       // kShift2 is taken as the access key of the button captioned kHiddenButton.
       return PressesAccessKey(s, a, kShift2) || (PressesFocused(a) && s.focus == kHiddenButton);
     }},
    {ProgramId::Gondrel, EndKind::FormClosed, ClosesForm},
};

// Printable ASCII is kept, CR and LF become spaces and anything else becomes '?', so a message
// stays on one line.
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += (c >= 32 && c < 127) ? static_cast<char>(c) : (c == L'\r' || c == L'\n') ? ' ' : '?';
  return narrow;
}

std::string DescribeAct(const Act& act) {
  if (!act.click) return "keys " + DescribeKeys(act.keys);
  std::string text = act.onBox ? "a click on a box" : "a click on a form";
  if (!act.control.empty()) text += " at \"" + Narrow(act.control) + "\"";
  return text;
}

}  // namespace

Judgement JudgeEnd(ProgramId program, const Scene& before, const Act& act, DWORD exitCode) {
  char code[16];
  // Sixteen bytes hold the ten characters of, for example, "0x00000001" and the terminator.
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(exitCode));
  if (exitCode != 0) {
    return {std::nullopt, std::string("ended with exit code ") + code + " after " + DescribeAct(act) + " on " +
                              Describe(before)};
  }
  for (const EndRule& rule : kEndRules) {
    // An empty reason marks a recognised end.
    if (rule.program == program && rule.explains(before, act)) return {rule.kind, ""};
  }
  return {std::nullopt, "an end that no way out explains, after " + DescribeAct(act) + " on " + Describe(before)};
}

bool IsRuntimeErrorReport(const ShownWindow& window) {
  // rfind starting at 0 tests for the prefix only.
  return window.box && window.text.rfind(L"Run-time error", 0) == 0;
}

// Windows are listed front first, for example: box "..." over form "...", focus "...".
std::string Describe(const Scene& scene) {
  if (scene.windows.empty()) return "no window";
  std::string text;
  for (const ShownWindow& window : scene.windows) {
    text += text.empty() ? "" : " over ";
    text += (window.box ? "box \"" : "form \"") + Narrow(window.text) + "\"";
  }
  if (!scene.focus.empty()) text += ", focus \"" + Narrow(scene.focus) + "\"";
  return text;
}

}  // namespace soak
