// Form2: the second window of the chain, a rendered room.
#include "Forms.h"

#include <formsrt/procedures.h>

using namespace formsrt;

// Stays null until Form1's button creates Form2; the tests clear it before each run.
Form* Form2DefaultInstance = nullptr;

namespace {

FORMSRT_PICTURE(octagonRoom, "octagon_room.bmp");

// {7D1C2E40-0F6B-4B1E-9A57-3C2E51F0A102}
constexpr IID kForm2Interface = {0x7d1c2e40, 0x0f6b, 0x4b1e, {0x9a, 0x57, 0x3c, 0x2e, 0x51, 0xf0, 0xa1, 0x02}};

// Unlike Form1, Form2 has no icon and uses the colour value written out rather than a named
// constant.
constinit const FormSettings kSettings = {
    .caption = L"Form2",
    .backColor = 0x00ECFFEE,
    .windowState = WindowState::Maximized,
    .borderStyle = 0,
    .icon = nullptr,
    .linkTopic = L"Form2",
    .clientLeft = 0,
    .clientTop = 0,
    .clientWidth = 9465,
    .clientHeight = 8430,
    .showInTaskbar = false,
    .startUpPosition = 3,
};

// clang-format off
constinit const ControlDescription kControls[] = {
  {.name = L"Picture1", .type = ControlType::PictureBox,    .container = L"Form2",    .left = 4080, .top = 3360, .width = 8175, .height = 5655, .picture = &octagonRoom, .tabIndex = 0},
  {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Picture1", .left = 0,    .top = 0,    .width = 2055, .height = 375,  .caption = L"&Look at Another Window", .tabIndex = 1},
};
// clang-format on

void __stdcall Form2_Load(Form*) {
  // These are constant strings set up without run-time work; only showMessage copies them, title
  // first.
  static constinit const StringConstant prompt = L"Wow, this is just too weird.";
  static constinit const StringConstant title = L"Blun!";
  // MB_ICONINFORMATION is recorded as style 64, the same as Form3.
  showMessage(prompt, MB_ICONINFORMATION, title);
}

// Shows Form3 modally; the program ends as soon as Show returns.
void __stdcall Command1_Click(Form* self) {
  // This creates Form3 only when Form3DefaultInstance is null, then shows it modally with Form2 as
  // owner. A failed Show stops here with a run-time error.
  showModal(Form3Class, Form3DefaultInstance, self);
  rtEnd();
}

// Command1 must match the control name in kControls for the click to reach this procedure.
constinit const EventBinding kEvents[] = {
    {.control = nullptr, .event = Event::Load, .procedure = Form2_Load},
    {.control = L"Command1", .event = Event::Click, .procedure = Command1_Click},
};

}  // namespace

// Form1's button shows this class through Form2DefaultInstance.
constinit const FormClass Form2Class = {
    .name = L"Form2",
    .interfaceId = &kForm2Interface,
    .settings = &kSettings,
    .controls = kControls,
    .events = kEvents,
};
