// Form1: the first window of the chain, a picture crossed by two bars.
#include "Forms.h"

#include <formsrt/procedures.h>

using namespace formsrt;

namespace {

// cowIcon becomes the form's icon, and landscape fills Picture1.
FORMSRT_PICTURE(cowIcon, "cow.ico");
FORMSRT_PICTURE(landscape, "landscape.bmp");

// {7D1C2E40-0F6B-4B1E-9A57-3C2E51F0A101}
constexpr IID kForm1Interface = {0x7d1c2e40, 0x0f6b, 0x4b1e, {0x9a, 0x57, 0x3c, 0x2e, 0x51, 0xf0, 0xa1, 0x01}};

// Both bars use kLightRed for border and fill alike.
constexpr Color kPaleGreen = 0x00ECFFEE;
constexpr Color kLightRed = 0x008080FF;

// Form1 is the only form here with an icon.
constinit const FormSettings kSettings = {
    .caption = L"Form1",
    .backColor = kPaleGreen,
    .windowState = WindowState::Maximized,
    .borderStyle = 0,
    .icon = &cowIcon,
    .linkTopic = L"Form1",
    .clientLeft = 0,
    .clientTop = 0,
    .clientWidth = 14505,
    .clientHeight = 10710,
    .showInTaskbar = false,
    .startUpPosition = 3,
};

// clang-format off
constinit const ControlDescription kControls[] = {
  {.name = L"Picture1", .type = ControlType::PictureBox,    .container = L"Form1",    .left = 1200, .top = 840,  .width = 12975, .height = 9735, .picture = &landscape, .tabIndex = 0},
  {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Picture1", .left = 0,    .top = 0,    .width = 2055,  .height = 375,  .caption = L"&Look at Another Window", .tabIndex = 1},
  {.name = L"Shape2",   .type = ControlType::Shape,         .container = L"Picture1", .left = 6360, .top = 0,    .width = 375,   .height = 9679, .borderColor = kLightRed, .fillColor = kLightRed, .fillStyle = 0},
  {.name = L"Shape1",   .type = ControlType::Shape,         .container = L"Picture1", .left = 0,    .top = 4200, .width = 12922, .height = 375,  .borderColor = kLightRed, .fillColor = kLightRed, .fillStyle = 0},
};
// clang-format on

void __stdcall Form1_Load(Form*) {
  // Declaration order does not matter: showMessage copies the title before the prompt whatever
  // order these appear in.
  static constinit const StringConstant title = L"Blun!";
  static constinit const StringConstant prompt = L"Blun!...Now, where did that come from?";
  // MB_ICONWARNING shows as style 48 in the trace; Forms 2 and 3 pass MB_ICONINFORMATION, 64.
  showMessage(prompt, MB_ICONWARNING, title);
}

// Shows Form2 modally; the chain never comes back here, so the program ends when Show returns.
void __stdcall Command1_Click(Form* self) {
  // If Form2DefaultInstance is null, a new Form2 is made first; otherwise the existing one is
  // shown. Either way it is shown modally with this form as owner.
  showModal(Form2Class, Form2DefaultInstance, self);
  // This is reached only when Show succeeds; a failed Show raises a run-time error before it.
  rtEnd();
}

// A null control binds the form's own event. Other entries name a control and must match a name in
// kControls.
constinit const EventBinding kEvents[] = {
    {.control = nullptr, .event = Event::Load, .procedure = Form1_Load},
    {.control = L"Command1", .event = Event::Click, .procedure = Command1_Click},
};

}  // namespace

// The interface ID is the IID a failed Show reports for this form.
constinit const FormClass Form1Class = {
    .name = L"Form1",
    .interfaceId = &kForm1Interface,
    .settings = &kSettings,
    .controls = kControls,
    .events = kEvents,
};
