// Holds one hidden window until it is killed, so that Wine's desktop process and server
// stay up between test programs and each of them starts warm. Once the window exists it
// creates the file named by its argument, which tells the caller the session is ready.
#include <windows.h>

#include <string>

namespace {

// Wine's desktop process ends a few seconds after the last window of the session is gone.
HWND CreateHiddenWindow(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"KeepSession";
  if (!RegisterClassW(&windowClass)) return nullptr;
  return CreateWindowW(L"KeepSession", L"keep session", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                       nullptr, nullptr, instance, nullptr);
}

void MarkReady(std::wstring path) {
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  if (path.empty()) return;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  if (!CreateHiddenWindow(instance)) return 1;
  MarkReady(commandLine);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
