// The pictures as files: bitmap headers and row padding, the icon's layout, and the small
// picture being a crop of the large one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver.h"

namespace {

using Fields = std::vector<std::pair<std::string, long>>;

// Assembles a little-endian value as wide as T from the bytes at offset, lowest byte first;
// bytes.at throws std::out_of_range if the field runs past the end. For example, a bitmap's first
// two bytes 0x42 and 0x4D, read as uint16_t, give 0x4D42.
template <typename T>
long Le(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(bytes.at(offset + i)) << (8 * i);
  return static_cast<long>(value);
}

// Each picture's expected width, height and total file size in bytes.
struct BitmapRow {
  const wchar_t* file;
  long width;
  long height;
  long size;
};

// A size is 54 header bytes plus the padded rows: cow_pasture has 430 * 3 = 1290 bytes a row,
// padded to 1292, and 1292 * 336 + 54 = 434166.
const BitmapRow kBitmaps[] = {
    {L"cow_pasture.bmp", 430, 336, 434166},
    {L"udder.bmp", 47, 32, 4662},
    {L"landscape.bmp", 865, 649, 1684858},
    {L"octagon_room.bmp", 548, 380, 624774},
    {L"underwater.bmp", 624, 280, 524214},
};

// Lets gtest print a row by its file name rather than as raw bytes.
void PrintTo(const BitmapRow& row, std::ostream* out) { *out << driver::Narrow(row.file); }

class Bitmap : public ::testing::TestWithParam<BitmapRow> {};

// Headers are compared as (name, value) lists, so a failure shows every field that differs by name
// in one message.
TEST_P(Bitmap, Uncompressed24BitBottomUpWithoutColourTable) {
  const BitmapRow& row = GetParam();
  const std::vector<uint8_t> file = driver::ReadFileBytes(driver::PicturePath(row.file));
  // The 14-byte file header and the 40-byte info header take 54 bytes, so stopping here keeps the
  // Le reads below inside the file.
  ASSERT_GE(file.size(), 54u);
  // Rows are rounded up to a multiple of 4 bytes: width 865 gives 2595 bytes, stored as 2596.
  const long stride = (row.width * 3 + 3) / 4 * 4;
  // bfOffBits of 54 means the pixels follow the headers directly, with no colour table between
  // them, and biSizeImage must equal stride times height.
  const Fields expected = {
      {"file size", row.size},        {"bfType", 0x4D42},          {"bfSize", row.size},
      {"bfReserved1", 0},             {"bfReserved2", 0},          {"bfOffBits", 54},
      {"biSize", 40},                 {"biWidth", row.width},      {"biHeight", row.height},
      {"biPlanes", 1},                {"biBitCount", 24},          {"biCompression", BI_RGB},
      {"biSizeImage", stride * row.height}, {"biXPelsPerMeter", 3780}, {"biYPelsPerMeter", 3780},
      {"biClrUsed", 0},               {"biClrImportant", 0},
  };
  // Offsets 0 to 13 are the file header; the info header starts at 14.
  const Fields actual = {
      {"file size", static_cast<long>(file.size())},
      {"bfType", Le<uint16_t>(file, 0)},         {"bfSize", Le<uint32_t>(file, 2)},
      {"bfReserved1", Le<uint16_t>(file, 6)},    {"bfReserved2", Le<uint16_t>(file, 8)},
      {"bfOffBits", Le<uint32_t>(file, 10)},     {"biSize", Le<uint32_t>(file, 14)},
      {"biWidth", Le<int32_t>(file, 18)},        {"biHeight", Le<int32_t>(file, 22)},
      {"biPlanes", Le<uint16_t>(file, 26)},      {"biBitCount", Le<uint16_t>(file, 28)},
      {"biCompression", Le<uint32_t>(file, 30)}, {"biSizeImage", Le<uint32_t>(file, 34)},
      {"biXPelsPerMeter", Le<int32_t>(file, 38)}, {"biYPelsPerMeter", Le<int32_t>(file, 42)},
      {"biClrUsed", Le<uint32_t>(file, 46)},     {"biClrImportant", Le<uint32_t>(file, 50)},
  };
  EXPECT_EQ(actual, expected);

  // Between 0 and 3 bytes: 2 for cow_pasture (1292 - 1290), 0 for octagon_room, whose 548 * 3 =
  // 1644 is already a multiple of 4.
  const long padding = stride - row.width * 3;
  long nonZeroPadding = 0;
  // Only rows lying wholly inside the file are read, so a short file, already reported by the size
  // check, does not make file[] read past its end.
  for (long y = 0; y < row.height && 54 + (y + 1) * stride <= static_cast<long>(file.size()); ++y) {
    // Row y's padding starts right after its width * 3 pixel bytes.
    for (long i = 0; i < padding; ++i) nonZeroPadding += file[54 + y * stride + row.width * 3 + i] != 0;
  }
  EXPECT_EQ(nonZeroPadding, 0) << "padding bytes at the row ends that are not zero";
}

// Names each case after its file up to the first dot, for example "cow_pasture".
INSTANTIATE_TEST_SUITE_P(Pictures, Bitmap, ::testing::ValuesIn(kBitmaps),
                         [](const ::testing::TestParamInfo<BitmapRow>& info) {
                           std::string name = driver::Narrow(info.param.file);
                           return name.substr(0, name.find('.'));
                         });

// RECT's right and bottom are exclusive, so the crop is 47 by 32 pixels, the dimensions given for
// udder.bmp.
TEST(Pictures, TheUdderIsACropOfThePasture) {
  const driver::Pixels pasture = driver::LoadBmp(driver::PicturePath(L"cow_pasture.bmp"));
  const driver::Pixels udder = driver::LoadBmp(driver::PicturePath(L"udder.bmp"));
  // Columns 191 to 237 and rows 227 to 258, counted from the top left.
  const driver::PixelDiff diff = driver::Compare(driver::Crop(pasture, RECT{191, 227, 238, 259}), udder);
  EXPECT_TRUE(diff.Same()) << diff;
}

// The 16 colours of the standard palette, as the icon stores them: blue, green, red, 0.
constexpr uint8_t kStandardPalette[16][4] = {
    {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},   {128, 0, 128, 0},   {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},   {255, 0, 255, 0},   {255, 255, 0, 0}, {255, 255, 255, 0},
};

// One directory of 6 bytes and one 16-byte entry put the image at 22; the image is 40 header
// bytes, 64 palette bytes, 512 colour bytes and 128 mask bytes, 744 in all, so the file is 766.
TEST(Pictures, TheIconHoldsOne32x32SixteenColourImage) {
  const std::vector<uint8_t> file = driver::ReadFileBytes(driver::PicturePath(L"cow.ico"));
  ASSERT_EQ(file.size(), 766u);
  // biHeight of 64 is twice the icon's height, because it counts the colour bitmap and the mask
  // together.
  const Fields expected = {
      {"idReserved", 0},  {"idType", 1},        {"idCount", 1},        {"bWidth", 32},
      {"bHeight", 32},    {"bColorCount", 16},  {"bReserved", 0},      {"wPlanes", 1},
      {"wBitCount", 4},   {"dwBytesInRes", 744}, {"dwImageOffset", 22}, {"biSize", 40},
      {"biWidth", 32},    {"biHeight", 64},     {"biPlanes", 1},       {"biBitCount", 4},
      {"biCompression", BI_RGB},
  };
  // The width, height, colour count and reserved fields of the directory entry are single bytes,
  // read directly.
  const Fields actual = {
      {"idReserved", Le<uint16_t>(file, 0)},  {"idType", Le<uint16_t>(file, 2)},
      {"idCount", Le<uint16_t>(file, 4)},     {"bWidth", file[6]},
      {"bHeight", file[7]},                   {"bColorCount", file[8]},
      {"bReserved", file[9]},                 {"wPlanes", Le<uint16_t>(file, 10)},
      {"wBitCount", Le<uint16_t>(file, 12)},  {"dwBytesInRes", Le<uint32_t>(file, 14)},
      {"dwImageOffset", Le<uint32_t>(file, 18)}, {"biSize", Le<uint32_t>(file, 22)},
      {"biWidth", Le<int32_t>(file, 26)},     {"biHeight", Le<int32_t>(file, 30)},
      {"biPlanes", Le<uint16_t>(file, 34)},   {"biBitCount", Le<uint16_t>(file, 36)},
      {"biCompression", Le<uint32_t>(file, 38)},
  };
  EXPECT_EQ(actual, expected);

  // The palette follows the 22-byte directory and the 40-byte header, as 16 entries of 4 bytes.
  constexpr size_t kPalette = 22 + 40;
  for (int entry = 0; entry < 16; ++entry) {
    const std::vector<uint8_t> stored(file.begin() + kPalette + 4 * entry, file.begin() + kPalette + 4 * entry + 4);
    const std::vector<uint8_t> standard(kStandardPalette[entry], kStandardPalette[entry] + 4);
    EXPECT_EQ(stored, standard) << "palette entry " << entry;
  }
}

TEST(Pictures, TheIconMaskIsTransparentAroundTheCow) {
  const std::vector<uint8_t> file = driver::ReadFileBytes(driver::PicturePath(L"cow.ico"));
  ASSERT_EQ(file.size(), 766u);
  // Four bits a pixel make 16 bytes for a 32-pixel row, already a multiple of 4.
  constexpr size_t kColours = 22 + 40 + 64;  // 32 rows of 16 bytes, bottom row first
  constexpr size_t kMask = kColours + 512;   // 32 rows of 4 bytes
  // Turns the stored bottom-up rows into top-down y; the most significant bit is the leftmost
  // pixel, so x = 10 reads byte 1, bit 5.
  auto transparent = [&](int x, int y) { return (file[kMask + (31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1; };
  // Two pixels a byte, the even x in the high nibble: x = 5 reads the low nibble of byte 2.
  auto colour = [&](int x, int y) { return (file[kColours + (31 - y) * 16 + x / 2] >> (x % 2 ? 0 : 4)) & 0xF; };

  int transparentPixels = 0;
  int colouredUnderMask = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!transparent(x, y)) continue;
      ++transparentPixels;
      colouredUnderMask += colour(x, y) != 0;  // drawn with XOR: must be black to stay unseen
    }
  }
  // The top-left, top-right, bottom-left and bottom-right pixels must all be see-through.
  EXPECT_TRUE(transparent(0, 0) && transparent(31, 0) && transparent(0, 31) && transparent(31, 31))
      << "the corners are not transparent";
  // Some, but not all, pixels must be transparent.
  EXPECT_GT(transparentPixels, 0);
  EXPECT_LT(transparentPixels, 32 * 32) << "the icon is all transparent";
  EXPECT_EQ(colouredUnderMask, 0) << "transparent pixels with a colour other than black";
}

}  // namespace
