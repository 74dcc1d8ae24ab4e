// Form3: the last window of the chain, an underwater scene with the way out.
#include "Forms.h"

#include <formsrt/procedures.h>

using namespace formsrt;

// Null until Form2's button creates Form3; it is never created again once set.
Form* Form3DefaultInstance = nullptr;

namespace {

FORMSRT_PICTURE(underwater, "underwater.bmp");

// {7D1C2E40-0F6B-4B1E-9A57-3C2E51F0A103}
constexpr IID kForm3Interface = {0x7d1c2e40, 0x0f6b, 0x4b1e, {0x9a, 0x57, 0x3c, 0x2e, 0x51, 0xf0, 0xa1, 0x03}};

// Form3 alone turns off the maximize and minimize buttons.
constinit const FormSettings kSettings = {
    .caption = L"Form3",
    .backColor = 0x00ECFFEE,
    .windowState = WindowState::Maximized,
    .borderStyle = 0,
    .icon = nullptr,
    .linkTopic = L"Form3",
    .maxButton = false,
    .minButton = false,
    .clientLeft = 0,
    .clientTop = 0,
    .clientWidth = 10245,
    .clientHeight = 8475,
    .showInTaskbar = false,
    .startUpPosition = 3,
};

// clang-format off
constinit const ControlDescription kControls[] = {
  {.name = L"Picture1", .type = ControlType::PictureBox,    .container = L"Form3",    .left = 3480, .top = 3840, .width = 9375, .height = 4215, .picture = &underwater, .tabIndex = 0},
  {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Picture1", .left = 0,    .top = 0,    .width = 1335, .height = 495,  .caption = L"E&xit", .tabIndex = 1},
};
// clang-format on

void __stdcall Form3_Load(Form*) {
  // showMessage copies the title before the prompt, as the trace for each Load shows.
  static constinit const StringConstant prompt = L"I've heard of catfish, but...";
  static constinit const StringConstant title = L"Blun!";
  // Style 64 in the trace comes from MB_ICONINFORMATION.
  showMessage(prompt, MB_ICONINFORMATION, title);
}

// Nothing is shown and no form is created: the trace holds only rtEnd.
void __stdcall Command1_Click(Form*) { rtEnd(); }

// Load binds with a null control, so it belongs to the form itself; Click binds by the name
// Command1.
constinit const EventBinding kEvents[] = {
    {.control = nullptr, .event = Event::Load, .procedure = Form3_Load},
    {.control = L"Command1", .event = Event::Click, .procedure = Command1_Click},
};

}  // namespace

// Form2's button shows this class through Form3DefaultInstance, so it is the last form in the
// chain.
constinit const FormClass Form3Class = {
    .name = L"Form3",
    .interfaceId = &kForm3Interface,
    .settings = &kSettings,
    .controls = kControls,
    .events = kEvents,
};
