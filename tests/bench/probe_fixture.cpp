// A program whose GDI objects, private memory and CPU time grow when asked, to prove the
// bench's probes read another process correctly. A sent message asks; it returns when done.
#include <windows.h>

namespace {

constexpr UINT kMakeGdiObjects = WM_APP + 1;  // wParam objects: brushes, kept
constexpr UINT kCommitMemory = WM_APP + 2;    // wParam kilobytes, committed and written, kept
constexpr UINT kBurnCpu = WM_APP + 3;         // wParam milliseconds of busy work

LRESULT CALLBACK FixtureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMakeGdiObjects:
      for (WPARAM i = 0; i < wParam; ++i) CreateSolidBrush(RGB(i, 0, 0));  // leaked on purpose
      return 0;
    case kCommitMemory: {
      auto* bytes = static_cast<volatile char*>(
          VirtualAlloc(nullptr, wParam * 1024, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
      for (WPARAM at = 0; bytes && at < wParam * 1024; at += 4096) bytes[at] = 1;
      return bytes != nullptr;
    }
    case kBurnCpu: {
      const DWORD start = GetTickCount();
      while (GetTickCount() - start < wParam) {
        // Asking the clock each turn keeps the loop from being optimised away.
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FixtureProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"ProbeFixture";
  if (!RegisterClassW(&windowClass)) return 1;
  // Never activated: activation would paint and make objects of its own at any moment.
  HWND window = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"ProbeFixture", L"probe fixture",
                                WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  // Painted before the loop: the first paint makes GDI objects of its own, which a test
  // must not count as the ones it asked for.
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
