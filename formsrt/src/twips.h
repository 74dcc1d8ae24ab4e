// Twips (1/1440 inch) to pixels at the screen's logical resolution.
#pragma once

#include <windows.h>

#include <cstdint>

namespace formsrt {

struct Scale {
  int dotsPerInchX = 96;
  int dotsPerInchY = 96;

  // The screen's logical resolution (LOGPIXELSX/Y): 96 dots an inch makes 15 twips a pixel.
  static Scale ofScreen();

  int toPixelsX(std::int32_t twips) const;
  int toPixelsY(std::int32_t twips) const;
  // Converts the edges, not the size, so that neighbouring rectangles meet.
  RECT toPixels(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const;
};

// Rounds twips * dotsPerInch / 1440 to the nearest pixel, halves away from zero.
int twipsToPixels(std::int32_t twips, int dotsPerInch);

}  // namespace formsrt
