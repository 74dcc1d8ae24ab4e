#include "picture.h"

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

// Bytes of the colour table that a header announces, or nothing when the format is not one
// we draw.
std::optional<std::uint64_t> colorTableBytes(const BITMAPINFOHEADER& header) {
  if (header.biCompression != BI_RGB) return std::nullopt;
  switch (header.biBitCount) {
    case 1:
    case 4:
    case 8: {
      const DWORD entries = header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount;
      if (entries > (1u << header.biBitCount)) return std::nullopt;
      return std::uint64_t{entries} * sizeof(RGBQUAD);
    }
    case 16:
    case 24:
    case 32:
      return std::uint64_t{header.biClrUsed} * sizeof(RGBQUAD);
    default:
      return std::nullopt;
  }
}

// The bytes of one row, padded to a multiple of 4: at most 2^38 for any header.
std::uint64_t rowBytes(LONG width, WORD bitCount) { return (std::uint64_t(width) * bitCount + 31) / 32 * 4; }

// Whether the rows fit in the bytes, tested without a product that could overflow.
bool rowsFit(std::uint64_t rows, std::uint64_t bytesPerRow, std::uint64_t available) {
  return rows <= available / bytesPerRow;
}

// A header of a picture we draw: uncompressed, one plane, a size of its own.
bool isDrawableHeader(const BITMAPINFOHEADER& header) {
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biPlanes == 1 && header.biWidth > 0 &&
         header.biHeight != 0 && header.biHeight != INT32_MIN && colorTableBytes(header);
}

}  // namespace

std::optional<Bitmap> parseBitmap(const Picture& picture) {
  const std::uint8_t* file = picture.begin;
  if (!file || picture.end < file) return std::nullopt;
  const std::size_t fileSize = static_cast<std::size_t>(picture.end - file);
  if (fileSize < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return std::nullopt;

  const auto fileHeader = read<BITMAPFILEHEADER>(file);
  const auto header = read<BITMAPINFOHEADER>(file + sizeof(BITMAPFILEHEADER));
  if (fileHeader.bfType != kBitmapSignature || !isDrawableHeader(header)) return std::nullopt;

  const std::uint64_t headersEnd = sizeof(BITMAPFILEHEADER) + std::uint64_t{header.biSize} + *colorTableBytes(header);
  if (fileHeader.bfOffBits < headersEnd || fileHeader.bfOffBits > fileSize) return std::nullopt;
  const std::uint64_t height = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
  if (!rowsFit(height, rowBytes(header.biWidth, header.biBitCount), fileSize - fileHeader.bfOffBits)) {
    return std::nullopt;
  }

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
  // The image: its header, colour table, colour rows and mask rows, the height counting both.
  const std::uint8_t* image = file + offset;
  const auto header = read<BITMAPINFOHEADER>(image);
  if (!isDrawableHeader(header) || header.biHeight < 0 || header.biHeight % 2) return std::nullopt;
  const std::uint64_t headers = std::uint64_t{header.biSize} + *colorTableBytes(header);
  if (headers > size) return std::nullopt;
  const std::uint64_t bytesPerRow = rowBytes(header.biWidth, header.biBitCount) + rowBytes(header.biWidth, 1);
  if (!rowsFit(header.biHeight / 2, bytesPerRow, size - headers)) return std::nullopt;
  return IconImage{image, size};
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
