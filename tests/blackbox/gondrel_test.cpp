// Gondrel.exe under Wine, driven as a user would: the welcome, the board, and its two
// hidden ways out.
#include <gtest/gtest.h>

#include "driver.h"

using namespace driver;
using namespace std::chrono_literals;

namespace {

const std::wstring kWelcome =
    L"Welcome,  see if you can discover how to exit. Try clicking on different parts of the image.\r\n"
    L"(Hint: Drink milk, it's good for you.)";

// The udder's copy, in client pixels: columns 192 to 238, rows 227 to 258.
constexpr RECT kImage2 = {192, 227, 239, 259};

class Gondrel : public ::testing::Test {
 protected:
  // Dismisses the welcome and waits for the board.
  void DismissWelcome() {
    HWND welcome = program_.WaitForMessageBox();
    ASSERT_NE(welcome, nullptr) << "no welcome";
    PressButton(welcome, IDOK);
    board_ = program_.WaitForWindow(WithoutClass(L"#32770"));
    ASSERT_NE(board_, nullptr) << "the board did not show";
  }

  POINT OnScreen(POINT client) const {
    const RECT area = ClientRectOnScreen(board_);
    return {area.left + client.x, area.top + client.y};
  }

  Program program_ = Program::Start(L"Gondrel");
  HWND board_ = nullptr;
};

TEST_F(Gondrel, OnlyTheWelcomeIsOnScreenUntilItIsDismissed) {
  HWND welcome = program_.WaitForMessageBox();
  ASSERT_NE(welcome, nullptr);
  const MessageBoxView box = ReadMessageBox(welcome);
  EXPECT_EQ(Narrow(box.title), "Gondrel");
  EXPECT_EQ(Narrow(box.text), Narrow(kWelcome));
  EXPECT_EQ(box.text.size(), 132u);
  EXPECT_EQ(box.icon, BoxIcon::Information);
  EXPECT_EQ(box.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}}));
  EXPECT_EQ(program_.VisibleWindows(), std::vector<HWND>{welcome}) << "a window showed before OK";

  PressButton(welcome, IDOK);
  EXPECT_NE(program_.WaitForWindow(WithoutClass(L"#32770")), nullptr);
}

// The board is built, hidden, before the welcome shows, and the welcome keeps it out of reach
// until it is answered: a request to close it meanwhile does not end the program.
TEST_F(Gondrel, TheWelcomeKeepsTheHiddenBoardOutOfReach) {
  HWND welcome = program_.WaitForMessageBox();
  ASSERT_NE(welcome, nullptr);
  HWND board = nullptr;
  for (HWND window : program_.TopLevelWindows()) {
    if (ClassName(window) == L"FormsRt.Form") board = window;
  }
  ASSERT_NE(board, nullptr) << "no board built beneath the welcome";
  EXPECT_FALSE(IsWindowVisible(board));
  EXPECT_FALSE(IsWindowEnabled(board)) << "the board takes input beneath the welcome";

  Close(board);
  EXPECT_FALSE(program_.WaitForExit(300ms).has_value()) << "closing the hidden board ended the program";
  EXPECT_TRUE(IsWindow(welcome)) << "the welcome went with the close request";

  PressButton(welcome, IDOK);
  EXPECT_EQ(program_.WaitForWindow(WithoutClass(L"#32770")), board);
  EXPECT_TRUE(IsWindowEnabled(board)) << "the board stayed disabled after the welcome";
}

TEST_F(Gondrel, TheBoardIsThePictureWithTheUdderCopyOnePixelRight) {
  ASSERT_NO_FATAL_FAILURE(DismissWelcome());
  const RECT client = ClientRectOnScreen(board_);
  EXPECT_EQ(client.right - client.left, 429);
  EXPECT_EQ(client.bottom - client.top, 336);
  const RECT outer = WindowRect(board_);
  EXPECT_TRUE(EqualRect(&outer, &client)) << "the window has something around its client area";
  EXPECT_FALSE(HasTaskbarButton(board_));

  // Everywhere the picture at the same place, less its last column; over the udder, the
  // picture's columns 191 to 237 moved one pixel right.
  const Pixels picture = LoadBmp(PicturePath(L"cow_pasture.bmp"));
  Pixels expected = Crop(picture, {0, 0, 429, 336});
  for (int y = kImage2.top; y < kImage2.bottom; ++y) {
    for (int x = kImage2.left; x < kImage2.right; ++x) expected.rgb[y * expected.width + x] = picture.At(x - 1, y);
  }
  // The screen may lag a moment behind the window's painting.
  PixelDiff diff;
  WaitUntil([&] { return (diff = Compare(expected, CaptureScreen(client))).Same(); }, 2s);
  EXPECT_TRUE(diff.Same()) << diff;
}

TEST_F(Gondrel, TheHiddenButtonHoldsTheFocusOutsideTheWindow) {
  ASSERT_NO_FATAL_FAILURE(DismissWelcome());
  HWND focus = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (focus = FocusOf(board_)) != nullptr; }, kWindowWait));
  EXPECT_EQ(ClassName(focus), L"Button");
  EXPECT_EQ(Text(focus), L"&@");
  const RECT button = WindowRect(focus);
  const RECT client = ClientRectOnScreen(board_);
  EXPECT_EQ(button.left - client.left, 464);
  EXPECT_EQ(button.top - client.top, 368);
}

TEST_F(Gondrel, ClicksOutsideTheUdderDoNothing) {
  ASSERT_NO_FATAL_FAILURE(DismissWelcome());
  const POINT outside[] = {
      {kImage2.left - 1, 240}, {kImage2.right, 240}, {215, kImage2.top - 1}, {215, kImage2.bottom},
      {10, 10},                {420, 330},           {100, 200},
  };
  for (const POINT& at : outside) {
    ASSERT_TRUE(LandsOn(OnScreen(at), board_)) << "a click at " << at.x << "," << at.y << " would miss the board";
    Click(OnScreen(at));
    EXPECT_EQ(program_.WaitForMessageBox(400ms), nullptr) << "a box after a click at " << at.x << "," << at.y;
  }
  EXPECT_TRUE(program_.IsRunning());
}

// Each corner in a fresh run, since the congratulations end the program.
class GondrelUdder : public Gondrel, public ::testing::WithParamInterface<POINT> {};

TEST_P(GondrelUdder, ACornerOfTheUdderCongratulatesAndEndsWhenDismissed) {
  ASSERT_NO_FATAL_FAILURE(DismissWelcome());
  Click(OnScreen(GetParam()));
  HWND box = program_.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "no congratulations";
  const MessageBoxView shown = ReadMessageBox(box);
  EXPECT_EQ(Narrow(shown.title), "Gondrel");
  EXPECT_EQ(Narrow(shown.text), "Congratulations!");
  EXPECT_EQ(shown.icon, BoxIcon::Exclamation);
  EXPECT_EQ(shown.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}}));
  EXPECT_FALSE(program_.WaitForExit(300ms).has_value()) << "ended before the box was dismissed";
  PressButton(box, IDOK);
  EXPECT_EQ(program_.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Corners, GondrelUdder,
                         ::testing::Values(POINT{kImage2.left, kImage2.top}, POINT{kImage2.right - 1, kImage2.top},
                                           POINT{kImage2.left, kImage2.bottom - 1},
                                           POINT{kImage2.right - 1, kImage2.bottom - 1}));

struct KeyExit {
  const char* name;
  void (*press)();
};

class GondrelKeys : public Gondrel, public ::testing::WithParamInterface<KeyExit> {};

// The program could not end while a box waited for an answer: the end shows there was none.
TEST_P(GondrelKeys, EndsAtOnceWithNoBox) {
  ASSERT_NO_FATAL_FAILURE(DismissWelcome());
  ASSERT_TRUE(Activate(board_));
  GetParam().press();
  EXPECT_EQ(program_.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GondrelKeys,
    ::testing::Values(KeyExit{"AltAt", [] { PressKeys({VK_MENU, VK_SHIFT, '2'}); }},
                      KeyExit{"At", [] { PressKeys({VK_SHIFT, '2'}); }},
                      KeyExit{"Space", [] { PressKey(VK_SPACE); }},
                      KeyExit{"Enter", [] { PressKey(VK_RETURN); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
