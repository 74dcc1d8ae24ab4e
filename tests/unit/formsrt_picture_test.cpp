// Pictures as programs embed them: bitmap files drawn from their own bytes, icon files.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "picture.h"

namespace {

using namespace formsrt;
using Bytes = std::vector<std::uint8_t>;

// Copies value's bytes at offset at in host byte order, which on Windows is the little-endian
// order the file fields use. The caller must size the vector first.
template <typename T>
void put(Bytes& bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A 24-bit bitmap file, bottom-up; pixel (x, y) is red x * 40, green y * 40, blue 200.
Bytes bitmapFile(int width, int height) {
  // Each row is padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, rounded up to 12.
  const int stride = (width * 3 + 3) & ~3;
  // 54 bytes hold the 14-byte file header and the 40-byte info header. A 3x2 image gives 54 + 12 *
  // 2 = 78 bytes.
  Bytes file(54 + stride * height);
  // The 'BM' signature read as a little-endian 16-bit value.
  put<std::uint16_t>(file, 0, 0x4D42);
  put<std::uint32_t>(file, 2, static_cast<std::uint32_t>(file.size()));
  // The offset of the pixels, right after both headers. The fields from offset 30 on, including
  // the compression, stay zero, that is BI_RGB.
  put<std::uint32_t>(file, 10, 54);
  put<std::uint32_t>(file, 14, 40);
  put<std::int32_t>(file, 18, width);
  put<std::int32_t>(file, 22, height);
  put<std::uint16_t>(file, 26, 1);
  put<std::uint16_t>(file, 28, 24);
  // The file is bottom-up, so image row y is stored at file row height - 1 - y. Each pixel's three
  // bytes run blue, green, red.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(height - 1 - y) * stride + x * 3;
      file[at] = 200;
      file[at + 1] = static_cast<std::uint8_t>(y * 40);
      file[at + 2] = static_cast<std::uint8_t>(x * 40);
    }
  }
  return file;
}

// An icon file holding one 32x32, 16-colour image of 744 bytes.
Bytes iconFile() {
  // 22 bytes hold the 6-byte directory header and one 16-byte entry. The 744 bytes of the image
  // are a 40-byte header, a 64-byte palette, 512 bytes of 4-bit colour rows (16 bytes for each of
  // 32 rows) and 128 bytes of 1-bit mask rows (4 bytes each).
  Bytes file(22 + 744);
  put<std::uint16_t>(file, 2, 1);   // type: icon
  put<std::uint16_t>(file, 4, 1);   // one image
  // The directory entry gives width, height and colour count, then planes, bit count, the image's
  // size and its offset.
  file[6] = 32;
  file[7] = 32;
  file[8] = 16;
  put<std::uint16_t>(file, 10, 1);
  put<std::uint16_t>(file, 12, 4);
  put<std::uint32_t>(file, 14, 744);
  put<std::uint32_t>(file, 18, 22);
  // The image's own BITMAPINFOHEADER starts at the entry's offset, 22.
  put<std::uint32_t>(file, 22, 40);
  put<std::int32_t>(file, 26, 32);
  // The height counts both halves, so 64 means 32 rows of colour plus 32 of mask.
  put<std::int32_t>(file, 30, 64);  // the colour and the mask halves
  put<std::uint16_t>(file, 34, 1);
  put<std::uint16_t>(file, 36, 4);
  // The palette starts at 22 + 40 = 62. Byte 2 of each BGR entry is red, set to i * 16 so that the
  // 16 colours differ.
  for (int i = 0; i < 16; ++i) file[62 + i * 4 + 2] = static_cast<std::uint8_t>(i * 16);
  return file;
}

// The Picture only spans the vector's bytes, so the vector must outlive every use of it.
Picture pictureOf(const Bytes& bytes) { return {bytes.data(), bytes.data() + bytes.size()}; }

struct BadBytesCase {
  const char* name;
  std::function<void(Bytes&)> spoil;
};

// Parsing does not copy anything: info points at the info header, 14 bytes in, and bits at the
// pixel offset, 54.
TEST(FormsRtPicture, ABitmapFileIsReadInPlace) {
  const Bytes file = bitmapFile(3, 2);
  const auto bitmap = parseBitmap(pictureOf(file));
  ASSERT_TRUE(bitmap.has_value());
  EXPECT_EQ(bitmap->width, 3);
  EXPECT_EQ(bitmap->height, 2);
  EXPECT_EQ(static_cast<const void*>(bitmap->info), file.data() + 14);
  EXPECT_EQ(bitmap->bits, file.data() + 54);
}

// Some worked sizes: "too tall" needs 3 rows of 12 bytes, 36 in all, where 24 follow the headers.
// Offset 50 falls inside the 54 bytes of headers. "headers cut short" leaves 40 bytes, fewer than
// 54. With 8 bits and a colour count of zero, a palette is expected between the headers and the
// pixels, and there is no room for one.
TEST(FormsRtPicture, RefusesBytesThatAreNotACompleteUncompressedBitmap) {
  const BadBytesCase cases[] = {
      {"signature", [](Bytes& b) { b[0] = 'X'; }},
      {"pixels cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"headers cut short", [](Bytes& b) { b.resize(40); }},
      {"compressed", [](Bytes& b) { put<std::uint32_t>(b, 30, BI_RLE8); }},
      {"pixels before the header's end", [](Bytes& b) { put<std::uint32_t>(b, 10, 50); }},
      {"no width", [](Bytes& b) { put<std::int32_t>(b, 18, 0); }},
      {"no height", [](Bytes& b) { put<std::int32_t>(b, 22, 0); }},
      {"too tall for the bytes", [](Bytes& b) { put<std::int32_t>(b, 22, 3); }},
      {"eight bits with no palette", [](Bytes& b) { put<std::uint16_t>(b, 28, 8); }},
      {"two planes", [](Bytes& b) { put<std::uint16_t>(b, 26, 2); }},
      // Headers whose row size times height overflows 64 bits, or lies far beyond the file.
      {"the largest size at 32 bits",
       [](Bytes& b) { b.resize(200); put<std::int32_t>(b, 18, INT32_MAX); put<std::int32_t>(b, 22, INT32_MAX); put<std::uint16_t>(b, 28, 32); }},
      {"the largest size, top-down",
       [](Bytes& b) { b.resize(200); put<std::int32_t>(b, 18, INT32_MAX); put<std::int32_t>(b, 22, -INT32_MAX); put<std::uint16_t>(b, 28, 32); }},
      {"a row wider than the file", [](Bytes& b) { put<std::int32_t>(b, 18, INT32_MAX); }},
      {"pixels that begin beyond the file", [](Bytes& b) { put<std::uint32_t>(b, 10, UINT32_MAX); }},
      {"a header larger than the file", [](Bytes& b) { put<std::uint32_t>(b, 14, UINT32_MAX); }},
      {"a colour table larger than the file", [](Bytes& b) { put<std::uint32_t>(b, 46, UINT32_MAX); }},
  };
  // Each row starts from a fresh, valid 3x2 file and spoils one field, so a refusal can only come
  // from that field.
  for (const BadBytesCase& row : cases) {
    Bytes file = bitmapFile(3, 2);
    row.spoil(file);
    EXPECT_FALSE(parseBitmap(pictureOf(file)).has_value()) << row.name;
  }
  // An empty range is refused as well.
  EXPECT_FALSE(parseBitmap({nullptr, nullptr}).has_value());
}

// The target is a zeroed 5x4, 32-bit, top-down section (its height is negative). The 3x2 bitmap
// drawn at (1,1) must therefore land unscaled and upright, and every pixel around it must stay 0.
TEST(FormsRtPicture, ABitmapIsDrawnAtNaturalSizeTopRowFirst) {
  const Bytes file = bitmapFile(3, 2);
  const Bitmap bitmap = *parseBitmap(pictureOf(file));

  BITMAPINFO target{};
  target.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP surface = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(surface, nullptr);
  const HGDIOBJ previous = SelectObject(dc, surface);
  // 5 * 4 pixels of 4 bytes each.
  std::memset(bits, 0, 5 * 4 * 4);
  drawBitmap(dc, bitmap, 1, 1);
  // GDI may batch its drawing, so it is flushed before bits is read directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      // A 32-bit pixel reads as 0x00RRGGBB: red x * 40 in bits 16 to 23, green y * 40 in bits 8 to
      // 15 and blue 200 in the low byte, with x and y shifted by the (1,1) origin.
      const std::uint32_t expected = inside ? ((x - 1) * 40u << 16) | ((y - 1) * 40u << 8) | 200u : 0u;
      // The top byte is not part of the colour, so it is masked off.
      EXPECT_EQ(pixels[y * 5 + x] & 0xFFFFFF, expected) << "at " << x << "," << y;
    }
  }
  // The original bitmap is selected back before the surface is deleted, because a bitmap cannot be
  // deleted while it is selected into a DC.
  SelectObject(dc, previous);
  DeleteObject(surface);
  DeleteDC(dc);
}

// parseIcon points at the first entry's image, at offset 22 with size 744. The icon built from it
// must have a 32-pixel-wide mask.
TEST(FormsRtPicture, AnIconFileGivesItsFirstImage) {
  const Bytes file = iconFile();
  const auto image = parseIcon(pictureOf(file));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->bytes, file.data() + 22);
  EXPECT_EQ(image->size, 744u);

  const UniqueIcon icon = createIcon(*image);
  ASSERT_TRUE(icon);
  ICONINFO info{};
  // GetIconInfo makes new mask and colour bitmaps that the caller must delete, which the lines
  // below do.
  ASSERT_TRUE(GetIconInfo(icon.get(), &info));
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

// Some worked sizes, against a file of 766 bytes: offset 100 + 744 ends past the end, as does 22 +
// 745 = 767. A cut at 12 bytes falls short of the 22-byte directory. A bitmap file holds its size,
// 78, in the word where 1 is expected. Height 66 means 33 rows of each half, 660 bytes, which do
// not fit in the 640 after the header and palette. Height 63 cannot be split into two halves.
TEST(FormsRtPicture, RefusesBytesThatAreNotAnIconFile) {
  const BadBytesCase cases[] = {
      {"a cursor file", [](Bytes& b) { put<std::uint16_t>(b, 2, 2); }},
      {"no images", [](Bytes& b) { put<std::uint16_t>(b, 4, 0); }},
      {"image beyond the end", [](Bytes& b) { put<std::uint32_t>(b, 18, 100); }},
      {"image size beyond the end", [](Bytes& b) { put<std::uint32_t>(b, 14, 745); }},
      {"cut inside the directory", [](Bytes& b) { b.resize(12); }},
      {"a bitmap file", [](Bytes& b) { b = bitmapFile(3, 2); }},
      // The image's own header: its rows must fit in the image's bytes.
      {"an image taller than its bytes", [](Bytes& b) { put<std::int32_t>(b, 30, 66); }},
      {"an image of the largest size", [](Bytes& b) { put<std::int32_t>(b, 26, INT32_MAX); put<std::int32_t>(b, 30, INT32_MAX - 1); }},
      {"an image header larger than the image", [](Bytes& b) { put<std::uint32_t>(b, 22, UINT32_MAX); }},
      {"an image with an odd height", [](Bytes& b) { put<std::int32_t>(b, 30, 63); }},
  };
  for (const BadBytesCase& row : cases) {
    Bytes file = iconFile();
    row.spoil(file);
    EXPECT_FALSE(parseIcon(pictureOf(file)).has_value()) << row.name;
  }
}

}  // namespace
