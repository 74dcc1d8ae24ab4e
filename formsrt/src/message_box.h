// The system's message boxes, modal to the whole program.
#pragma once

#include <windows.h>

#include <string>

namespace formsrt {

// Shows a box over the program's foremost shown, enabled form, or with every form disabled
// when none is shown; counts it as open meanwhile. Returns the button pressed, or no button
// (0 or less) when the system cannot show the box (GetLastError tells why).
int showMessageBox(const std::wstring& text, UINT style, const wchar_t* title);

}  // namespace formsrt
