// Helpers the figures share: a fine clock, the built files, finding a control by its
// caption, and text formatting.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "driver.h"

namespace bench {

// Milliseconds on the performance counter.
double NowMs();

// BinFolder()\<file>; whether it exists, and its size.
std::wstring BuiltFile(const std::wstring& file);
std::optional<int64_t> FileBytes(const std::wstring& path);
bool IsBuilt(const std::wstring& file);

// The first descendant window of `parent` whose text is `caption`, or nullptr.
HWND FindControl(HWND parent, const std::wstring& caption);

// Presses a button of a box the quick way: BM_CLICK, posted so we never wait on the box.
void PostClick(HWND button);

// Polls `match` on the program's visible windows every millisecond; the window and the
// time it was first seen, or nothing once the program has ended or the deadline passed.
struct Sighting {
  HWND window = nullptr;
  double at = 0;
};
Sighting WatchFor(const driver::Program& program, const driver::WindowMatch& match, double deadlineMs);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bench
