// PictureBox: a bordered child window showing its picture, a container of other controls.
#include "colors.h"
#include "container.h"
#include "control.h"
#include "form.h"

namespace formsrt {

const wchar_t kPictureBoxClass[] = L"FormsRt.PictureBox";

namespace {

void onPaint(const Control& control, HWND window) {
  const PaintContext paint(window);
  RECT client;
  GetClientRect(window, &client);
  fillRect(paint.dc(), client, colorRef(kUnset, control.kind->backColor));
  // At natural size from the top-left corner inside the border, cut off by the client area.
  if (control.description->picture) drawBitmap(paint.dc(), control.picture, 0, 0);
  control.form->paintWindowless(static_cast<int>(control.row), paint.dc());
}

}  // namespace

LRESULT CALLBACK pictureBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* control = controlOfContainerWindow(window, message, lParam);
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      onPaint(*control, window);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);  // a click gives a PictureBox the focus, as it gives it to a button
      break;
    default:
      break;
  }
  if (auto result = handleContainerMessage(*control->form, static_cast<int>(control->row), window, message, wParam, lParam)) {
    return *result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace formsrt
