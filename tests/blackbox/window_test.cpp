// Window.exe under Wine, driven as a user would: the greeting before the first window, the
// three maximised forms and their greetings, the way out, and closing a form by other means.
#include <gtest/gtest.h>

#include "driver.h"

using namespace driver;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kPaleGreen = 0xEEFFEC;  // 0x00RRGGBB
constexpr uint32_t kLightRed = 0xFF8080;

struct Greeting {
  const wchar_t* text;
  BoxIcon icon;
};

const Greeting kForm1Greeting = {L"Blun!...Now, where did that come from?", BoxIcon::Exclamation};
const Greeting kForm2Greeting = {L"Wow, this is just too weird.", BoxIcon::Information};
const Greeting kForm3Greeting = {L"I've heard of catfish, but...", BoxIcon::Information};

// Form1's picture box, on a screen of 96 dpi: 80, 56 px, 865 x 649 px with its 1-px border.
constexpr RECT kBox = {80, 56, 945, 705};
constexpr RECT kInsideBox = {81, 57, 944, 704};
// Inside the border: the button at the top left, and the two bars.
constexpr RECT kButton = {0, 0, 137, 25};
constexpr RECT kShape2 = {424, 0, 449, 645};
constexpr RECT kShape1 = {0, 280, 861, 305};

WindowMatch Form(const wchar_t* caption) {
  return [caption](HWND window) { return ClassName(window) != L"#32770" && Text(window) == caption; };
}

RECT Screen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool PixelsAre(const RECT& area, const Pixels& expected) { return Compare(expected, CaptureScreen(area)).Same(); }

Pixels Filled(const RECT& area, uint32_t rgb) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb)};
}

class WindowProgram : public ::testing::Test {
 protected:
  // Checks the greeting box that must be up now, answers it and waits until it has gone.
  void DismissGreeting(const Greeting& greeting) {
    HWND box = program_.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no greeting " << Narrow(greeting.text);
    const MessageBoxView shown = ReadMessageBox(box);
    EXPECT_EQ(Narrow(shown.title), "Blun!");
    EXPECT_EQ(Narrow(shown.text), Narrow(greeting.text));
    EXPECT_EQ(shown.icon, greeting.icon);
    EXPECT_EQ(shown.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}}));
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kWindowWait)) << "the greeting stayed";
  }

  // Waits for the form and checks that it covers the screen, borderless, with no taskbar button.
  HWND WaitForMaximisedForm(const wchar_t* caption) {
    HWND form = program_.WaitForWindow(Form(caption));
    EXPECT_NE(form, nullptr) << Narrow(caption) << " did not show";
    if (!form) return nullptr;
    const RECT outer = WindowRect(form);
    const RECT screen = Screen();
    EXPECT_TRUE(EqualRect(&outer, &screen)) << Narrow(caption) << " does not cover the screen";
    EXPECT_EQ(Style(form) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME), 0) << Narrow(caption);
    EXPECT_FALSE(HasTaskbarButton(form)) << Narrow(caption);
    return form;
  }

  // The chain up to Form1, shown.
  void StartUpToForm1() {
    ASSERT_NO_FATAL_FAILURE(DismissGreeting(kForm1Greeting));
    form1_ = WaitForMaximisedForm(L"Form1");
    ASSERT_NE(form1_, nullptr);
  }

  Program program_ = Program::Start(L"Window");
  HWND form1_ = nullptr;
};

TEST_F(WindowProgram, GreetsBeforeAnyWindowThenShowsTheFirstForm) {
  HWND box = program_.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(program_.VisibleWindows(), std::vector<HWND>{box}) << "a form showed before the greeting was answered";
  ASSERT_NO_FATAL_FAILURE(StartUpToForm1());

  // Pale green around the box, the picture inside its border with the two bars over it, the
  // button over the picture's top-left corner.
  const Pixels picture = LoadBmp(PicturePath(L"landscape.bmp"));
  Pixels inside = Crop(picture, {0, 0, kInsideBox.right - kInsideBox.left, kInsideBox.bottom - kInsideBox.top});
  for (const RECT& bar : {kShape2, kShape1}) {
    for (int y = bar.top; y < bar.bottom; ++y) {
      for (int x = bar.left; x < bar.right; ++x) inside.rgb[static_cast<size_t>(y) * inside.width + x] = kLightRed;
    }
  }
  // Wine hands a window's pixels to the screen a moment after it paints them.
  const RECT above = {0, 0, Screen().right, kBox.top};
  ASSERT_TRUE(WaitUntil([&] { return PixelsAre(above, Filled(above, kPaleGreen)); }, 2s))
      << "the form is not pale green above the box";
  const RECT around[] = {{0, kBox.top, kBox.left, kBox.bottom}, {kBox.right, kBox.top, Screen().right, kBox.bottom},
                         {0, kBox.bottom, Screen().right, Screen().bottom}};
  for (const RECT& area : around) EXPECT_TRUE(PixelsAre(area, Filled(area, kPaleGreen))) << "pale green";

  const Pixels shown = CaptureScreen(kInsideBox);
  const RECT besideButton[] = {{kButton.right, 0, inside.width, inside.height},
                               {0, kButton.bottom, kButton.right, inside.height}};
  for (const RECT& area : besideButton) {
    const PixelDiff diff = Compare(Crop(inside, area), Crop(shown, area));
    EXPECT_TRUE(diff.Same()) << "inside the box: " << diff;
  }
  // The border: one pixel, one colour, neither the background nor the picture.
  const Pixels border = CaptureScreen(kBox);
  const uint32_t borderColor = border.At(0, 0);
  EXPECT_NE(borderColor, kPaleGreen);
  for (int y = 0; y < border.height; ++y) {
    ASSERT_EQ(border.At(0, y), borderColor) << "left border at " << y;
    ASSERT_EQ(border.At(border.width - 1, y), borderColor) << "right border at " << y;
  }
  for (int x = 0; x < border.width; ++x) {
    ASSERT_EQ(border.At(x, 0), borderColor) << "top border at " << x;
    ASSERT_EQ(border.At(x, border.height - 1), borderColor) << "bottom border at " << x;
  }
}

// How the user presses a button of the chain: by mouse, or by its access key.
struct Way {
  const char* name;
  void (*press)(HWND form, WORD accessKey);
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

void ClickButton(HWND form, WORD) {
  HWND button = FindWindowExW(FindWindowExW(form, nullptr, nullptr, nullptr), nullptr, L"Button", nullptr);
  ASSERT_NE(button, nullptr);
  const RECT rect = WindowRect(button);
  Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void PressAccessKey(HWND form, WORD accessKey) {
  ASSERT_TRUE(Activate(form));
  PressKeys({VK_MENU, accessKey});
}

class WindowChain : public WindowProgram, public ::testing::WithParamInterface<Way> {};

TEST_P(WindowChain, GreetsOverEachFormAndExitEndsAllThreeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartUpToForm1());

  ASSERT_NO_FATAL_FAILURE(GetParam().press(form1_, 'L'));
  // The greeting of Form2 comes over Form1, before Form2 shows.
  HWND box = program_.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(program_.VisibleWindows(), (std::vector<HWND>{box, form1_}));
  ASSERT_NO_FATAL_FAILURE(DismissGreeting(kForm2Greeting));
  HWND form2 = WaitForMaximisedForm(L"Form2");
  ASSERT_NE(form2, nullptr);

  // Form1, beneath the modal Form2, is disabled and takes nothing sent straight to it: not a
  // close command, not its button's access key. No click reaches it (Form2 covers it), and one
  // posted to its button would press it all the same: disabling stops input, not messages.
  EXPECT_FALSE(IsWindowEnabled(form1_)) << "Form1 beneath the modal Form2";
  Close(form1_);
  PostAccessKey(form1_, L'l');
  EXPECT_EQ(program_.WaitForMessageBox(500ms), nullptr);
  EXPECT_EQ(program_.VisibleWindows(), (std::vector<HWND>{form2, form1_}));

  ASSERT_NO_FATAL_FAILURE(GetParam().press(form2, 'L'));
  box = program_.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(program_.VisibleWindows(), (std::vector<HWND>{box, form2, form1_}));
  ASSERT_NO_FATAL_FAILURE(DismissGreeting(kForm3Greeting));
  HWND form3 = WaitForMaximisedForm(L"Form3");
  ASSERT_NE(form3, nullptr);

  // Form3 has no "L" of its own, and the forms beneath, disabled, take their "L" sent
  // straight to them no more.
  ASSERT_NO_FATAL_FAILURE(PressAccessKey(form3, 'L'));
  for (HWND beneath : {form2, form1_}) {
    EXPECT_FALSE(IsWindowEnabled(beneath)) << Narrow(Text(beneath)) << " beneath the modal Form3";
    PostAccessKey(beneath, L'l');
  }
  EXPECT_EQ(program_.WaitForMessageBox(500ms), nullptr);
  EXPECT_EQ(program_.VisibleWindows(), (std::vector<HWND>{form3, form2, form1_}));

  ASSERT_NO_FATAL_FAILURE(GetParam().press(form3, 'X'));
  EXPECT_EQ(program_.WaitForExit(), std::optional<DWORD>(0)) << "no box may hold the end back";
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowChain,
                         ::testing::Values(Way{"Mouse", ClickButton}, Way{"AccessKeys", PressAccessKey}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown form, ended by other means than its button: a close command, or hidden from
// outside (a modal Show returns when its form is hidden). Either way the program ends at once.
struct OtherMeans {
  int form;  // 1, 2 or 3
  const char* name;
  void (*apply)(HWND form);
};
void PrintTo(const OtherMeans& means, std::ostream* out) { *out << means.name << " Form" << means.form; }

void Hide(HWND form) { ShowWindow(form, SW_HIDE); }

class WindowOtherMeans : public WindowProgram, public ::testing::WithParamInterface<OtherMeans> {};

TEST_P(WindowOtherMeans, EndTheProgramWithoutABox) {
  ASSERT_NO_FATAL_FAILURE(StartUpToForm1());
  const Greeting* greetings[] = {&kForm2Greeting, &kForm3Greeting};
  const wchar_t* captions[] = {L"Form2", L"Form3"};
  HWND shown = form1_;
  for (int step = 0; step + 1 < GetParam().form; ++step) {
    ASSERT_NO_FATAL_FAILURE(PressAccessKey(shown, 'L'));
    ASSERT_NO_FATAL_FAILURE(DismissGreeting(*greetings[step]));
    shown = WaitForMaximisedForm(captions[step]);
    ASSERT_NE(shown, nullptr);
  }
  GetParam().apply(shown);
  EXPECT_EQ(program_.WaitForExit(), std::optional<DWORD>(0)) << "the program went on, or a box held it";
}

const OtherMeans kOtherMeans[] = {
    {1, "Close", Close}, {2, "Close", Close}, {3, "Close", Close}, {2, "Hide", Hide}, {3, "Hide", Hide},
};

INSTANTIATE_TEST_SUITE_P(Forms, WindowOtherMeans, ::testing::ValuesIn(kOtherMeans), [](const auto& info) {
  return std::string(info.param.name) + "Form" + std::to_string(info.param.form);
});

}  // namespace
