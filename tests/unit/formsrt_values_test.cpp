// The run time's small rules: twips to pixels, run-time error numbers and reports, access
// keys, the tab order and the scroll bar's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control.h"
#include "errors.h"
#include "keyboard.h"
#include "twips.h"

namespace {

using namespace formsrt;

struct TwipsCase {
  std::int32_t twips;
  int dotsPerInch;
  int pixels;
};

// At 1440 twips to the inch, pixels are twips × dpi / 1440 rounded to the nearest whole pixel. For
// example, 1200 × 96 / 1440 = 80. 7 twips is 0.47 px and gives 0, and 8 twips is 0.53 px and gives
// 1. Negative lengths round the same way on the other side: -7 gives 0 and -8 gives -1.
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

// Edges are converted, not widths. shape2's left edge 6360 × 96 / 1440 = 424. Its right edge 6360
// + 375 = 6735 twips gives 449, and its bottom edge 9679 gives 645.
TEST(FormsRtTwips, RectanglesConvertTheirEdgesSoNeighboursMeet) {
  const Scale scale{96, 96};
  const RECT shape2 = scale.toPixels(6360, 0, 375, 9679);
  EXPECT_EQ(shape2.left, 424);
  EXPECT_EQ(shape2.right, 449);
  EXPECT_EQ(shape2.bottom, 645);
  // Widths of 22 twips (1.47 px each) side by side: each begins where the one before ends.
  for (std::int32_t left = 0; left < 22 * 10; left += 22) {
    // A width of 22 twips converted alone gives 1 px, so adding converted widths would drift.
    // Converting both edges instead, left 22 and right 44 give 1 and 3 (2.93 rounds to 3), and the
    // next shape's left edge at 44 also gives 3.
    EXPECT_EQ(scale.toPixels(left, 0, 22, 22).right, scale.toPixels(left + 22, 0, 22, 22).left) << left;
  }
  // Scale takes separate horizontal and vertical resolutions. 1440 twips is 120 px across at 120
  // dpi but 144 px down at 144 dpi, and the far edges at 2160 twips give 180 and 216.
  const Scale wide{120, 144};
  const RECT scaled = wide.toPixels(1440, 1440, 720, 720);
  EXPECT_EQ(scaled.left, 120);
  EXPECT_EQ(scaled.top, 144);
  EXPECT_EQ(scaled.right, 180);
  EXPECT_EQ(scaled.bottom, 216);
}

// A run-time error number survives the round trip through its result code, and a FACILITY_CONTROL
// code yields its code part. Any other failure, such as E_FAIL (0x80004005), is reported as the
// whole result code read as a signed 32-bit number.
TEST(FormsRtErrors, ResultCodesBecomeErrorNumbers) {
  EXPECT_EQ(errorNumberOf(resultOfError(kControlNotFound)), 730);
  EXPECT_EQ(errorNumberOf(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 400)), 400);
  EXPECT_EQ(errorNumberOf(E_FAIL), -2147467259);
  EXPECT_EQ(errorNumberOf(E_OUTOFMEMORY), -2147024882);
  EXPECT_LT(resultOfError(kInvalidPicture), 0) << "a failure";
  EXPECT_EQ(failure(kTypeMismatch, L"x").result, resultOfError(kTypeMismatch));
}

TEST(FormsRtErrors, TheReportNamesNumberAndDescription) {
  // The report is the number in quotes after "Run-time error", then a colon, a blank line made of
  // two CR LF pairs, and the description; negative numbers keep their sign.
  EXPECT_EQ(errorReportText(730, L"Method 'Show' of object 'Form2' failed"),
            L"Run-time error '730':\r\n\r\nMethod 'Show' of object 'Form2' failed");
  EXPECT_EQ(errorReportText(-2147467259, L"Method 'Show' of object '~' failed"),
            L"Run-time error '-2147467259':\r\n\r\nMethod 'Show' of object '~' failed");
  EXPECT_EQ(standardDescription(kOutOfMemory), L"Out of memory");
  EXPECT_EQ(standardDescription(kTypeMismatch), L"Type mismatch");
  EXPECT_EQ(standardDescription(kInvalidPicture), L"Invalid picture");
}

struct AccessKeyCase {
  const wchar_t* caption;
  wchar_t key;
};

// The key is the character after the first lone ampersand, with its case kept. A doubled ampersand
// stands for one and is skipped, so "&&a &b" gives 'b'. A trailing ampersand, an empty caption or
// a null one gives 0.
TEST(FormsRtKeys, TheAccessKeyFollowsTheFirstSingleAmpersand) {
  const AccessKeyCase cases[] = {
      {L"&Look at Another Window", L'L'}, {L"E&xit", L'x'}, {L"&@", L'@'},      {L"Click me, please?", 0},
      {L"Salt && pepper", 0},             {L"&&a &b", L'b'}, {L"trailing&", 0}, {L"", 0},
      {nullptr, 0},
  };
  for (const AccessKeyCase& row : cases) {
    EXPECT_EQ(accessKeyOf(row.caption), row.key) << (row.caption ? std::wstring(row.caption).size() : 0);
  }
  EXPECT_TRUE(sameKey(L'l', L'L'));
  EXPECT_TRUE(sameKey(L'X', L'x'));
  EXPECT_TRUE(sameKey(L'@', L'@'));
  EXPECT_FALSE(sameKey(L'l', L'k'));
  // Keys match without regard to case, but 0 matches nothing, not even 0, so a caption without an
  // access key never answers a key.
  EXPECT_FALSE(sameKey(0, 0)) << "no access key matches nothing";
}

TEST(FormsRtKeys, TheTabOrderHoldsFocusableControlsByTabIndex) {
  // Blun's form: frames and the label have a TabIndex but never take the focus.
  const ControlDescription rows[] = {
      {.name = L"Timer1", .type = ControlType::Timer, .container = L"v"},
      {.name = L"VScroll1", .type = ControlType::VScrollBar, .container = L"v", .tabIndex = 2},
      {.name = L"Command2", .type = ControlType::CommandButton, .container = L"v", .tabIndex = 1},
      {.name = L"Frame1", .type = ControlType::Frame, .container = L"v", .tabIndex = 3},
      {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Frame1", .tabIndex = 0},
      {.name = L"Label2", .type = ControlType::Label, .container = L"v", .tabIndex = 5},
      {.name = L"Picture9", .type = ControlType::PictureBox, .container = L"v"},
      {.name = L"Image1", .type = ControlType::Image, .container = L"v"},
  };
  std::vector<Control> controls;
  for (const ControlDescription& row : rows) {
    // Each Control points at its description row and its kind, so the rows must outlive the
    // controls.
    Control control{};
    control.description = &row;
    control.kind = &kindOf(row.type);
    controls.push_back(control);
  }
  std::vector<std::wstring> order;
  for (const Control* control : tabOrderOf(controls)) order.push_back(control->description->name);
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Command1", L"Command2", L"VScroll1", L"Picture9"}));
}

struct ScrollCase {
  std::int32_t value;
  WORD request;
  std::int32_t track;
  std::optional<std::int32_t> result;
};

// Here the range runs from 0 to 32767 and both line and page steps are 1, and moves stop at the
// ends. SB_TOP and SB_BOTTOM jump to the ends, SB_THUMBPOSITION takes the track position, and
// SB_THUMBTRACK and SB_ENDSCROLL give no new value.
TEST(FormsRtScrollBar, EachRequestMovesTheValueWithinTheRange) {
  const ScrollCase cases[] = {
      {5, SB_LINEDOWN, 0, 6},          {5, SB_LINEUP, 0, 4},          {5, SB_PAGEDOWN, 0, 6},
      {5, SB_PAGEUP, 0, 4},            {0, SB_LINEUP, 0, 0},          {32767, SB_LINEDOWN, 0, 32767},
      {0, SB_PAGEUP, 0, 0},            {5, SB_THUMBPOSITION, 300, 300}, {5, SB_TOP, 0, 0},
      {5, SB_BOTTOM, 0, 32767},        {5, SB_THUMBTRACK, 300, std::nullopt}, {5, SB_ENDSCROLL, 0, std::nullopt},
  };
  for (const ScrollCase& row : cases) {
    EXPECT_EQ(scrolledValue(row.value, row.request, row.track), row.result)
        << "value " << row.value << ", request " << row.request;
  }
}

}  // namespace
