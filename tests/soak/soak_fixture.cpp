// A program that misbehaves on purpose, to prove that the soak sees it: a borderless form
// that, at the first click or letter, does what its argument names: crash, hang, show a
// run-time error report, end without a reason, or hide its window and stay.
#include <windows.h>

#include <cwchar>

namespace {

enum class Misdeed { Crash, Hang, Report, Stray, Vanish };

struct MisdeedName {
  const wchar_t* name;
  Misdeed misdeed;
};
constexpr MisdeedName kMisdeeds[] = {
    {L"crash", Misdeed::Crash}, {L"hang", Misdeed::Hang},     {L"report", Misdeed::Report},
    {L"stray", Misdeed::Stray}, {L"vanish", Misdeed::Vanish},
};

Misdeed g_misdeed = Misdeed::Crash;

void Misbehave(HWND form) {
  switch (g_misdeed) {
    case Misdeed::Crash: {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
      break;
    }
    case Misdeed::Hang:
      for (;;) Sleep(1000);
    case Misdeed::Report:
      MessageBoxW(form, L"Run-time error '5':\r\n\r\nInvalid procedure call or argument", L"Fixture", MB_ICONERROR);
      ExitProcess(5);
    case Misdeed::Stray:
      ExitProcess(0);
    case Misdeed::Vanish:
      ShowWindow(form, SW_HIDE);
      break;
  }
}

LRESULT CALLBACK FormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      Misbehave(form);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      if ((wParam >= 'a' && wParam <= 'z') || (wParam >= 'A' && wParam <= 'Z')) Misbehave(form);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(form, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  for (const MisdeedName& entry : kMisdeeds) {
    if (std::wcsstr(commandLine, entry.name)) g_misdeed = entry.misdeed;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"SoakFixture";
  if (!RegisterClassW(&windowClass)) return 1;
  HWND form = CreateWindowExW(0, L"SoakFixture", L"Fixture", WS_POPUP, 0, 0, 441, 335, nullptr, nullptr, instance,
                              nullptr);
  if (!form) return 1;
  ShowWindow(form, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
