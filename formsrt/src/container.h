// What every window that holds controls does alike: the form's window and those of the
// PictureBox and Frame controls.
#pragma once

#include <windows.h>

#include <optional>

namespace formsrt {

class FormInstance;
struct Control;

// The messages a container answers for the controls it holds: their notifications, which go
// on to the control's type, and clicks on its Images. Nothing for any other message.
std::optional<LRESULT> handleContainerMessage(FormInstance& form, int containerRow, HWND window, UINT message,
                                              WPARAM wParam, LPARAM lParam);

// The control a PictureBox or Frame window belongs to, attached when the window is created.
Control* controlOfContainerWindow(HWND window, UINT message, LPARAM lParam);

}  // namespace formsrt
