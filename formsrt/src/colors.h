// Colours as descriptions store them: 0x00BBGGRR, or a system colour by index with the high
// bit set (the platform's OLE colour convention).
#pragma once

#include <formsrt/forms.h>

#include <windows.h>

namespace formsrt {

constexpr Color kSystemColorFlag = 0x80000000;
constexpr Color systemColor(int index) { return kSystemColorFlag | static_cast<Color>(index); }

constexpr Color kButtonFace = systemColor(COLOR_BTNFACE);
constexpr Color kButtonText = systemColor(COLOR_BTNTEXT);
constexpr Color kWindowText = systemColor(COLOR_WINDOWTEXT);
constexpr Color kBlack = 0x00000000;

// The colour to draw with: color, or fallback when color is kUnset.
inline COLORREF colorRef(Color color, Color fallback) {
  const Color chosen = color == kUnset ? fallback : color;
  if (chosen & kSystemColorFlag) return GetSysColor(static_cast<int>(chosen & 0xFF));
  return static_cast<COLORREF>(chosen & 0x00FFFFFF);
}

// Fills the rectangle with a plain colour, without a brush to make and delete.
inline void fillRect(HDC dc, const RECT& rect, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace formsrt
