#include "container.h"

#include "control.h"
#include "events.h"
#include "form.h"

#include <windowsx.h>

#include <utility>

namespace formsrt {

namespace {

// The topmost windowless control of the container under the point that raises Click.
Control* imageAt(FormInstance& form, int containerRow, POINT point) {
  for (Control& control : form.controls()) {
    if (control.containerRow == containerRow && control.kind->presence == Presence::Windowless &&
        (control.kind->events & eventBit(Event::Click)) && PtInRect(&control.bounds, point)) {
      return &control;
    }
  }
  return nullptr;
}

void onButtonDown(FormInstance& form, int containerRow, HWND container, POINT point) {
  form.pressedImage() = imageAt(form, containerRow, point);
  if (form.pressedImage()) SetCapture(container);  // to hear of the release wherever it happens
}

void onButtonUp(FormInstance& form, int containerRow, POINT point) {
  Control* pressed = std::exchange(form.pressedImage(), nullptr);
  if (!pressed) return;
  ReleaseCapture();
  // A click: pressed and released on the same Image.
  if (imageAt(form, containerRow, point) == pressed) raiseEvent(form, pressed, Event::Click);
}

}  // namespace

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
      onButtonDown(form, containerRow, window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      onButtonUp(form, containerRow, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      form.pressedImage() = nullptr;
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints everything
    default:
      return std::nullopt;
  }
}

void paintWindowless(const FormInstance& form, int containerRow, HDC dc) {
  // Bottom row first, so that the rows listed earlier lie on top.
  const std::vector<Control>& controls = form.controls();
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    if (control->containerRow != containerRow || control->kind->presence != Presence::Windowless) continue;
    const SavedContext saved(dc);
    const RECT& bounds = control->bounds;
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    control->kind->paint(*control, dc);
  }
}

LRESULT CALLBACK containerControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* control = attachedObject<Control>(window, message, lParam);
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  const int row = static_cast<int>(control->row);
  switch (message) {
    case WM_PAINT: {
      const PaintContext paint(window);
      control->kind->paint(*control, paint.dc());
      paintWindowless(*control->form, row, paint.dc());
      return 0;
    }
    case WM_LBUTTONDOWN:
      // A click gives the focus to a container that takes it (a PictureBox), as to a button.
      if (control->kind->takesFocus) SetFocus(window);
      break;
    default:
      break;
  }
  if (auto result = handleContainerMessage(*control->form, row, window, message, wParam, lParam)) return *result;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace formsrt
