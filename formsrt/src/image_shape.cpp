// Image and Shape: drawn by their container, beneath its child windows.
#include "colors.h"
#include "control.h"

namespace formsrt {

void paintImage(const Control& control, HDC dc) {
  // At natural size, never stretched; the container clips it to the control's rectangle.
  if (control.picture) drawBitmap(dc, *control.picture, control.bounds.left, control.bounds.top);
}

void paintShape(const Control& control, HDC dc) {
  const ControlDescription& description = *control.description;
  const ControlKind& kind = *control.kind;
  const UniquePen pen(CreatePen(PS_SOLID, 1, colorRef(description.borderColor, kind.borderColor)));
  const UniqueBrush fill(description.fillStyle == kSolidFill
                             ? CreateSolidBrush(colorRef(description.fillColor, kind.fillColor))
                             : nullptr);
  const SavedContext saved(dc);  // goes before the pen and the brush: it selects them out again
  SelectObject(dc, pen.get());
  // A transparent shape draws its outline alone; the stock brush is not ours to delete.
  SelectObject(dc, fill ? fill.get() : GetStockObject(NULL_BRUSH));
  const RECT& bounds = control.bounds;
  Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

}  // namespace formsrt
