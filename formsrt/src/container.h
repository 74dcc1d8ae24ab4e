// What every window that holds controls does alike: the form's window and those of the
// PictureBox and Frame controls. A container draws the windowless controls it holds (Image,
// Shape, Label) beneath its child windows, turns a press and release on one of its Images into
// that Image's Click, and passes its child controls' notifications on to their kinds.
#pragma once

#include <windows.h>

#include <optional>

namespace formsrt {

class FormInstance;

// The object handed to CreateWindowEx, attached to its window at WM_NCCREATE and found again
// for every later message; null before (WM_GETMINMAXINFO comes first).
template <typename Object>
Object* attachedObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The messages a container answers for the controls it holds; nothing for any other.
std::optional<LRESULT> handleContainerMessage(FormInstance& form, int containerRow, HWND window, UINT message,
                                              WPARAM wParam, LPARAM lParam);

// Draws the windowless controls of the container, those listed first on top.
void paintWindowless(const FormInstance& form, int containerRow, HDC dc);

// The window procedure of the PictureBox and Frame controls: the control's own face (its
// kind's paint), then what it holds.
LRESULT CALLBACK containerControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace formsrt
