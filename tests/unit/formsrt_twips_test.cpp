// Twips to pixels (twips.cpp): rounding at the screen's resolution, and edges that meet.
#include <gtest/gtest.h>

#include "twips.h"

namespace {

using namespace formsrt;

struct TwipsCase {
  std::int32_t twips;
  int dotsPerInch;
  int pixels;
};

TEST(FormsRtTwips, RoundToTheNearestPixelAtTheScreensResolution) {
  const TwipsCase cases[] = {
      {1200, 96, 80},  {12975, 96, 865}, {9679, 96, 645}, {12922, 96, 861}, {15, 96, 1},    {7, 96, 0},
      {8, 96, 1},      {-8, 96, -1},     {-7, 96, 0},     {0, 96, 0},       {1440, 120, 120}, {9, 120, 1},
      {5040, 144, 504}, {14505, 96, 967},
  };
  for (const TwipsCase& row : cases) {
    EXPECT_EQ(twipsToPixels(row.twips, row.dotsPerInch), row.pixels) << row.twips << " twips at " << row.dotsPerInch;
  }
}

TEST(FormsRtTwips, RectanglesConvertTheirEdgesSoNeighboursMeet) {
  const Scale scale{96, 96};
  const RECT shape2 = scale.toPixels(6360, 0, 375, 9679);
  EXPECT_EQ(shape2.left, 424);
  EXPECT_EQ(shape2.right, 449);
  EXPECT_EQ(shape2.bottom, 645);
  // Widths of 22 twips (1.47 px each) side by side: each begins where the one before ends.
  for (std::int32_t left = 0; left < 22 * 10; left += 22) {
    EXPECT_EQ(scale.toPixels(left, 0, 22, 22).right, scale.toPixels(left + 22, 0, 22, 22).left) << left;
  }
  const Scale wide{120, 144};
  const RECT scaled = wide.toPixels(1440, 1440, 720, 720);
  EXPECT_EQ(scaled.left, 120);
  EXPECT_EQ(scaled.top, 144);
  EXPECT_EQ(scaled.right, 180);
  EXPECT_EQ(scaled.bottom, 216);
}

}  // namespace
