// The baseline for a program whose first sight is its form: a borderless 441 x 335 window at
// 0,0, made and shown with the platform's API alone, closed as Blun's form is.
#include <windows.h>

namespace {

constexpr int kWidth = 441;
constexpr int kHeight = 335;

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareForm";
  if (!RegisterClassW(&windowClass)) return 1;
  HWND form = CreateWindowExW(0, L"BareForm", L"Blun 2001", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, instance, nullptr);
  if (!form) return 1;
  ShowWindow(form, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
