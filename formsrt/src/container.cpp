#include "container.h"

#include "control.h"
#include "form.h"

#include <windowsx.h>

namespace formsrt {

std::optional<LRESULT> handleContainerMessage(FormInstance& form, int containerRow, HWND window, UINT message,
                                              WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // A control's notification comes to its parent, whichever container that is.
      if (Control* control = form.controlOfWindow(reinterpret_cast<HWND>(lParam)); control && control->kind->command) {
        control->kind->command(*control, HIWORD(wParam));
        return 0;
      }
      return std::nullopt;
    case WM_VSCROLL:
      if (Control* control = form.controlOfWindow(reinterpret_cast<HWND>(lParam)); control && control->kind->scroll) {
        control->kind->scroll(*control, LOWORD(wParam));
        return 0;
      }
      return std::nullopt;
    case WM_LBUTTONDOWN:
      form.imageButtonDown(containerRow, window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      form.imageButtonUp(containerRow, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      form.imageCaptureLost();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints everything
    default:
      return std::nullopt;
  }
}

Control* controlOfContainerWindow(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    return control;
  }
  return reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace formsrt
