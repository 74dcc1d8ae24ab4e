#include "picture.h"

#include <cstdlib>
#include <cstring>

namespace formsrt {

namespace {

constexpr std::uint16_t kBitmapSignature = 0x4D42;  // "BM"
constexpr std::uint16_t kIconType = 1;
constexpr std::size_t kIconDirectorySize = 6;
constexpr std::size_t kIconEntrySize = 16;

template <typename T>
T read(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Bytes of the colour table that a header announces, or -1 when the format is not one we draw.
long long colorTableBytes(const BITMAPINFOHEADER& header) {
  if (header.biCompression != BI_RGB) return -1;
  switch (header.biBitCount) {
    case 1:
    case 4:
    case 8: {
      const DWORD entries = header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount;
      if (entries > (1u << header.biBitCount)) return -1;
      return static_cast<long long>(entries) * sizeof(RGBQUAD);
    }
    case 16:
    case 24:
    case 32:
      return static_cast<long long>(header.biClrUsed) * sizeof(RGBQUAD);
    default:
      return -1;
  }
}

}  // namespace

std::optional<Bitmap> parseBitmap(const Picture& picture) {
  const std::uint8_t* file = picture.begin;
  if (!file || picture.end < file) return std::nullopt;
  const std::size_t fileSize = static_cast<std::size_t>(picture.end - file);
  if (fileSize < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return std::nullopt;

  const auto fileHeader = read<BITMAPFILEHEADER>(file);
  const auto header = read<BITMAPINFOHEADER>(file + sizeof(BITMAPFILEHEADER));
  if (fileHeader.bfType != kBitmapSignature) return std::nullopt;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1) return std::nullopt;
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) return std::nullopt;

  const long long tableBytes = colorTableBytes(header);
  if (tableBytes < 0) return std::nullopt;
  const long long headersEnd = sizeof(BITMAPFILEHEADER) + static_cast<long long>(header.biSize) + tableBytes;
  const long long height = std::llabs(header.biHeight);
  const long long stride = ((static_cast<long long>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
  const long long pixelsEnd = static_cast<long long>(fileHeader.bfOffBits) + stride * height;
  if (fileHeader.bfOffBits < headersEnd || pixelsEnd > static_cast<long long>(fileSize)) return std::nullopt;

  return Bitmap{reinterpret_cast<const BITMAPINFO*>(file + sizeof(BITMAPFILEHEADER)), file + fileHeader.bfOffBits,
                static_cast<int>(header.biWidth), static_cast<int>(height)};
}

std::optional<IconImage> parseIcon(const Picture& picture) {
  const std::uint8_t* file = picture.begin;
  if (!file || picture.end < file) return std::nullopt;
  const std::size_t fileSize = static_cast<std::size_t>(picture.end - file);
  if (fileSize < kIconDirectorySize + kIconEntrySize) return std::nullopt;
  // ICONDIR: reserved, type, count; then the entries, each ending in its image's size and offset.
  if (read<std::uint16_t>(file) != 0 || read<std::uint16_t>(file + 2) != kIconType) return std::nullopt;
  if (read<std::uint16_t>(file + 4) == 0) return std::nullopt;
  const std::uint8_t* entry = file + kIconDirectorySize;
  const auto size = read<std::uint32_t>(entry + 8);
  const auto offset = read<std::uint32_t>(entry + 12);
  if (size < sizeof(BITMAPINFOHEADER) || offset > fileSize || size > fileSize - offset) return std::nullopt;
  return IconImage{file + offset, size};
}

void drawBitmap(HDC dc, const Bitmap& bitmap, int x, int y) {
  SetDIBitsToDevice(dc, x, y, bitmap.width, bitmap.height, 0, 0, 0, bitmap.height, bitmap.bits, bitmap.info,
                    DIB_RGB_COLORS);
}

UniqueIcon createIcon(const IconImage& image) {
  constexpr DWORD kIconFormatVersion = 0x00030000;
  // Width and height 0: the image's own size.
  return UniqueIcon(CreateIconFromResourceEx(const_cast<BYTE*>(image.bytes), image.size, TRUE, kIconFormatVersion,
                                             0, 0, LR_DEFAULTCOLOR));
}

}  // namespace formsrt
