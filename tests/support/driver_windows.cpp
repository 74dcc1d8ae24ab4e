// What a window looks like from outside: class, text, geometry, styles, taskbar, focus.
#include "driver.h"

namespace driver {

std::wstring ClassName(HWND window) {
  // The zeroed buffer gives an empty name if the call fails; longer names are cut to 255
  // characters.
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring Text(HWND window) {
  constexpr UINT kAnswerWithin = 1000;
  DWORD_PTR length = 0;
  // The timed send works across processes and gives up within 1 s on a hung window, returning
  // empty text rather than blocking.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerWithin, &length)) return {};
  // One extra character for the terminator WM_GETTEXT writes; the string is then cut to the count
  // copied.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kAnswerWithin, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientRectOnScreen(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  // Two points convert both corners of the client rectangle to screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

LONG ExStyle(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE); }

// Hidden or child windows never get a button; WS_EX_APPWINDOW always gives one; otherwise it takes
// an unowned window that is not a tool window.
bool TaskbarButtonRule(bool visible, bool topLevel, bool owned, LONG exStyle) {
  if (!visible || !topLevel) return false;
  if (exStyle & WS_EX_APPWINDOW) return true;
  return !owned && !(exStyle & WS_EX_TOOLWINDOW);
}

bool HasTaskbarButton(HWND window) {
  // Top-level means the parent is the desktop window.
  const bool topLevel = GetAncestor(window, GA_PARENT) == GetDesktopWindow();
  const bool owned = GetWindow(window, GW_OWNER) != nullptr;
  return TaskbarButtonRule(IsWindowVisible(window), topLevel, owned, ExStyle(window));
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool Answers(HWND window, Duration within) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing, so a reply within the timeout (count in milliseconds) only shows that
  // the window's thread handles messages.
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(within.count()), &result) != 0;
}

bool LandsOn(POINT screen, HWND window) {
  HWND under = WindowFromPoint(screen);
  // True when the window under the point has window as its root.
  return under && GetAncestor(under, GA_ROOT) == window;
}

void Close(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

// The high word sets KF_ALTDOWN with a repeat count of 1, so the key arrives as Alt plus key;
// posting returns without waiting.
void PostAccessKey(HWND window, wchar_t key) { PostMessageW(window, WM_SYSCHAR, key, MAKELPARAM(1, KF_ALTDOWN)); }

}  // namespace driver
