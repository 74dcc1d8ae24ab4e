// Label: text drawn by its container, on its own opaque background.
#include "colors.h"
#include "control.h"
#include "program.h"

namespace formsrt {

void paintLabel(const Control& control, HDC dc) {
  const ControlKind& kind = *control.kind;
  RECT bounds = control.bounds;
  fillRect(dc, bounds, colorRef(kUnset, kind.backColor));
  const wchar_t* caption = control.description->caption;
  if (!caption) return;
  const SavedContext saved(dc);
  SelectObject(dc, Program::instance().controlFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colorRef(kUnset, kind.foreColor));
  // Left aligned and wrapped at word breaks; "&" marks an access key, as on every caption.
  DrawTextW(dc, caption, -1, &bounds, DT_LEFT | DT_WORDBREAK);
}

}  // namespace formsrt
