/*
 * Shared tools for the figures: a millisecond clock, sizes of files in the build folder, a search
 * for a child window by its text, posted button clicks, a polling wait for a program's window, and
 * printf into a string. WatchFor times what it sees with NowMs, and IsBuilt is FileBytes applied
 * to BuiltFile.
 */
#include "measuring.h"

#include <cstdarg>
#include <cstdio>

namespace bench {

double NowMs() {
  // The counter's frequency is fixed while the system runs, so it is asked only once; at
  // 10,000,000 ticks a second, a count of 25,000,000 gives 2500 ms.
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

std::wstring BuiltFile(const std::wstring& file) { return driver::BinFolder() + L"\\" + file; }

std::optional<int64_t> FileBytes(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The size comes in two 32-bit halves: a high half of 1 and a low half of 0 give 4,294,967,296
  // bytes.
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool IsBuilt(const std::wstring& file) { return FileBytes(BuiltFile(file)).has_value(); }

namespace {

struct ControlSearch {
  std::wstring caption;
  HWND found = nullptr;
};

// Enumeration callbacks must be stdcall on i686.
BOOL CALLBACK MatchCaption(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<ControlSearch*>(context);
  // Returning FALSE stops the enumeration at the first matching child, so a later child with the
  // same text is never found.
  if (driver::Text(child) != search->caption) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

HWND FindControl(HWND parent, const std::wstring& caption) {
  ControlSearch search{caption};
  EnumChildWindows(parent, MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PostClick(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

Sighting WatchFor(const driver::Program& program, const driver::WindowMatch& match, double deadlineMs) {
  using namespace std::chrono_literals;
  Sighting sighting;
  // A program that has ended also ends the wait, and the sighting then stays empty.
  const auto sight = [&] {
    if (!program.IsRunning()) return true;
    const std::vector<HWND> windows = program.VisibleWindows();
    // When the poll saw it, before asking the window anything.
    const double seen = NowMs();
    for (HWND window : windows) {
      if (match(window)) {
        sighting = {window, seen};
        return true;
      }
    }
    return false;
  };
  driver::WaitUntil(sight, driver::Duration(static_cast<int64_t>(deadlineMs - NowMs())), 1ms);
  return sighting;
}

std::string Format(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace bench
