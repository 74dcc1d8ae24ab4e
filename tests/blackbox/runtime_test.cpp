// What the run time does that the three programs cannot show, through programs of its own
// (tests/fixtures): run-time error reports, bad arguments to every operation, a form's tab
// order, and timer ticks that fall due while a box is open.
#include <gtest/gtest.h>

#include "driver.h"

using namespace driver;
using namespace std::chrono_literals;

namespace {

struct Report {
  const wchar_t* title;
  const wchar_t* text;
};

// The report must be up now: checks it, answers it, and expects the program to end with the
// error's number.
void ExpectReportAndEnd(const Program& program, const Report& report, DWORD exitCode) {
  HWND box = program.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "no report";
  const MessageBoxView shown = ReadMessageBox(box);
  EXPECT_EQ(Narrow(shown.title), Narrow(report.title));
  EXPECT_EQ(Narrow(shown.text), Narrow(report.text));
  EXPECT_EQ(shown.icon, BoxIcon::Error);
  EXPECT_EQ(shown.buttons, (std::vector<BoxButton>{{IDOK, L"OK"}}));
  EXPECT_FALSE(program.WaitForExit(300ms).has_value()) << "ended before the report was answered";
  PressButton(box, IDOK);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(exitCode));
}

TEST(RuntimeErrors, AnInvalidStartUpFormIsReportedBeforeAnyWindow) {
  const Program program = Program::Start(L"BadStart");
  HWND box = program.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(program.VisibleWindows(), std::vector<HWND>{box});
  ExpectReportAndEnd(program,
                     {L"Bad Start", L"Run-time error '481':\r\n\r\nForm 'Form1', control 'Image1': the Picture is not a bitmap file"},
                     481);
}

// One call of the run time with a bad argument, made by the BadArguments fixture: the report
// names the error, and the process ends with the error's number as its exit code.
struct BadArgument {
  const wchar_t* call;  // the fixture's case: the operation, then what is wrong with its argument
  int number;
  const wchar_t* description;
};
void PrintTo(const BadArgument& row, std::ostream* out) { *out << Narrow(row.call); }

constexpr const wchar_t* kInvalidCall = L"Invalid procedure call or argument";
constexpr const wchar_t* kTypeMismatch = L"Type mismatch";
constexpr const wchar_t* kShowFailed = L"Method 'Show' of object 'Form2' failed";

const BadArgument kBadArguments[] = {
    {L"MsgBoxNullPrompt", 5, kInvalidCall},
    {L"MsgBoxNumberPrompt", 13, kTypeMismatch},
    {L"MsgBoxNullTitle", 5, kInvalidCall},
    {L"MsgBoxNumberTitle", 13, kTypeMismatch},
    {L"MsgBoxHelpFile", 5, kInvalidCall},
    {L"MsgBoxNullContext", 5, kInvalidCall},
    {L"MsgBoxCannotShow", 7, L"Out of memory"},
    {L"VarDupNullDestination", 5, kInvalidCall},
    {L"VarDupNullSource", 5, kInvalidCall},
    {L"VarDupNumber", 13, kTypeMismatch},
    {L"VarDupStringByReference", 13, kTypeMismatch},
    {L"VarMoveNullDestination", 5, kInvalidCall},
    {L"VarMoveNullSource", 5, kInvalidCall},
    {L"VarMoveArray", 13, kTypeMismatch},
    {L"StrMoveNullLocal", 5, kInvalidCall},
    {L"VarTstEqNullLeft", 5, kInvalidCall},
    {L"VarTstEqNullRight", 5, kInvalidCall},
    {L"VarTstEqObject", 13, kTypeMismatch},
    {L"VarTstEqUnknownType", 13, kTypeMismatch},
    {L"FreeVarNull", 5, kInvalidCall},
    {L"FreeVarByReference", 13, kTypeMismatch},
    {L"FreeVarListNullEntry", 5, kInvalidCall},
    {L"FreeVarListNegativeCount", 5, kInvalidCall},
    {L"FreeVarListUnknownType", 13, kTypeMismatch},
    {L"FreeStrNull", 5, kInvalidCall},
    {L"NewNullClass", 5, kInvalidCall},
    {L"NewNullReference", 5, kInvalidCall},
    {L"NewFilledReference", 5, kInvalidCall},
    {L"HresultCheckObjSuccess", 5, kInvalidCall},
    {L"ShowNullModal", 5, kShowFailed},
    {L"ShowStringOwner", 5, kShowFailed},
    {L"StartNullProject", 5, L"No project record"},
};

class BadArguments : public ::testing::TestWithParam<BadArgument> {};

TEST_P(BadArguments, AreReportedWithTheirErrorNumberNeverACrash) {
  const BadArgument& row = GetParam();
  const Program program = Program::Start(L"BadArguments", row.call);
  HWND box = program.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "no report; exit code " << program.WaitForExit(0ms).value_or(STILL_ACTIVE);
  EXPECT_EQ(program.VisibleWindows(), std::vector<HWND>{box}) << "the form showed";
  // Without a project record there is no program title to show.
  const wchar_t* title = std::wstring(row.call) == L"StartNullProject" ? L"" : L"Bad Arguments";
  const std::wstring text = L"Run-time error '" + std::to_wstring(row.number) + L"':\r\n\r\n" + row.description;
  ExpectReportAndEnd(program, {title, text.c_str()}, static_cast<DWORD>(row.number));
}

INSTANTIATE_TEST_SUITE_P(Calls, BadArguments, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return Narrow(info.param.call); });

// A constant's flag, and null strings, are valid: the box shows them as text.
TEST(ValidArguments, AConstantStringAndNullStringsAreShownLikeAnyOther) {
  struct Row {
    const wchar_t* call;
    const char* title;
    const char* text;
  };
  for (const Row& row : {Row{L"ConstantPromptAndTitle", "Text", "Text"}, Row{L"NullStrings", "", ""}}) {
    const Program program = Program::Start(L"BadArguments", row.call);
    HWND box = program.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << Narrow(row.call);
    const MessageBoxView shown = ReadMessageBox(box);
    EXPECT_EQ(Narrow(shown.title), row.title) << Narrow(row.call);
    EXPECT_EQ(Narrow(shown.text), row.text) << Narrow(row.call);
    EXPECT_EQ(shown.icon, BoxIcon::None) << Narrow(row.call);
    PressButton(box, IDOK);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0)) << Narrow(row.call);
  }
}

class BadShow : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = program_.WaitForWindow(WithTitle(L"Bad Show"));
    ASSERT_NE(form_, nullptr);
  }

  HWND Button(const wchar_t* caption) const { return FindWindowExW(Parent(caption), nullptr, L"Button", caption); }
  HWND Parent(const wchar_t* caption) const {
    // "&Show" lies in the frame; the other controls on the form.
    return std::wstring(caption) == L"&Show" ? FindWindowExW(form_, nullptr, L"FormsRt.Frame", nullptr) : form_;
  }

  Program program_ = Program::Start(L"BadShow");
  HWND form_ = nullptr;
};

TEST_F(BadShow, AFailedShowIsReportedUnderTheProgramsTitleAndEndsWithTheErrorsNumber) {
  HWND show = Button(L"&Show");
  ASSERT_NE(show, nullptr);
  const RECT rect = WindowRect(show);
  Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  HWND box = program_.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(program_.VisibleWindows(), (std::vector<HWND>{box, form_})) << "the broken form showed";
  ExpectReportAndEnd(program_, {L"Bad Show", L"Run-time error '730':\r\n\r\nMethod 'Show' of object 'Broken' failed"},
                     730);
}

TEST_F(BadShow, TabAndShiftTabFollowTheTabIndexesNotTheRows) {
  ASSERT_TRUE(Activate(form_));
  HWND first = Button(L"First");
  HWND show = Button(L"&Show");
  HWND scrollBar = FindWindowExW(form_, nullptr, L"ScrollBar", nullptr);
  ASSERT_TRUE(first && show && scrollBar);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(form_) == first; }, kWindowWait)) << "TabIndex 0 has no focus";

  struct Step {
    bool shift;
    HWND focus;
    const char* name;
  };
  const Step steps[] = {{false, show, "Show"}, {false, scrollBar, "scroll bar"}, {false, first, "First, again"},
                        {true, scrollBar, "scroll bar, backwards"}, {true, show, "Show, backwards"}};
  for (const Step& step : steps) {
    if (step.shift) {
      PressKeys({VK_SHIFT, VK_TAB});
    } else {
      PressKey(VK_TAB);
    }
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(form_) == step.focus; }, 2s)) << step.name;
  }
}

TEST(Ticks, ATickThatFallsDueWhileItsBoxIsOpenIsDroppedAndTheRhythmKept) {
  const Program program = Program::Start(L"Ticks");
  HWND first = program.WaitForMessageBox(5s);
  ASSERT_NE(first, nullptr) << "no tick";
  const auto firstShown = std::chrono::steady_clock::now();
  const MessageBoxView shown = ReadMessageBox(first);
  EXPECT_EQ(Narrow(shown.title), "Ticks") << "a box given no title carries the program's";
  EXPECT_EQ(Narrow(shown.text), "Tick 1");

  // Two ticks fall due while the box stands: neither opens a box over it.
  const auto standing = std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - firstShown);
  ASSERT_FALSE(WaitUntil([&] { return program.CountWindows(IsMessageBox()) != 1; }, 2500ms - standing))
      << "a second box, or none, while the first stood";
  PressButton(first, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }, kWindowWait));

  // The next box comes with the next tick on the rhythm (3 s after the first), not at once
  // for a tick kept back, and its count shows that the dropped ticks never ran the procedure.
  HWND second = program.WaitForMessageBox(3s);
  ASSERT_NE(second, nullptr) << "the timer stopped";
  const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - firstShown);
  EXPECT_GE(after.count(), 2850);
  EXPECT_LE(after.count(), 3250);
  EXPECT_EQ(Narrow(ReadMessageBox(second).text), "Tick 2");
}

}  // namespace
