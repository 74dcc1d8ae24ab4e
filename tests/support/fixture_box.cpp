// A tiny program for proving the driver before the real programs exist. It greets with a
// warning box (OK/Cancel, Cancel the default; Cancel ends it with code 2), then shows a
// window of 320 x 200 client pixels at (100, 80), painted with the bitmap file named by its
// argument. A click shows "Click at X,Y"; a character shows "WM_CHAR 0xNN" or
// "WM_SYSCHAR 0xNN" and an arrow key "WM_KEYDOWN 0xNN" (Yes ends it with code 6);
// Alt+Q says "Goodbye" and ends it with code 3; closing the window ends it with code 7.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Fixture";
constexpr wchar_t kGreeting[] = L"Hello from the fixture.\nSecond line.";
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 200;
constexpr int kExitCancelled = 2;
constexpr int kExitGoodbye = 3;
constexpr int kExitYes = 6;
constexpr int kExitClosed = 7;

std::vector<unsigned char> g_bitmapFile;  // the picture to paint, a whole bitmap file

std::vector<unsigned char> ReadWholeFile(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (g_bitmapFile.size() > sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) {
    const auto* fileHeader = reinterpret_cast<const BITMAPFILEHEADER*>(g_bitmapFile.data());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(g_bitmapFile.data() + sizeof(BITMAPFILEHEADER));
    const LONG width = info->bmiHeader.biWidth;
    const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, g_bitmapFile.data() + fileHeader->bfOffBits, info,
                      DIB_RGB_COLORS);
  }
  EndPaint(window, &paint);
}

void Report(HWND window, const wchar_t* message, unsigned code) {
  wchar_t text[64];
  swprintf(text, 64, L"%ls 0x%02X", message, code);
  if (MessageBoxW(window, text, kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) PostQuitMessage(kExitYes);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_LBUTTONUP: {
      wchar_t text[64];
      swprintf(text, 64, L"Click at %d,%d", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      MessageBoxW(window, text, kTitle, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    case WM_SYSCHAR:
      if (wParam == 'q') {
        MessageBoxW(window, L"Goodbye", kTitle, MB_OK);
        PostQuitMessage(kExitGoodbye);
      } else {
        Report(window, L"WM_SYSCHAR", static_cast<unsigned>(wParam));
      }
      return 0;
    case WM_CHAR:
      Report(window, L"WM_CHAR", static_cast<unsigned>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam >= VK_LEFT && wParam <= VK_DOWN) Report(window, L"WM_KEYDOWN", static_cast<unsigned>(wParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kExitClosed);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring Argument(const wchar_t* commandLine) {
  std::wstring argument = commandLine;
  if (argument.size() >= 2 && argument.front() == L'"' && argument.back() == L'"') {
    argument = argument.substr(1, argument.size() - 2);
  }
  return argument;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  if (MessageBoxW(nullptr, kGreeting, kTitle, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK) {
    return kExitCancelled;
  }
  g_bitmapFile = ReadWholeFile(Argument(commandLine));

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"FixtureWindow";
  RegisterClassW(&windowClass);

  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND window = CreateWindowExW(0, L"FixtureWindow", L"Fixture window", WS_OVERLAPPEDWINDOW, 100, 80,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
  ShowWindow(window, SW_SHOW);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
