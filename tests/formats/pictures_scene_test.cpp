// What the pictures show where the programs lay controls over them, told apart by colour:
// Window's bars cross the landscape's sky just above its hills; Blun's frames, button and
// scroll bar lie beside the pasture's cow, the frame and button at the top over sky only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver.h"

namespace {

using driver::Pixels;

struct Rgb {
  int r;
  int g;
  int b;
};

Rgb Split(uint32_t pixel) {
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

using ColourClass = bool (*)(uint32_t pixel);

// The colours only the cow has. Its black patches and outline are dark and neutral, where
// dark rock and earth are brown (far less blue than red); its udder is a saturated orange,
// its eyes a bright green.
bool CowInk(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return std::max({c.r, c.g, c.b}) < 80 && c.b + 6 >= c.r && c.b + 6 >= c.g;
}
bool UdderOrange(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return c.r > 190 && c.g > 60 && c.r - c.g > 55 && c.b < 80;
}
bool EyeGreen(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return c.g > 150 && c.g - c.r > 80 && c.g - c.b > 80;
}
bool Cow(uint32_t pixel) { return CowInk(pixel) || UdderOrange(pixel) || EyeGreen(pixel); }

// The pasture's sky is blue and its clouds white or bluish white; the cow's white is warm,
// less blue than red, and the far rock grey.
bool PastureSky(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return (c.b >= c.r + 25 && c.b > 150) || (std::min({c.r, c.g, c.b}) > 195 && c.b >= c.r);
}
// The landscape's sky is turquoise with white clouds, about as blue as green; its hills are
// yellow-green, far greener than blue.
bool LandscapeSky(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return c.b + 25 >= c.g && c.b > 140;
}
bool Hill(uint32_t pixel) {
  const Rgb c = Split(pixel);
  return c.g >= c.b + 35;
}

// Where the programs lay things over the pictures, in picture pixels (the forms' twips / 15).
constexpr RECT kWindowButton = {0, 0, 137, 25};
constexpr RECT kWindowVerticalBar = {424, 0, 449, 645};
constexpr RECT kWindowHorizontalBar = {0, 280, 861, 305};
constexpr RECT kBlunFrame1 = {0, 0, 121, 57};
constexpr RECT kBlunCommand2 = {168, 112, 273, 153};
constexpr RECT kBlunVScroll1 = {424, 0, 430, 335};  // the picture's last 6 columns
constexpr RECT kBlunFrame2 = {0, 308, 425, 335};
constexpr RECT kUdder = {191, 227, 238, 259};  // Gondrel's copy of the udder lies here
// Between Blun's frames and left of its scroll bar, where the cow stands.
constexpr RECT kBlunOpenArea = {0, kBlunFrame1.bottom, kBlunVScroll1.left, kBlunFrame2.top};
// The landscape's lower right quarter, right of the vertical bar, where its cow stands.
constexpr RECT kLandscapeCowQuarter = {kWindowVerticalBar.right, 649 / 2, 865, 649};

// The cow keeps this many pixels clear of the controls at the top of Blun's form.
constexpr int kCowMargin = 3;
constexpr RECT Grown(const RECT& area, int by) {
  return {std::max(0L, area.left - by), std::max(0L, area.top - by), area.right + by, area.bottom + by};
}

Pixels Picture(const wchar_t* file) { return driver::LoadBmp(driver::PicturePath(file)); }

struct Tally {
  int matching = 0;
  int total = 0;
  POINT firstOther{-1, -1};  // the first pixel, row by row, that does not match
  uint32_t firstOtherColour = 0;
};

Tally Count(const Pixels& picture, const RECT& area, ColourClass colour) {
  Tally tally;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      ++tally.total;
      if (colour(picture.At(x, y))) {
        ++tally.matching;
      } else if (tally.firstOther.x < 0) {
        tally.firstOther = {x, y};
        tally.firstOtherColour = picture.At(x, y);
      }
    }
  }
  return tally;
}

std::string Describe(const RECT& area) {
  return "(" + std::to_string(area.left) + "," + std::to_string(area.top) + ")-(" + std::to_string(area.right) +
         "," + std::to_string(area.bottom) + ")";
}

std::string NameOf(const char* name) { return name; }

// ---- Areas that show sky only ----

struct SkyArea {
  const char* name;
  const wchar_t* file;
  RECT area;
  ColourClass sky;
};
void PrintTo(const SkyArea& row, std::ostream* out) { *out << row.name; }

const SkyArea kSkyAreas[] = {
    {"LandscapeAboveTheHorizontalBar", L"landscape.bmp", {0, 0, 865, kWindowHorizontalBar.top}, LandscapeSky},
    {"LandscapeUnderTheHorizontalBar", L"landscape.bmp", kWindowHorizontalBar, LandscapeSky},
    {"PastureUnderBlunsFrame1", L"cow_pasture.bmp", kBlunFrame1, PastureSky},
    {"PastureUnderBlunsCommand2", L"cow_pasture.bmp", kBlunCommand2, PastureSky},
};

class PictureSky : public ::testing::TestWithParam<SkyArea> {};

TEST_P(PictureSky, EveryPixelIsSkyOrCloud) {
  const SkyArea& row = GetParam();
  const Tally tally = Count(Picture(row.file), row.area, row.sky);
  EXPECT_EQ(tally.matching, tally.total)
      << tally.total - tally.matching << " pixels of " << Describe(row.area) << " are not sky, the first at "
      << tally.firstOther.x << "," << tally.firstOther.y << " of colour " << std::hex << tally.firstOtherColour;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureSky, ::testing::ValuesIn(kSkyAreas),
                         [](const ::testing::TestParamInfo<SkyArea>& info) { return NameOf(info.param.name); });

// ---- Areas with no part of the cow ----

struct CowFreeArea {
  const char* name;
  const wchar_t* file;
  RECT area;
};
void PrintTo(const CowFreeArea& row, std::ostream* out) { *out << row.name; }

const CowFreeArea kCowFreeAreas[] = {
    {"BlunsFrame1AndMargin", L"cow_pasture.bmp", Grown(kBlunFrame1, kCowMargin)},
    {"BlunsCommand2AndMargin", L"cow_pasture.bmp", Grown(kBlunCommand2, kCowMargin)},
    {"BlunsVScroll1", L"cow_pasture.bmp", kBlunVScroll1},
    {"BlunsFrame2", L"cow_pasture.bmp", kBlunFrame2},
    {"WindowsButton", L"landscape.bmp", kWindowButton},
    {"WindowsVerticalBar", L"landscape.bmp", kWindowVerticalBar},
    {"WindowsHorizontalBar", L"landscape.bmp", kWindowHorizontalBar},
};

class PictureCowFree : public ::testing::TestWithParam<CowFreeArea> {};

TEST_P(PictureCowFree, NoPixelHasTheCowsColours) {
  const CowFreeArea& row = GetParam();
  const Pixels picture = Picture(row.file);
  const Tally tally = Count(picture, row.area, Cow);
  EXPECT_EQ(tally.matching, 0) << "pixels of the cow's ink, udder or eyes under " << Describe(row.area);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCowFree, ::testing::ValuesIn(kCowFreeAreas),
                         [](const ::testing::TestParamInfo<CowFreeArea>& info) { return NameOf(info.param.name); });

// ---- The cow's colours, all where the cow stands ----

struct CowColour {
  const char* name;
  const wchar_t* file;
  ColourClass colour;
  RECT home;
  int atLeast;
};
void PrintTo(const CowColour& row, std::ostream* out) { *out << row.name; }

const CowColour kCowColours[] = {
    {"PastureInk", L"cow_pasture.bmp", CowInk, kBlunOpenArea, 4000},
    {"PastureUdder", L"cow_pasture.bmp", UdderOrange, kUdder, 300},
    {"PastureEyes", L"cow_pasture.bmp", EyeGreen, kBlunOpenArea, 100},
    {"LandscapeInk", L"landscape.bmp", CowInk, kLandscapeCowQuarter, 1000},
    {"LandscapeUdder", L"landscape.bmp", UdderOrange, kLandscapeCowQuarter, 80},
    {"LandscapeEyes", L"landscape.bmp", EyeGreen, kLandscapeCowQuarter, 25},
};

class PictureCowColour : public ::testing::TestWithParam<CowColour> {};

TEST_P(PictureCowColour, LiesOnlyWhereTheCowStands) {
  const CowColour& row = GetParam();
  const Pixels picture = Picture(row.file);
  const int atHome = Count(picture, row.home, row.colour).matching;
  const int anywhere = Count(picture, {0, 0, picture.width, picture.height}, row.colour).matching;
  EXPECT_GE(atHome, row.atLeast) << "too little of the colour in " << Describe(row.home);
  EXPECT_EQ(anywhere, atHome) << "pixels of the colour outside " << Describe(row.home);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCowColour, ::testing::ValuesIn(kCowColours),
                         [](const ::testing::TestParamInfo<CowColour>& info) { return NameOf(info.param.name); });

// ---- The landscape's skyline ----

// Window's horizontal bar runs through the sky just above the hills: in every column the
// hills begin within a few rows below it.
TEST(PictureLandscape, HillsBeginJustBelowTheHorizontalBar) {
  const Pixels picture = Picture(L"landscape.bmp");
  constexpr int kLowestSkyline = kWindowHorizontalBar.bottom + 30;
  int columnsOff = 0;
  std::string first;
  for (int x = 0; x < picture.width; ++x) {
    int y = 0;
    while (y < picture.height && !Hill(picture.At(x, y))) ++y;
    if (y >= kWindowHorizontalBar.bottom && y < kLowestSkyline) continue;
    if (columnsOff++ == 0) first = "column " + std::to_string(x) + " starts at row " + std::to_string(y);
  }
  EXPECT_EQ(columnsOff, 0) << "columns whose hills begin outside rows " << kWindowHorizontalBar.bottom << " to "
                           << kLowestSkyline - 1 << "; the first: " << first;
}

}  // namespace
