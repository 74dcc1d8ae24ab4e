// Keys (keyboard.cpp): access keys in captions, and the tab order of a form's controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control.h"
#include "keyboard.h"

namespace {

using namespace formsrt;

// One caption and the key expected from it, where 0 means no access key.
struct AccessKeyCase {
  const wchar_t* caption;
  wchar_t key;
};

// The rows cover these cases: a doubled && is an escape and is skipped, a key that follows an
// escaped pair is still found, a trailing & has nothing to mark, and empty and null captions give
// no key. The key keeps the caption's case, as 'x' from E&xit shows.
TEST(FormsRtKeyboard, TheAccessKeyFollowsTheFirstSingleAmpersand) {
  const AccessKeyCase cases[] = {
      {L"&Look at Another Window", L'L'}, {L"E&xit", L'x'}, {L"&@", L'@'},      {L"Click me, please?", 0},
      {L"Salt && pepper", 0},             {L"&&a &b", L'b'}, {L"trailing&", 0}, {L"", 0},
      {nullptr, 0},
  };
  for (const AccessKeyCase& row : cases) {
    // The caption's length labels a failing row, because the row may hold a null caption that
    // could not be printed.
    EXPECT_EQ(accessKeyOf(row.caption), row.key) << (row.caption ? std::wstring(row.caption).size() : 0);
  }
  // sameKey ignores case for letters and compares other characters as they are.
  EXPECT_TRUE(sameKey(L'l', L'L'));
  EXPECT_TRUE(sameKey(L'X', L'x'));
  EXPECT_TRUE(sameKey(L'@', L'@'));
  EXPECT_FALSE(sameKey(L'l', L'k'));
  // Zero, which accessKeyOf returns for "no key", matches nothing, not even another zero.
  EXPECT_FALSE(sameKey(0, 0)) << "no access key matches nothing";
}

// Command1 is kept even though it lies inside Frame1. Timer1 and Image1 are left out. Picture9,
// which has no TabIndex, comes after the controls that have one.
TEST(FormsRtKeyboard, TheTabOrderHoldsFocusableControlsByTabIndex) {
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
    // Only description and kind are set, so the order can depend on nothing else.
    Control control{};
    // The pointer refers to the rows array, which outlives controls within this test.
    control.description = &row;
    control.kind = &kindOf(row.type);
    controls.push_back(control);
  }
  std::vector<std::wstring> order;
  for (const Control* control : tabOrderOf(controls)) order.push_back(control->description->name);
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Command1", L"Command2", L"VScroll1", L"Picture9"}));
}

}  // namespace
