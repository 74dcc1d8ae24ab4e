// PictureBox: a bordered child window showing its picture, a container of other controls.
#include "colors.h"
#include "control.h"

namespace formsrt {

const wchar_t kPictureBoxClass[] = L"FormsRt.PictureBox";

void paintPictureBox(const Control& control, HDC dc) {
  RECT client;
  GetClientRect(control.window, &client);
  fillRect(dc, client, colorRef(kUnset, control.kind->backColor));
  // At natural size from the top-left corner inside the border, cut off by the client area.
  if (control.picture) drawBitmap(dc, *control.picture, 0, 0);
}

}  // namespace formsrt
