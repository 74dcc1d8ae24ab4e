// VScrollBar: the system's vertical scroll bar, which tells its container what the user asks.
#include "control.h"
#include "events.h"

#include <algorithm>
#include <utility>

namespace formsrt {

namespace {

// The platform's defaults for a scroll bar control: no setting changes them.
constexpr std::int32_t kMin = 0;
constexpr std::int32_t kMax = 32767;
constexpr std::int32_t kSmallChange = 1;
constexpr std::int32_t kLargeChange = 1;

std::optional<std::int32_t> requestedValue(std::int32_t value, WORD request, std::int32_t trackPosition) {
  switch (request) {
    case SB_LINEUP: return value - kSmallChange;
    case SB_LINEDOWN: return value + kSmallChange;
    case SB_PAGEUP: return value - kLargeChange;
    case SB_PAGEDOWN: return value + kLargeChange;
    case SB_THUMBPOSITION: return trackPosition;
    case SB_TOP: return kMin;
    case SB_BOTTOM: return kMax;
    default: return std::nullopt;  // SB_THUMBTRACK: the control draws the dragged thumb itself
  }
}

std::int32_t trackPosition(HWND scrollBar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(scrollBar, SB_CTL, &info);
  return info.nTrackPos;
}

}  // namespace

std::optional<std::int32_t> scrolledValue(std::int32_t value, WORD request, std::int32_t track) {
  const auto requested = requestedValue(value, request, track);
  if (!requested) return std::nullopt;
  return std::clamp(*requested, kMin, kMax);
}

void startScrollBar(Control& control) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
  info.nMin = kMin;
  info.nMax = kMax;
  info.nPage = 0;
  info.nPos = kMin;
  SetScrollInfo(control.window, SB_CTL, &info, TRUE);
  control.value = kMin;
}

void onVerticalScroll(Control& control, WORD request) {
  if (request == SB_ENDSCROLL) {
    if (std::exchange(control.changePending, false)) raiseEvent(*control.form, &control, Event::Change);
    return;
  }
  const auto value = scrolledValue(control.value, request, request == SB_THUMBPOSITION ? trackPosition(control.window) : 0);
  // An arrow pressed at the end of the range asks for the value it has: no Change.
  if (!value || *value == control.value) return;
  control.value = *value;
  SetScrollPos(control.window, SB_CTL, *value, TRUE);
  // While the mouse holds the scroll bar it repeats its request on a timer of its own; a
  // procedure that showed a box now would find it repeating once the box is gone. So the
  // Change waits for the release (SB_ENDSCROLL); keys raise it at once.
  if (GetCapture() == control.window) {
    control.changePending = true;
    return;
  }
  raiseEvent(*control.form, &control, Event::Change);
}

}  // namespace formsrt
