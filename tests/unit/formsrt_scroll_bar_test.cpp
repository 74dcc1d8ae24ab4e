// The scroll bar (scroll_bar.cpp): the value each scroll request asks for, within the range.
#include <gtest/gtest.h>

#include <optional>

#include "control.h"

namespace {

using namespace formsrt;

// The current value, the request code, the thumb position used by thumb requests, and the new
// value, or nullopt when the request sets none.
struct ScrollCase {
  std::int32_t value;
  WORD request;
  std::int32_t track;
  std::optional<std::int32_t> result;
};

// In this table, both a line step and a page step move the value by 1, and results are clamped to
// 0..32767. SB_THUMBPOSITION takes the track argument, while SB_THUMBTRACK and SB_ENDSCROLL give
// no value.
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
