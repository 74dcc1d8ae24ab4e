/*
 * Converts twips to pixels in 64-bit integer arithmetic, rounding to the nearest pixel. Scale
 * holds a horizontal and a vertical dots-per-inch, ofScreen reads both from a screen device
 * context, and each axis converts with its own figure.
 */
#include "twips.h"

#include "handles.h"

namespace formsrt {

namespace {
constexpr std::int64_t kTwipsPerInch = 1440;
}

int twipsToPixels(std::int32_t twips, int dotsPerInch) {
  const std::int64_t scaled = static_cast<std::int64_t>(twips) * dotsPerInch;
  const std::int64_t half = kTwipsPerInch / 2;
  // At 96 dpi, 23 twips gives 2208 + 720 = 2928, and 2928 / 1440 = 2; -23 gives -2, so rounding is
  // symmetric about zero.
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kTwipsPerInch : -((-scaled + half) / kTwipsPerInch));
}

Scale Scale::ofScreen() {
  const ScreenContext screen;
  return {GetDeviceCaps(screen.dc(), LOGPIXELSX), GetDeviceCaps(screen.dc(), LOGPIXELSY)};
}

int Scale::toPixelsX(std::int32_t twips) const { return twipsToPixels(twips, dotsPerInchX); }
int Scale::toPixelsY(std::int32_t twips) const { return twipsToPixels(twips, dotsPerInchY); }

RECT Scale::toPixels(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const {
  return {toPixelsX(left), toPixelsY(top), toPixelsX(left + width), toPixelsY(top + height)};
}

}  // namespace formsrt
