// The driver against fixture_box, a tiny program of ours whose behaviour is known: proves
// that starting, finding windows, reading boxes, clicking, typing and reading pixels work
// under Wine before the real programs exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"

namespace driver {
namespace {


// A 320 by 200 gradient: red grows from 0 to 255 left to right, green grows top to bottom, and
// blue is (x + y) mod 256. No two neighbouring pixels are equal, so a capture shifted by one pixel
// fails the comparison.
Pixels Pattern() {
  Pixels pixels{320, 200, {}};
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) pixels.rgb.push_back(uint32_t(x * 255 / 319) << 16 | uint32_t(y * 255 / 199) << 8 | ((x + y) & 0xFF));
  }
  return pixels;
}

std::wstring PatternPath() { return BinFolder() + L"\\fixture_pattern.bmp"; }

// Starts the fixture and answers its greeting with OK; the window follows.
class FixtureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pattern is written beside the test executable on each SetUp, before the fixture that
    // loads it starts.
    SaveBmp(Pattern(), PatternPath());
    // The path is quoted so that a folder name with spaces stays one argument.
    fixture_ = Program::Start(L"fixture_box", L"\"" + PatternPath() + L"\"");
    HWND greeting = fixture_->WaitForMessageBox();
    ASSERT_NE(greeting, nullptr) << "no greeting box within " << kWindowWait.count() << " ms";
    // OK on the greeting moves the fixture on to its window, whereas Escape on the same box ends
    // the program, as the greeting test shows.
    PressButton(greeting, IDOK);
    window_ = fixture_->WaitForWindow(WithClass(L"FixtureWindow"));
    ASSERT_NE(window_, nullptr) << "no window after OK";
  }

  // Waits for the box that the last action raised and reads it.
  MessageBoxView NextBox() {
    HWND box = fixture_->WaitForMessageBox();
    // An empty view when no box came, so the later text comparison fails and lists every case
    // instead of acting on a null handle.
    if (!box) return {};
    return ReadMessageBox(box);
  }

  void AnswerBox(int button) {
    HWND box = fixture_->WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    PressButton(box, button);
    // Beyond PressButton's own wait for the pressed box, this waits until no message box of the
    // fixture is visible at all.
    ASSERT_TRUE(fixture_->WaitForNoWindow(IsMessageBox())) << "the box stayed after pressing " << button;
  }

  // Held in an optional because it is only filled in SetUp; the Program ends the process on
  // destruction if a test leaves it running.
  std::optional<Program> fixture_;
  HWND window_ = nullptr;
};

TEST(FixtureGreeting, ReadsTheBoxAndEscapeCancelsIt) {
  Program fixture = Program::Start(L"fixture_box");
  HWND box = fixture.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "no message box within " << kWindowWait.count() << " ms";

  const MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.title, L"Fixture");
  EXPECT_EQ(view.text, L"Hello from the fixture.\nSecond line.");
  EXPECT_EQ(view.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}}));
  // The buttons come in the order of their ids, and the default is Cancel, not the first button
  // listed.
  EXPECT_EQ(view.defaultButton, IDCANCEL);
  EXPECT_EQ(view.icon, BoxIcon::Exclamation);
  // By the taskbar rule, an unowned box has its own taskbar button, unlike the boxes the window
  // raises later.
  EXPECT_TRUE(HasTaskbarButton(box)) << "an unowned box";
  EXPECT_EQ(fixture.VisibleWindows(), std::vector<HWND>{box});

  ASSERT_TRUE(Activate(box));
  PressKey(VK_ESCAPE);
  // Escape answers the box as Cancel, and the fixture then ends with exit code 2.
  EXPECT_EQ(fixture.WaitForExit(), 2u);
}

TEST_F(FixtureWindow, GeometryStylesFocusAndPixels) {
  EXPECT_EQ(Text(window_), L"Fixture window");
  EXPECT_EQ(fixture_->VisibleWindows(), std::vector<HWND>{window_});
  const RECT frame = WindowRect(window_);
  // The frame's top-left corner is expected at (100, 80) and the client area is the pattern's
  // size, so the capture of the client can be compared whole.
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 80);
  const RECT client = ClientRectOnScreen(window_);
  EXPECT_EQ(client.right - client.left, 320);
  EXPECT_EQ(client.bottom - client.top, 200);
  EXPECT_EQ(Style(window_) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(ExStyle(window_) & WS_EX_TOOLWINDOW, 0);
  EXPECT_TRUE(HasTaskbarButton(window_));
  EXPECT_EQ(FocusOf(window_), window_);

  const Pixels expected = LoadBmp(PatternPath());
  PixelDiff diff;
  // Polls for up to 2 s because the window may not have painted yet; the last comparison stays in
  // diff so that a failure prints it.
  WaitUntil([&] { return (diff = Compare(expected, CaptureScreen(client))).Same(); }, 2s);
  EXPECT_TRUE(diff.Same()) << diff;

  Close(window_);
  // Closing the window as its close box would ends the fixture with exit code 7.
  EXPECT_EQ(fixture_->WaitForExit(), 7u);
}

TEST_F(FixtureWindow, ClicksLandOnTheirPoint) {
  // The corners, including the far one at (319, 199), and the middle test that absolute mouse
  // coordinates round to the exact pixel at the edges.
  const POINT points[] = {{0, 0}, {5, 7}, {160, 100}, {319, 199}};
  std::vector<std::wstring> expected, actual;
  for (POINT point : points) {
    ClickInClient(window_, point);
    const MessageBoxView view = NextBox();
    expected.push_back(L"Click at " + std::to_wstring(point.x) + L"," + std::to_wstring(point.y));
    actual.push_back(view.text);
    EXPECT_EQ(view.icon, BoxIcon::Information) << Narrow(view.text);
    EXPECT_EQ(view.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}})) << Narrow(view.text);
    HWND box = fixture_->WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    // A box owned by the window has no taskbar button, the contrast to the unowned greeting.
    EXPECT_FALSE(HasTaskbarButton(box)) << "a box owned by the window";
    PressKey(VK_RETURN);
    ASSERT_TRUE(fixture_->WaitForNoWindow(IsMessageBox())) << "Enter did not close " << Narrow(view.text);
  }
  // Texts are gathered and compared once, so a failure shows every click's report side by side.
  EXPECT_EQ(actual, expected);
}

TEST_F(FixtureWindow, KeysAndChordsArriveAsTheirCharacters) {
  struct Case {
    std::vector<WORD> keys;
    const wchar_t* report;
  };
  // Alt chords are expected as WM_SYSCHAR and plain characters as WM_CHAR, each with its character
  // code; arrows, which make no character, are expected as WM_KEYDOWN with their virtual-key code.
  const Case cases[] = {
      {{VK_MENU, VK_SHIFT, '2'}, L"WM_SYSCHAR 0x40"},  // Alt+Shift+2: '@'
      {{VK_SHIFT, '2'}, L"WM_CHAR 0x40"},
      {{VK_MENU, 'L'}, L"WM_SYSCHAR 0x6C"},
      {{'L'}, L"WM_CHAR 0x6C"},
      {{VK_SPACE}, L"WM_CHAR 0x20"},
      {{VK_TAB}, L"WM_CHAR 0x09"},
      {{VK_RETURN}, L"WM_CHAR 0x0D"},
      {{VK_ESCAPE}, L"WM_CHAR 0x1B"},
      {{VK_LEFT}, L"WM_KEYDOWN 0x25"},
      {{VK_DOWN}, L"WM_KEYDOWN 0x28"},
  };
  std::vector<std::wstring> expected, actual;
  for (const Case& c : cases) {
    // Activated before each chord because the box just answered held the foreground, and keys go
    // to the focused window.
    ASSERT_TRUE(Activate(window_));
    PressKeys(c.keys);
    const MessageBoxView view = NextBox();
    expected.push_back(c.report);
    actual.push_back(view.text);
    EXPECT_EQ(view.icon, BoxIcon::Question) << Narrow(c.report);
    EXPECT_EQ(view.defaultButton, IDYES) << Narrow(c.report);
    // No keeps the fixture running for the next chord, whereas Yes to such a report ends it, as
    // the last test shows.
    AnswerBox(IDNO);
  }
  EXPECT_EQ(actual, expected);
  EXPECT_TRUE(fixture_->IsRunning());
}

TEST_F(FixtureWindow, AltQSaysGoodbyeWithoutIconAndEnds) {
  ASSERT_TRUE(Activate(window_));
  PressKeys({VK_MENU, 'Q'});
  const MessageBoxView view = NextBox();
  EXPECT_EQ(view.text, L"Goodbye");
  // The goodbye box must be read as BoxIcon::None, not as an icon that could not be identified.
  EXPECT_EQ(view.icon, BoxIcon::None);
  EXPECT_EQ(view.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}}));
  AnswerBox(IDOK);
  // OK on the goodbye box ends the fixture with exit code 3.
  EXPECT_EQ(fixture_->WaitForExit(), 3u);
}

TEST_F(FixtureWindow, YesToAReportEndsWithSix) {
  ASSERT_TRUE(Activate(window_));
  PressKey(VK_UP);
  // Up is one of the extended keys, and it is reported by its virtual-key code 0x26.
  EXPECT_EQ(NextBox().text, L"WM_KEYDOWN 0x26");
  AnswerBox(IDYES);
  // Yes to a report ends the fixture with exit code 6.
  EXPECT_EQ(fixture_->WaitForExit(), 6u);
}

}  // namespace
}  // namespace driver
