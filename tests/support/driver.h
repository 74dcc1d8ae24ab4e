// The black-box driver: acts on the programs under test as a user would. It starts a
// program, finds its windows, reads message boxes, clicks and types through SendInput,
// reads screen pixels and waits for the program to end. Shared by every program's tests.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace driver {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// Warm, a program shows its first window in about 200 ms; cold, in about 1 s.
inline constexpr Duration kWindowWait = 10s;
inline constexpr Duration kExitWait = 5s;
// A thread that takes longer than this to answer a message is hung.
inline constexpr Duration kAnswerWait = 5s;

// ---- Places ----

// The folder of the running test executable: programs and formsrt.dll are built beside it.
std::wstring BinFolder();
// The project's pictures folder, as a path that Windows code under Wine can open.
std::wstring PicturesFolder();
std::wstring PicturePath(const std::wstring& fileName);

// ---- Waiting ----

// Polls `done` every `pollEvery` until it holds or `timeout` has passed; tells whether it
// held. The one polling wait: the tests, the bench and the soak all wait through it.
bool WaitUntil(const std::function<bool()>& done, Duration timeout, Duration pollEvery = 10ms);

// ---- Windows ----

using WindowMatch = std::function<bool(HWND)>;
WindowMatch AnyWindow();
WindowMatch WithClass(const std::wstring& className);
WindowMatch WithoutClass(const std::wstring& className);
WindowMatch WithTitle(const std::wstring& title);
WindowMatch IsMessageBox();  // the system's message box: class "#32770"

std::wstring ClassName(HWND window);
std::wstring Text(HWND window);  // asks the window (WM_GETTEXT), also across processes
RECT WindowRect(HWND window);
RECT ClientRectOnScreen(HWND window);
LONG Style(HWND window);
LONG ExStyle(HWND window);
// The documented rule: a visible top-level window gets a taskbar button when it is unowned
// and not a tool window, or when it has WS_EX_APPWINDOW.
bool TaskbarButtonRule(bool visible, bool topLevel, bool owned, LONG exStyle);
bool HasTaskbarButton(HWND window);
// The focus window of the GUI thread that owns `window` (GetGUIThreadInfo).
HWND FocusOf(HWND window);
// Whether the thread that owns `window` takes a message and answers it within `within`:
// false when it is hung, or when the window is gone.
bool Answers(HWND window, Duration within = kAnswerWait);
// Asks the window to close, as its close box does (posts WM_CLOSE).
void Close(HWND window);
// Whether a click at the screen point lands on `window` or a window inside it: what a test
// that expects nothing of a click checks first, so that a click lost elsewhere cannot pass.
bool LandsOn(POINT screen, HWND window);
// Posts Alt+`key` straight to the window as the WM_SYSCHAR that the platform makes of it:
// reaches a window that a user's keys cannot, one that is disabled or lies beneath another.
void PostAccessKey(HWND window, wchar_t key);

// ---- Programs ----

// A started program; ends the process on destruction if it still runs.
class Program {
 public:
  // Starts BinFolder()\<name>.exe with `arguments`; throws std::runtime_error when it cannot.
  static Program Start(const std::wstring& name, const std::wstring& arguments = L"");

  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  DWORD Id() const { return id_; }
  bool IsRunning() const;
  // Visible top-level windows of the process, topmost first.
  std::vector<HWND> VisibleWindows() const;
  size_t CountWindows(const WindowMatch& match) const;  // of those, how many match
  // Its top-level windows, hidden ones too, topmost first.
  std::vector<HWND> TopLevelWindows() const;
  // The first visible top-level window that matches, or nullptr after `timeout`.
  HWND WaitForWindow(const WindowMatch& match, Duration timeout = kWindowWait) const;
  HWND WaitForMessageBox(Duration timeout = kWindowWait) const;
  // Waits until no visible top-level window matches; tells whether that happened in time.
  bool WaitForNoWindow(const WindowMatch& match, Duration timeout = kWindowWait) const;
  // The exit code once the process has ended, or nothing if it still runs after `timeout`.
  std::optional<DWORD> WaitForExit(Duration timeout = kExitWait) const;

 private:
  Program(HANDLE process, DWORD id) : process_(process), id_(id) {}
  void End();

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// ---- Message boxes ----

enum class BoxIcon { None, Exclamation, Information, Question, Error, Unknown };
std::ostream& operator<<(std::ostream& out, BoxIcon icon);

struct BoxButton {
  int id;             // IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7, ...
  std::wstring text;  // the caption, "&" included
  bool operator==(const BoxButton&) const = default;
};
std::ostream& operator<<(std::ostream& out, const BoxButton& button);

struct MessageBoxView {
  std::wstring title;
  std::wstring text;               // exactly as shown, line breaks included
  std::vector<BoxButton> buttons;  // in the order of their ids
  int defaultButton = 0;           // the id of the BS_DEFPUSHBUTTON button, 0 if none
  BoxIcon icon = BoxIcon::Unknown;
};

// The id of a message box's text, a static control.
inline constexpr int kMessageBoxTextId = 0xFFFF;
// Reads a message box once it is painted (bounded wait for its icon to settle).
MessageBoxView ReadMessageBox(HWND box);
// Its text alone, at once: what the bench and the soak read in passing.
std::wstring MessageBoxText(HWND box);
// Which system icon the box shows, by comparing its pixels with each candidate drawn.
BoxIcon IdentifyBoxIcon(HWND box);
// Clicks the box's button with this id in its middle and waits until the box has gone;
// throws if the box has no such button or stays.
void PressButton(HWND box, int id);

// ---- Mouse and keyboard (SendInput) ----

// The absolute mouse coordinate (0..65535) that SendInput maps to `pixel` on an axis of
// `extent` pixels.
LONG AbsoluteMouseCoordinate(int pixel, int extent);
// Moves the cursor and waits until it has held still there for 50 ms: a late pointer
// event can otherwise put it back just after a window appears.
void MoveMouse(POINT screen);
void Click(POINT screen);
void ClickInClient(HWND window, POINT client);
// Presses the keys in order and releases them in reverse: {VK_MENU, VK_SHIFT, '2'} is
// Alt+Shift+2, which arrives as WM_SYSCHAR '@'.
void PressKeys(const std::vector<WORD>& chord);
void PressKey(WORD key);
// Brings the window to the foreground and waits until its thread's focus lies in it, where keys go.
bool Activate(HWND window);

// ---- Pixels ----

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, top row first

  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Pixels&) const = default;
};

// The screen's pixels in `area` (one BitBlt from the screen into a DIB section).
Pixels CaptureScreen(const RECT& area);
Pixels Crop(const Pixels& pixels, const RECT& area);

// An uncompressed 24-bit bitmap file; either row order. Throws std::runtime_error otherwise.
Pixels DecodeBmp(const std::vector<uint8_t>& file);
std::vector<uint8_t> EncodeBmp(const Pixels& pixels);  // 24-bit, bottom-up
Pixels LoadBmp(const std::wstring& path);
void SaveBmp(const Pixels& pixels, const std::wstring& path);
std::vector<uint8_t> ReadFileBytes(const std::wstring& path);  // throws when unreadable

struct PixelDiff {
  SIZE expectedSize{};
  SIZE actualSize{};
  bool sameSize = true;
  int differing = 0;  // pixels that differ (all of them when the sizes differ)
  int total = 0;
  POINT first{-1, -1};  // the first differing pixel, row by row
  uint32_t expected = 0;
  uint32_t actual = 0;
  bool Same() const { return sameSize && differing == 0; }
};
PixelDiff Compare(const Pixels& expected, const Pixels& actual);
std::ostream& operator<<(std::ostream& out, const PixelDiff& diff);

// Narrow text for failure messages.
std::string Narrow(const std::wstring& text);

}  // namespace driver
