// Places, bounded waits, window queries and started programs.
#include <algorithm>
#include <stdexcept>

#include "driver.h"

namespace driver {

// Asks for the running executable's path, trims the buffer to the returned length and cuts at the
// last slash or backslash.
std::wstring BinFolder() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return path.substr(0, path.find_last_of(L"\\/"));
}

// Adjacent string literals concatenate, so the empty L"" makes the macro's text a wide string.
std::wstring PicturesFolder() { return L"" TEST_PICTURES_DIR; }

std::wstring PicturePath(const std::wstring& fileName) { return PicturesFolder() + L"\\" + fileName; }

// Calls done until it returns true; after the deadline it asks done once more, so a condition that
// came true during the last sleep still counts. pollEvery's count goes to Sleep as milliseconds.
bool WaitUntil(const std::function<bool()>& done, Duration timeout, Duration pollEvery) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    Sleep(static_cast<DWORD>(pollEvery.count()));
  }
  return true;
}

WindowMatch AnyWindow() {
  return [](HWND) { return true; };
}

WindowMatch WithClass(const std::wstring& className) {
  return [className](HWND window) { return ClassName(window) == className; };
}

WindowMatch WithoutClass(const std::wstring& className) {
  return [className](HWND window) { return ClassName(window) != className; };
}

WindowMatch WithTitle(const std::wstring& title) {
  return [title](HWND window) { return Text(window) == title; };
}

// "#32770" is the system dialog class that message boxes use.
WindowMatch IsMessageBox() { return WithClass(L"#32770"); }

namespace {

// Carries the search through EnumWindows' LPARAM to CollectWindow and gathers the results.
struct ProcessWindows {
  DWORD processId;
  bool visibleOnly;
  std::vector<HWND> found;
};

// Enumeration callbacks must be stdcall on i686: a lambda does not convert.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  // EnumWindows lists top-level windows only; each one owned by the process, and visible when
  // asked, is kept, and returning TRUE lets the enumeration go on.
  auto* search = reinterpret_cast<ProcessWindows*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(window))) search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> WindowsOfProcess(DWORD processId, bool visibleOnly) {
  ProcessWindows search{processId, visibleOnly, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Quotes keep a path with spaces as one argument; quotes inside the text are not escaped.
std::wstring QuoteArgument(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace

// Starts name.exe from the test executable's folder, with that folder as the working directory and
// the quoted path first on the command line; handles are not inherited.
Program Program::Start(const std::wstring& name, const std::wstring& arguments) {
  const std::wstring folder = BinFolder();
  const std::wstring path = folder + L"\\" + name + L".exe";
  std::wstring commandLine = QuoteArgument(path);
  if (!arguments.empty()) commandLine += L" " + arguments;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  const auto start = [&] {
    // CreateProcessW may write into the command line, so it gets the string's writable data.
    return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &started);
  };
  bool startedOk = start();
  // Under load, Wine now and then fails a start with ERROR_INTERNAL_ERROR; a second try works.
  if (!startedOk && GetLastError() == ERROR_INTERNAL_ERROR) {
    // A short pause before the single retry.
    Sleep(100);
    startedOk = start();
  }
  if (!startedOk) {
    throw std::runtime_error("cannot start " + Narrow(path) + ": error " + std::to_string(GetLastError()));
  }
  // Only the process handle is kept; the thread handle is closed right away.
  CloseHandle(started.hThread);
  return Program(started.hProcess, started.dwProcessId);
}

// The moved-from object keeps a null handle, so its End and destructor do nothing.
Program::Program(Program&& other) noexcept : process_(other.process_), id_(other.id_) {
  other.process_ = nullptr;
}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    // This object's own process is ended before it takes over the other's.
    End();
    process_ = other.process_;
    id_ = other.id_;
    other.process_ = nullptr;
  }
  return *this;
}

Program::~Program() { End(); }

// A process still running is killed with exit code 1 and given up to 5 s to go; the null handle
// afterwards makes later calls do nothing.
void Program::End() {
  if (!process_) return;
  if (IsRunning()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
  process_ = nullptr;
}

// A zero-timeout wait that times out means the process handle is not yet signalled.
bool Program::IsRunning() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::vector<HWND> Program::VisibleWindows() const { return WindowsOfProcess(id_, true); }

std::vector<HWND> Program::TopLevelWindows() const { return WindowsOfProcess(id_, false); }

// Counts only visible top-level windows.
size_t Program::CountWindows(const WindowMatch& match) const {
  const std::vector<HWND> windows = VisibleWindows();
  return static_cast<size_t>(std::count_if(windows.begin(), windows.end(), match));
}

// Returns the first visible window that matches, in EnumWindows order, or nullptr when the timeout
// passes.
HWND Program::WaitForWindow(const WindowMatch& match, Duration timeout) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : VisibleWindows()) {
          if (match(window)) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

HWND Program::WaitForMessageBox(Duration timeout) const { return WaitForWindow(IsMessageBox(), timeout); }

// True once no visible window matches, false if one still does at the timeout.
bool Program::WaitForNoWindow(const WindowMatch& match, Duration timeout) const {
  return WaitUntil(
      [&] {
        for (HWND window : VisibleWindows()) {
          if (match(window)) return false;
        }
        return true;
      },
      timeout);
}

// The timeout's count is used as milliseconds; nullopt means the process had not ended in time.
std::optional<DWORD> Program::WaitForExit(Duration timeout) const {
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

// The first call measures the UTF-8 size and the second fills it; empty text returns early,
// because a zero-length conversion fails.
std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

}  // namespace driver
