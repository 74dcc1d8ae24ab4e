// Blun.exe under Wine, driven as a user would: its window, the four answers, and the
// question that comes every 30 seconds.
#include <gtest/gtest.h>

#include "driver.h"

using namespace driver;
using namespace std::chrono_literals;

namespace {

constexpr SIZE kClientSize = {441, 335};

struct ExpectedBox {
  std::wstring title;
  std::wstring text;
  BoxIcon icon;
  std::vector<BoxButton> buttons;
};

const std::vector<BoxButton> kOkOnly = {{IDOK, L"OK"}};

void ExpectBox(const MessageBoxView& box, const ExpectedBox& expected) {
  EXPECT_EQ(Narrow(box.title), Narrow(expected.title));
  EXPECT_EQ(Narrow(box.text), Narrow(expected.text));
  EXPECT_EQ(box.icon, expected.icon);
  EXPECT_EQ(box.buttons, expected.buttons);
}

class Blun : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = std::chrono::steady_clock::now();
    form_ = program_.WaitForWindow(WithoutClass(L"#32770"));
    ASSERT_NE(form_, nullptr) << "the window did not show";
  }

  POINT OnScreen(POINT client) const {
    const RECT area = ClientRectOnScreen(form_);
    return {area.left + client.x, area.top + client.y};
  }

  // Waits for the next box and reads it.
  MessageBoxView NextBox(HWND& box, Duration timeout = kWindowWait) const {
    box = program_.WaitForMessageBox(timeout);
    if (!box) return {};
    return ReadMessageBox(box);
  }

  std::chrono::milliseconds SinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  }

  Program program_ = Program::Start(L"Blun");
  std::chrono::steady_clock::time_point started_;
  HWND form_ = nullptr;
};

TEST_F(Blun, ShowsItsBorderlessWindowWithNoBoxBeforeIt) {
  EXPECT_EQ(program_.WaitForMessageBox(500ms), nullptr) << "a box came with the window";
  const RECT client = ClientRectOnScreen(form_);
  EXPECT_EQ(client.right - client.left, kClientSize.cx);
  EXPECT_EQ(client.bottom - client.top, kClientSize.cy);
  const RECT outer = WindowRect(form_);
  EXPECT_TRUE(EqualRect(&outer, &client)) << "the window has something around its client area";
  EXPECT_EQ(Style(form_) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);
  EXPECT_FALSE(HasTaskbarButton(form_));
}

TEST_F(Blun, ThePictureFillsTheWindowBeneathItsControls) {
  const Pixels picture = LoadBmp(PicturePath(L"cow_pasture.bmp"));
  const RECT client = ClientRectOnScreen(form_);
  // Areas that no control covers: sky between the frame and the scroll bar, the cow's
  // ground above the bottom frame. The screen may lag a moment behind the painting.
  Pixels shown;
  for (const RECT& area : {RECT{125, 0, 424, 110}, RECT{0, 156, 424, 308}, RECT{275, 110, 424, 156}}) {
    PixelDiff diff;
    WaitUntil([&] {
      shown = CaptureScreen(client);
      return (diff = Compare(Crop(picture, area), Crop(shown, area))).Same();
    }, 2s);
    EXPECT_TRUE(diff.Same()) << diff;
  }
  // The scroll bar covers the picture's rightmost 6 px and the strip beyond it.
  const RECT scrollStrip = {424, 40, 430, 290};
  EXPECT_FALSE(Compare(Crop(picture, scrollStrip), Crop(shown, scrollStrip)).Same());
}

struct Answer {
  const char* name;
  POINT at;  // client point of the click
  ExpectedBox box;
};

TEST_F(Blun, EachActionAnswersWithItsBoxEveryTimeAndNoneEnds) {
  const Answer answers[] = {
      {"About button", {60, 32}, {L"About Blun 2001", L"Blun 2001, created in 2001 by Stenvald.", BoxIcon::Information, kOkOnly}},
      {"Click me button", {220, 132},
       {L"Blun 2001",
        L"Thank you, thank you, thank you for clicking me! Welcome to Blun 2001, The most useless program on the "
        L"planet (or at least one of them). Don't forget to scroll down the page to see more fun stuff. Oh, and did "
        L"I mention, thank you for clicking me?",
        BoxIcon::Information, kOkOnly}},
      {"picture", {300, 80},
       {L"Blun 2001", L"This is just an image. (As if clicking it would actually do anything...)",
        BoxIcon::Information, kOkOnly}},
      {"scroll bar's down arrow", {432, 326},
       {L"Blun 2001", L"Now, why would you want to scroll?", BoxIcon::Question, kOkOnly}},
      {"scroll bar's track", {432, 200},
       {L"Blun 2001", L"Now, why would you want to scroll?", BoxIcon::Question, kOkOnly}},
  };
  for (int round = 1; round <= 2; ++round) {
    for (const Answer& answer : answers) {
      SCOPED_TRACE(std::string(answer.name) + ", round " + std::to_string(round));
      Click(OnScreen(answer.at));
      HWND box = nullptr;
      const MessageBoxView shown = NextBox(box);
      ASSERT_NE(box, nullptr) << "no box";
      ExpectBox(shown, answer.box);
      PressButton(box, IDOK);
      ASSERT_TRUE(program_.WaitForNoWindow(IsMessageBox())) << "the box stayed";
      EXPECT_EQ(program_.WaitForMessageBox(300ms), nullptr) << "a second box followed";
      EXPECT_TRUE(program_.IsRunning());
    }
  }
}

TEST_F(Blun, FramesAndTheLabelAnswerNothing) {
  const POINT quiet[] = {
      {117, 53},  // Frame1, beside its button
      {3, 4},     // Frame1's corner
      {20, 320},  // Frame2
      {200, 324}, // Label2
  };
  for (const POINT& at : quiet) {
    ASSERT_TRUE(LandsOn(OnScreen(at), form_)) << "a click at " << at.x << "," << at.y << " would miss the form";
    Click(OnScreen(at));
    EXPECT_EQ(program_.WaitForMessageBox(400ms), nullptr) << "a box after a click at " << at.x << "," << at.y;
  }
  EXPECT_TRUE(program_.IsRunning());
}

// The question: Yes and No only, Yes the default.
const ExpectedBox kQuestion = {L"Blun 2001", L"Do You Want To Quit?", BoxIcon::Question, {{IDYES, L"&Yes"}, {IDNO, L"&No"}}};

void ExpectQuestion(const MessageBoxView& box) {
  ExpectBox(box, kQuestion);
  EXPECT_EQ(box.defaultButton, IDYES);
}

TEST_F(Blun, AsksEvery30SecondsAndEndsOnYesAfterTwoMoreBoxes) {
  HWND box = nullptr;
  // Nothing during the first 30 s: the first box is the question, at the first tick.
  MessageBoxView shown = NextBox(box, 35s);
  ASSERT_NE(box, nullptr) << "no question within 35 s";
  EXPECT_GE(SinceStart(), 29'800ms);
  EXPECT_LE(SinceStart(), 31'500ms);
  ExpectQuestion(shown);

  PressButton(box, IDNO);
  shown = NextBox(box);
  ASSERT_NE(box, nullptr);
  ExpectBox(shown, {L"Blun 2001", L"You'd better not want to quit!", BoxIcon::Exclamation, kOkOnly});
  PressButton(box, IDOK);
  ASSERT_TRUE(program_.WaitForNoWindow(IsMessageBox()));

  // Nothing more until the next tick, which asks again.
  shown = NextBox(box, 35s);
  ASSERT_NE(box, nullptr) << "no second question";
  EXPECT_GE(SinceStart(), 59'700ms);
  EXPECT_LE(SinceStart(), 61'500ms);
  ExpectQuestion(shown);

  // Enter takes the default, Yes.
  Activate(box);
  PressKey(VK_RETURN);
  for (const wchar_t* text : {L"Ha Ha, You Can't Quit!!!", L"(Just kidding)"}) {
    ASSERT_TRUE(WaitUntil([&] {
      box = program_.WaitForMessageBox(100ms);
      return box && MessageBoxText(box) == text;
    }, kWindowWait)) << "no box " << Narrow(text);
    ExpectBox(ReadMessageBox(box), {L"Blun 2001", text, BoxIcon::Information, kOkOnly});
    EXPECT_TRUE(program_.IsRunning());
    PressButton(box, IDOK);
  }
  EXPECT_EQ(program_.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(Blun, ATickWhileABoxIsOpenIsDroppedNotStacked) {
  // Open the thank-you box shortly before the first tick and leave it open across it.
  while (SinceStart() < 25s) Sleep(50);
  Click(OnScreen({220, 132}));
  HWND thanks = program_.WaitForMessageBox();
  ASSERT_NE(thanks, nullptr);
  ASSERT_FALSE(WaitUntil([&] { return program_.CountWindows(IsMessageBox()) != 1; }, 34s - SinceStart()))
      << "a second box, or none, at " << SinceStart().count() << " ms";
  PressButton(thanks, IDOK);
  ASSERT_TRUE(program_.WaitForNoWindow(IsMessageBox()));

  // The dropped tick does not come late: the question waits for the next one, on the rhythm.
  HWND box = nullptr;
  const MessageBoxView shown = NextBox(box, 30s);
  ASSERT_NE(box, nullptr) << "no question at the second tick";
  EXPECT_GE(SinceStart(), 59'700ms);
  EXPECT_LE(SinceStart(), 61'500ms);
  ExpectQuestion(shown);
  PressButton(box, IDYES);
}

}  // namespace
