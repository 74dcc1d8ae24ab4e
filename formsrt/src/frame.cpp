// Frame: an etched border with its caption, a container of other controls. A window of our own
// rather than a group box: a group box answers HTTRANSPARENT, so a click would fall through to
// whatever lies beneath, and a click on a frame raises nothing.
#include "colors.h"
#include "control.h"
#include "program.h"

namespace formsrt {

const wchar_t kFrameClass[] = L"FormsRt.Frame";

namespace {

constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

void paintCaption(HDC dc, const wchar_t* caption, COLORREF back, COLORREF text) {
  RECT area{kCaptionIndent + kCaptionPadding, 0, 0, 0};
  DrawTextW(dc, caption, -1, &area, DT_SINGLELINE | DT_CALCRECT);
  // The caption interrupts the border line.
  fillRect(dc, {area.left - kCaptionPadding, area.top, area.right + kCaptionPadding, area.bottom}, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  DrawTextW(dc, caption, -1, &area, DT_SINGLELINE);
}

}  // namespace

void paintFrame(const Control& control, HDC dc) {
  const COLORREF back = colorRef(kUnset, control.kind->backColor);
  RECT client;
  GetClientRect(control.window, &client);
  const SavedContext saved(dc);
  fillRect(dc, client, back);
  SelectObject(dc, Program::instance().controlFont());
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  // The border runs through the middle of the caption's line, caption or not.
  RECT border = client;
  border.top = metrics.tmHeight / 2;
  DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  const wchar_t* caption = control.description->caption;
  if (caption && *caption) paintCaption(dc, caption, back, colorRef(kUnset, control.kind->foreColor));
}

}  // namespace formsrt
