// Form1: the puzzle board. Two hidden ways out: the copy of the udder laid over the
// picture, and a button beyond the window's edge that holds the focus.
#include "Forms.h"

#include <formsrt/procedures.h>

using namespace formsrt;

namespace {

// The icon must parse as an icon file and both pictures as bitmap files, or resolveForm fails the
// form.
FORMSRT_PICTURE(cowIcon, "cow.ico");
FORMSRT_PICTURE(cowPasture, "cow_pasture.bmp");
FORMSRT_PICTURE(udder, "udder.bmp");

// {7D1C2E40-0F6B-4B1E-9A57-3C2E51F0A301}
constexpr IID kForm1Interface = {0x7d1c2e40, 0x0f6b, 0x4b1e, {0x9a, 0x57, 0x3c, 0x2e, 0x51, 0xf0, 0xa3, 0x01}};

// borderStyle 0 and startUpPosition 3 are the only values the validator accepts for these fields.
constinit const FormSettings kSettings = {
    .caption = L"Form1",
    .borderStyle = 0,
    .icon = &cowIcon,
    .linkTopic = L"Form1",
    .clientLeft = 0,
    .clientTop = 0,
    .clientWidth = 6435,
    .clientHeight = 5040,
    .showInTaskbar = false,
    .startUpPosition = 3,
};

// clang-format off
constinit const ControlDescription kControls[] = {
  {.name = L"Command7", .type = ControlType::CommandButton, .container = L"Form1", .left = 6960, .top = 5520, .width = 135,  .height = 195,  .caption = L"&@", .tabIndex = 0},
  {.name = L"Image2",   .type = ControlType::Image,         .container = L"Form1", .left = 2880, .top = 3405, .width = 705,  .height = 480,  .picture = &udder},
  {.name = L"Image1",   .type = ControlType::Image,         .container = L"Form1", .left = 0,    .top = 0,    .width = 6450, .height = 5040, .picture = &cowPasture},
};
// clang-format on

void __stdcall Command7_Click(Form*) { rtEnd(); }

// rtStrCat joins its second argument before its first, so the prompt reads firstLine, then the
// line break, then the hint.
void __stdcall Form1_Load(Form*) {
  static constinit const StringConstant title = L"Gondrel";
  static constinit const StringConstant firstLine =
      L"Welcome,  see if you can discover how to exit. Try clicking on different parts of the image.";
  static constinit const StringConstant lineBreak = L"\r\n";
  static constinit const StringConstant hint = L"(Hint: Drink milk, it's good for you.)";
  MessageBoxArguments box;
  // Duplicates the title's string into box.title, releasing whatever box.title held first.
  rtVarDup(&box.title, title);
  LocalString firstLines;
  // rtStrMove frees whatever firstLines held, unless it is the same string, before keeping the
  // joined one.
  rtStrMove(&firstLines.value, rtStrCat(lineBreak.string(), firstLine.string()));
  box.prompt.vt = VT_BSTR;
  // The second join goes straight into the prompt variant, with no copy.
  box.prompt.bstrVal = rtStrCat(hint.string(), firstLines.value);
  rtMsgBox(&box.prompt, MB_ICONINFORMATION, &box.title, &box.helpFile, &box.context);
}

void __stdcall Image2_Click(Form*) {
  static constinit const StringConstant prompt = L"Congratulations!";
  showMessage(prompt, MB_ICONWARNING);
  rtEnd();
}

// The form's Load is bound with a null control. The Click events of Command7 and Image2 must be
// among the events their kinds raise.
constinit const EventBinding kEvents[] = {
    {.control = L"Command7", .event = Event::Click, .procedure = Command7_Click},
    {.control = nullptr, .event = Event::Load, .procedure = Form1_Load},
    {.control = L"Image2", .event = Event::Click, .procedure = Image2_Click},
};

}  // namespace

// Every control row gives "Form1", this class's name, as its container, which resolves each of
// them to the form row.
constinit const FormClass Form1Class = {
    .name = L"Form1",
    .interfaceId = &kForm1Interface,
    .settings = &kSettings,
    .controls = kControls,
    .events = kEvents,
};
