// Mouse and keyboard through SendInput, as a user's hand would act.
#include <stdexcept>

#include "driver.h"

namespace driver {

LONG AbsoluteMouseCoordinate(int pixel, int extent) {
  // SendInput lands on (coordinate * extent) >> 16: round up so that gives back `pixel`.
  return static_cast<LONG>((static_cast<int64_t>(pixel) * 65536 + extent - 1) / extent);
}

namespace {

INPUT MouseInput(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = AbsoluteMouseCoordinate(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = AbsoluteMouseCoordinate(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  return input;
}

void Send(std::vector<INPUT> inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) throw std::runtime_error("SendInput sent " + std::to_string(sent) + " of " +
                                                      std::to_string(inputs.size()) + " events");
}

bool CursorAt(POINT where) {
  POINT cursor{};
  return GetCursorPos(&cursor) && cursor.x == where.x && cursor.y == where.y;
}

bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RMENU: case VK_RCONTROL:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool release) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

}  // namespace

void MoveMouse(POINT screen) {
  constexpr Duration kHoldStill = 50ms;
  auto heldSince = std::chrono::steady_clock::now();
  bool wasThere = false;
  const bool settled = WaitUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!CursorAt(screen)) {
          // Not there yet, or a late pointer event moved it back: move again.
          Send({MouseInput(screen, 0)});
          wasThere = false;
          return false;
        }
        if (!wasThere) {
          wasThere = true;
          heldSince = now;
        }
        return now - heldSince >= kHoldStill;
      },
      2s);
  if (!settled) {
    POINT cursor{};
    GetCursorPos(&cursor);
    throw std::runtime_error("the cursor did not stay at (" + std::to_string(screen.x) + "," +
                             std::to_string(screen.y) + "); it is at (" + std::to_string(cursor.x) + "," +
                             std::to_string(cursor.y) + ")");
  }
}

void Click(POINT screen) {
  MoveMouse(screen);
  // Each event carries the point, so the press and the release both land there.
  Send({MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

void ClickInClient(HWND window, POINT client) {
  ClientToScreen(window, &client);
  Click(client);
}

void PressKeys(const std::vector<WORD>& chord) {
  std::vector<INPUT> inputs;
  for (WORD key : chord) inputs.push_back(KeyInput(key, false));
  for (auto key = chord.rbegin(); key != chord.rend(); ++key) inputs.push_back(KeyInput(*key, true));
  Send(std::move(inputs));
}

void PressKey(WORD key) { PressKeys({key}); }

bool Activate(HWND window) {
  SetForegroundWindow(window);
  // Foreground first, then the window's thread moves its focus in: a key typed between the
  // two goes to the focus the thread had before.
  return WaitUntil(
      [&] {
        const HWND focus = FocusOf(window);
        return GetForegroundWindow() == window && (focus == window || IsChild(window, focus));
      },
      2s);
}

}  // namespace driver
