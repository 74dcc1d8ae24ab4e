// The driver's own logic that needs no screen: bitmap files, pixel comparison, the taskbar
// rule and the mouse's absolute coordinates.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "driver.h"

namespace driver {
namespace {

// Each channel follows its own pattern, red from x, green from y and blue from x ^ y, so a swapped
// row, column or channel shows up; (1, 2) gives 0x25B603.
Pixels Gradient(int width, int height) {
  Pixels pixels{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.rgb.push_back(uint32_t(x * 37 % 256) << 16 | uint32_t(y * 91 % 256) << 8 | (x ^ y));
  }
  return pixels;
}

// A 2 x 2 bitmap file written by hand: bottom row first, blue-green-red, rows padded to 4.
std::vector<uint8_t> TwoByTwoFile(int32_t storedHeight) {
  // The header says 70 bytes in all (54 + 2 rows of 8), pixels at 54, a 40-byte info header, width
  // 2, 1 plane, 24 bits and 16 bytes of pixels; the height is filled in below.
  std::vector<uint8_t> file = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
      0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,                    // first stored row
      0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0, 0,                    // second stored row
  };
  // Writes storedHeight little-endian at offset 22, so -2 becomes FE FF FF FF and the same bytes
  // test both row orders.
  for (int i = 0; i < 4; ++i) file[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(storedHeight) >> (8 * i));
  return file;
}

TEST(Bitmaps, DecodeReadsRowOrderAndColourOrder) {
  const Pixels bottomUp = DecodeBmp(TwoByTwoFile(2));
  // With height 2 the first stored row is the bottom one, so the output begins with the second
  // stored row, 11 12 13, read as 0x131211.
  EXPECT_EQ(bottomUp.rgb, (std::vector<uint32_t>{0x131211, 0x161514, 0x030201, 0x060504}));
  const Pixels topDown = DecodeBmp(TwoByTwoFile(-2));
  EXPECT_EQ(topDown.rgb, (std::vector<uint32_t>{0x030201, 0x060504, 0x131211, 0x161514}));
  EXPECT_EQ(topDown.width, 2);
  EXPECT_EQ(topDown.height, 2);
}

TEST(Bitmaps, EncodeThenDecodeGivesThePixelsBackForEveryRowPadding) {
  // Widths 1 to 5 give row padding of 1, 2, 3, 0 and 1 bytes.
  for (int width : {1, 2, 3, 4, 5}) {
    const Pixels pixels = Gradient(width, 3);
    const std::vector<uint8_t> file = EncodeBmp(pixels);
    // The expected stride is worked out here apart from RowStride.
    const size_t stride = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(file.size(), 54 + stride * 3) << "width " << width;
    EXPECT_EQ(DecodeBmp(file), pixels) << "width " << width;
  }
}

TEST(Bitmaps, DecodeRejectsWhatItCannotRead) {
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  // Each case spoils one byte; a pixel offset of 200 puts 200 + 16 bytes of pixels past the
  // 70-byte file.
  const Case cases[] = {
      {"not BM", 0, 'X'},
      {"8 bits per pixel", 28, 8},
      {"RLE8 compression", 30, BI_RLE8},
      {"pixels beyond the end", 10, 200},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = TwoByTwoFile(2);
    file[c.offset] = c.value;
    EXPECT_THROW(DecodeBmp(file), std::runtime_error) << c.what;
  }
  std::vector<uint8_t> cut = TwoByTwoFile(2);
  // At 30 bytes the compression field at 30 can't be read, so Le throws.
  cut.resize(30);
  EXPECT_THROW(DecodeBmp(cut), std::runtime_error) << "a file cut inside its header";
}

TEST(Bitmaps, SaveThenLoadThroughAFile) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // The process id in the name keeps parallel runs from sharing a file; loading after the delete
  // must throw.
  const std::wstring path = std::wstring(folder) + L"driver_test_" + std::to_wstring(GetCurrentProcessId()) + L".bmp";
  const Pixels pixels = Gradient(7, 5);
  SaveBmp(pixels, path);
  EXPECT_EQ(LoadBmp(path), pixels);
  DeleteFileW(path.c_str());
  EXPECT_THROW(LoadBmp(path), std::runtime_error);
}

TEST(PixelComparison, CountsDifferencesAndNamesTheFirst) {
  const Pixels expected = Gradient(4, 3);
  EXPECT_TRUE(Compare(expected, expected).Same());

  Pixels actual = expected;
  // Index y * 4 + x changes (2, 1) and (3, 2), so (2, 1) is the first in row-major order.
  actual.rgb[1 * 4 + 2] = 0xABCDEF;
  actual.rgb[2 * 4 + 3] = 0;
  const PixelDiff diff = Compare(expected, actual);
  EXPECT_FALSE(diff.Same());
  EXPECT_EQ(diff.differing, 2);
  EXPECT_EQ(diff.total, 12);
  EXPECT_EQ(diff.first.x, 2);
  EXPECT_EQ(diff.first.y, 1);
  EXPECT_EQ(diff.expected, expected.At(2, 1));
  EXPECT_EQ(diff.actual, 0xABCDEFu);
  std::ostringstream message;
  message << diff;
  EXPECT_NE(message.str().find("2 of 12 pixels differ; the first at (2,1)"), std::string::npos) << message.str();

  const PixelDiff sizes = Compare(expected, Gradient(3, 3));
  EXPECT_FALSE(sizes.sameSize);
  EXPECT_FALSE(sizes.Same());
  std::ostringstream sizeMessage;
  sizeMessage << sizes;
  EXPECT_EQ(sizeMessage.str(), "expected 4x3 pixels, actual 3x3");
}

TEST(PixelComparison, CropTakesTheRectangle) {
  const Pixels whole = Gradient(6, 5);
  const Pixels part = Crop(whole, RECT{2, 1, 5, 3});
  ASSERT_EQ(part.width, 3);
  ASSERT_EQ(part.height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(part.At(x, y), whole.At(x + 2, y + 1)) << "at " << x << "," << y;
  }
}

TEST(Taskbar, TheDocumentedRule) {
  struct Case {
    bool visible, topLevel, owned;
    LONG exStyle;
    bool button;
  };
  // Visible, top-level and unowned gets a button; hidden, child, owned and tool windows don't;
  // WS_EX_APPWINDOW overrides owning and WS_EX_TOOLWINDOW but not being hidden.
  const Case cases[] = {
      {true, true, false, 0, true},
      {false, true, false, 0, false},
      {true, false, false, 0, false},
      {true, true, true, 0, false},
      {true, true, false, WS_EX_TOOLWINDOW, false},
      {true, true, true, WS_EX_APPWINDOW, true},
      {true, true, false, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, true},
      {false, true, false, WS_EX_APPWINDOW, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaskbarButtonRule(c.visible, c.topLevel, c.owned, c.exStyle), c.button)
        << "visible " << c.visible << ", top-level " << c.topLevel << ", owned " << c.owned << ", ex style 0x"
        << std::hex << c.exStyle;
  }
}

TEST(Mouse, AbsoluteCoordinatesLandOnEveryPixel) {
  for (int extent : {640, 1024, 1280, 1920}) {
    for (int pixel = 0; pixel < extent; ++pixel) {
      const LONG coordinate = AbsoluteMouseCoordinate(pixel, extent);
      ASSERT_LE(coordinate, 65535) << "pixel " << pixel << " of " << extent;
      // Each coordinate must stay within 0 to 65535, and scaling it back by extent / 65536 must
      // land on the same pixel.
      ASSERT_EQ((static_cast<int64_t>(coordinate) * extent) >> 16, pixel) << "extent " << extent;
    }
  }
}

}  // namespace
}  // namespace driver
