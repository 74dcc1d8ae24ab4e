// Screen pixels, bitmap files and their comparison.
#include <cstring>
#include <iomanip>
#include <stdexcept>

#include "driver.h"
#include "driver_gdi.h"

namespace driver {

namespace gdi {

// Builds a 32-bit top-down DIB section selected into a memory DC, so pixel (x, y) sits at bits_[y
// * width + x] with no row padding, and GDI drawing into dc() shows up directly in those bits.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the top row first in memory, the same row order that Pixels uses, so
  // Read and Write can copy rows without flipping them.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ScreenDc screen;
  void* bits = nullptr;
  // The screen DC only serves as the reference device here; bits receives a pointer to the
  // bitmap's own pixel memory.
  bitmap_ = CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = CreateCompatibleDC(screen.get());
  if (!bitmap_ || !dc_) throw std::runtime_error("cannot make a canvas of " + std::to_string(width) + "x" +
                                                 std::to_string(height));
  bits_ = static_cast<uint32_t*>(bits);
  // The bitmap that was selected before is kept so the destructor can put it back, because a
  // bitmap must not be deleted while a DC still holds it.
  previous_ = SelectObject(dc_, bitmap_);
}

// Teardown order matters: first deselect the bitmap, then delete the DC, and only then delete the
// bitmap.
Canvas::~Canvas() {
  if (dc_) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

Pixels Canvas::Read() const {
  // Flushing makes batched GDI drawing such as BitBlt or DrawIconEx reach the bits before they are
  // copied out.
  GdiFlush();
  Pixels pixels{width_, height_, std::vector<uint32_t>(bits_, bits_ + static_cast<size_t>(width_) * height_)};
  // The top byte (alpha or unused) is dropped so comparisons see only the colour, e.g. 0xFF123456
  // becomes 0x123456.
  for (uint32_t& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  return pixels;
}

// The caller must pass at most width_ * height_ pixels in the same row-major order; flushing first
// keeps pending GDI drawing from landing after the copy.
void Canvas::Write(const Pixels& pixels) {
  GdiFlush();
  std::memcpy(bits_, pixels.rgb.data(), pixels.rgb.size() * sizeof(uint32_t));
}

}  // namespace gdi

// The area is in screen coordinates with right and bottom exclusive, e.g. RECT{10, 20, 13, 21}
// gives 3 x 1 pixels.
Pixels CaptureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  gdi::Canvas canvas(width, height);
  gdi::ScreenDc screen;
  BitBlt(canvas.dc(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
  return canvas.Read();
}

// Right and bottom are exclusive and rows are appended top to bottom; {2, 1, 5, 3} gives a 3 x 2
// block taken from x 2 to 4 and y 1 to 2.
Pixels Crop(const Pixels& pixels, const RECT& area) {
  Pixels cropped{area.right - area.left, area.bottom - area.top, {}};
  cropped.rgb.reserve(static_cast<size_t>(cropped.width) * cropped.height);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) cropped.rgb.push_back(pixels.At(x, y));
  }
  return cropped;
}

namespace {

// The sizes of the BMP file header and the BITMAPINFOHEADER; written files therefore put their
// pixels at byte 54.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Reads size bytes as a little-endian number, highest byte first into the shift, so 'B', 'M' at
// offset 0 give 0x4D42; it throws instead of reading past the end.
uint32_t Le(const std::vector<uint8_t>& bytes, size_t offset, int size) {
  if (offset + size > bytes.size()) throw std::runtime_error("bitmap file cut short at byte " + std::to_string(offset));
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + i];
  return value;
}

// Writes the low byte first, with no bounds check; callers only write inside the vector they
// sized.
void PutLe(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Three bytes per pixel, rounded up to a multiple of 4, e.g. width 5: 15 + 3 = 18, masked down to
// 16.
size_t RowStride(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }

}  // namespace

// Fields are read at their BITMAPINFOHEADER offsets: pixel offset at 10, width at 18, height at
// 22, bits per pixel at 28 and compression at 30.
Pixels DecodeBmp(const std::vector<uint8_t>& file) {
  if (Le(file, 0, 2) != 0x4D42) throw std::runtime_error("not a bitmap file: no \"BM\"");
  const uint32_t pixelOffset = Le(file, 10, 4);
  const uint32_t headerSize = Le(file, kFileHeaderSize, 4);
  const int width = static_cast<int32_t>(Le(file, 18, 4));
  const int storedHeight = static_cast<int32_t>(Le(file, 22, 4));
  const uint32_t bitCount = Le(file, 28, 2);
  const uint32_t compression = Le(file, 30, 4);
  // Larger headers are accepted, because they keep the same fields at the same offsets.
  if (headerSize < kInfoHeaderSize) throw std::runtime_error("bitmap header of " + std::to_string(headerSize) + " bytes");
  if (bitCount != 24 || compression != BI_RGB) {
    throw std::runtime_error("bitmap of " + std::to_string(bitCount) + " bits per pixel, compression " +
                             std::to_string(compression) + ": only uncompressed 24-bit is read");
  }
  if (width <= 0 || storedHeight == 0) throw std::runtime_error("bitmap without pixels");

  const bool bottomUp = storedHeight > 0;
  const int height = bottomUp ? storedHeight : -storedHeight;
  const size_t stride = RowStride(width);
  // The whole pixel block is checked once here, so the loop below can index the file without
  // checks.
  if (pixelOffset + stride * height > file.size()) throw std::runtime_error("bitmap pixels cut short");

  Pixels pixels{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // A positive stored height means bottom-up, so output row y comes from stored row height - 1 -
    // y; for height 2, y = 0 reads stored row 1.
    const size_t row = pixelOffset + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const uint8_t* bgr = &file[row + 3 * static_cast<size_t>(x)];
      // Stored bytes run blue, green, red; bytes 01 02 03 become 0x030201.
      pixels.rgb[static_cast<size_t>(y) * width + x] = uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
    }
  }
  return pixels;
}

// Writes an uncompressed 24-bit bottom-up file with 54 bytes of headers; compression, resolution
// and row padding stay zero from the vector's fill.
std::vector<uint8_t> EncodeBmp(const Pixels& pixels) {
  const size_t stride = RowStride(pixels.width);
  const size_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<uint8_t> file(offset + stride * pixels.height, 0);
  PutLe(file, 0, 0x4D42, 2);
  // The total file size goes at offset 2, and the pixel data size goes at 34.
  PutLe(file, 2, static_cast<uint32_t>(file.size()), 4);
  PutLe(file, 10, static_cast<uint32_t>(offset), 4);
  PutLe(file, 14, kInfoHeaderSize, 4);
  PutLe(file, 18, pixels.width, 4);
  PutLe(file, 22, pixels.height, 4);
  PutLe(file, 26, 1, 2);
  PutLe(file, 28, 24, 2);
  PutLe(file, 34, static_cast<uint32_t>(stride * pixels.height), 4);
  for (int y = 0; y < pixels.height; ++y) {
    // The positive height written at 22 declares the file bottom-up, so row y is stored at row
    // height - 1 - y.
    const size_t row = offset + stride * (pixels.height - 1 - y);
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t rgb = pixels.At(x, y);
      // Low byte first gives blue, green, red, the order DecodeBmp reads.
      file[row + 3 * x] = static_cast<uint8_t>(rgb);
      file[row + 3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
      file[row + 3 * x + 2] = static_cast<uint8_t>(rgb >> 16);
    }
  }
  return file;
}

namespace {

// Owns a file handle.
struct File {
  // Owns the handle and closes it only if it is valid; copying is deleted so the handle is never
  // closed twice.
  explicit File(HANDLE handle) : handle(handle) {}
  ~File() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  HANDLE handle;
};

}  // namespace

// Reads the whole file in one ReadFile and throws if opening, sizing or a complete read fails.
std::vector<uint8_t> ReadFileBytes(const std::wstring& path) {
  File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (file.handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.handle, &size)) {
    throw std::runtime_error("cannot open " + Narrow(path) + ": error " + std::to_string(GetLastError()));
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!ReadFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()) {
    throw std::runtime_error("cannot read " + Narrow(path));
  }
  return bytes;
}

// Adds the path to any error from reading or decoding.
Pixels LoadBmp(const std::wstring& path) {
  try {
    return DecodeBmp(ReadFileBytes(path));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(Narrow(path) + ": " + error.what());
  }
}

// CREATE_ALWAYS replaces an existing file, and share mode 0 keeps others out while it is written.
void SaveBmp(const Pixels& pixels, const std::wstring& path) {
  const std::vector<uint8_t> bytes = EncodeBmp(pixels);
  File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file.handle == INVALID_HANDLE_VALUE ||
      !WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    throw std::runtime_error("cannot write " + Narrow(path) + ": error " + std::to_string(GetLastError()));
  }
}

// total counts the expected picture's pixels; when the sizes differ, every one counts as differing
// and no pixel is compared.
PixelDiff Compare(const Pixels& expected, const Pixels& actual) {
  PixelDiff diff;
  diff.total = expected.width * expected.height;
  diff.expectedSize = {expected.width, expected.height};
  diff.actualSize = {actual.width, actual.height};
  if (expected.width != actual.width || expected.height != actual.height) {
    diff.sameSize = false;
    diff.differing = diff.total;
    return diff;
  }
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      // The post-increment is zero only at the first mismatch, so first, expected and actual
      // describe the first differing pixel in row-major order.
      if (diff.differing++ == 0) {
        diff.first = {x, y};
        diff.expected = expected.At(x, y);
        diff.actual = actual.At(x, y);
      }
    }
  }
  return diff;
}

// Gives one of three messages: the two sizes, all equal, or the count plus the first difference
// with colours as six hex digits, then switches the stream back to decimal.
std::ostream& operator<<(std::ostream& out, const PixelDiff& diff) {
  if (!diff.sameSize) {
    return out << "expected " << diff.expectedSize.cx << "x" << diff.expectedSize.cy << " pixels, actual "
               << diff.actualSize.cx << "x" << diff.actualSize.cy;
  }
  if (diff.differing == 0) return out << "all " << diff.total << " pixels equal";
  return out << diff.differing << " of " << diff.total << " pixels differ; the first at (" << diff.first.x << ","
             << diff.first.y << "): expected 0x" << std::hex << std::setfill('0') << std::setw(6) << diff.expected
             << ", actual 0x" << std::setw(6) << diff.actual << std::dec;
}

}  // namespace driver
