// The pictures a program embeds: bitmap files drawn straight from their bytes, icon files
// made into icons.
#pragma once

#include "handles.h"

#include <formsrt/forms.h>

#include <windows.h>

#include <optional>

namespace formsrt {

// A bitmap file's header and pixels, inside the program's image (not copied).
struct Bitmap {
  const BITMAPINFO* info = nullptr;
  const void* bits = nullptr;
  int width = 0;
  int height = 0;
};

// An icon file's first image, inside the program's image (not copied).
struct IconImage {
  const std::uint8_t* bytes = nullptr;
  DWORD size = 0;
};

// Nothing when the bytes are not a complete, uncompressed bitmap file.
std::optional<Bitmap> parseBitmap(const Picture& picture);
// Nothing when the bytes are not an icon file whose first image lies inside it.
std::optional<IconImage> parseIcon(const Picture& picture);

// Draws the bitmap at natural size with its top-left corner at x, y.
void drawBitmap(HDC dc, const Bitmap& bitmap, int x, int y);
UniqueIcon createIcon(const IconImage& image);

}  // namespace formsrt
