// v: the window of Blun, which answers every action with a box and every 30 seconds asks
// whether the user wants to quit.
#include "Forms.h"

#include <formsrt/procedures.h>

using namespace formsrt;

namespace {

// FORMSRT_PICTURE embeds cow.ico in the program's image, and kSettings.icon points at it, so the
// form takes this file as its icon.
FORMSRT_PICTURE(cowIcon, "cow.ico");
// Image1's bitmap covers the whole client area. Because Image1 is the last row of kControls, it is
// painted first, beneath the form's other windowless controls.
FORMSRT_PICTURE(cowPasture, "cow_pasture.bmp");

// {7D1C2E40-0F6B-4B1E-9A57-3C2E51F0A201}
constexpr IID kvInterface = {0x7d1c2e40, 0x0f6b, 0x4b1e, {0x9a, 0x57, 0x3c, 0x2e, 0x51, 0xf0, 0xa2, 0x01}};

// Border style 0 gives a borderless form. Its client width of 6615 twips is where VScroll1 ends:
// it starts at left 6360 and is 255 wide, so it sits flush against the right edge.
constinit const FormSettings kSettings = {
    .caption = L"Blun 2001",
    .borderStyle = 0,
    .icon = &cowIcon,
    .linkTopic = L"Form1",
    .maxButton = false,
    .minButton = false,
    .clientLeft = 0,
    .clientTop = 0,
    .clientWidth = 6615,
    .clientHeight = 5025,
    .showInTaskbar = false,
    .startUpPosition = 3,
};

// clang-format off
constinit const ControlDescription kControls[] = {
  {.name = L"Timer1",   .type = ControlType::Timer,         .container = L"v",      .left = 5520, .top = 4080, .interval = 30000},
  {.name = L"VScroll1", .type = ControlType::VScrollBar,    .container = L"v",      .left = 6360, .top = 0,    .width = 255,  .height = 5020, .tabIndex = 2},
  {.name = L"Command2", .type = ControlType::CommandButton, .container = L"v",      .left = 2520, .top = 1680, .width = 1575, .height = 615,  .caption = L"Click me, please?", .tabIndex = 1},
  {.name = L"Frame1",   .type = ControlType::Frame,         .container = L"v",      .left = 0,    .top = 0,    .width = 1815, .height = 855,  .caption = L"About", .tabIndex = 3},
  {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Frame1", .left = 120,  .top = 240,  .width = 1575, .height = 495,  .caption = L"About Blun 2001", .tabIndex = 0},
  {.name = L"Frame2",   .type = ControlType::Frame,         .container = L"v",      .left = 0,    .top = 4620, .width = 6375, .height = 405,  .tabIndex = 4},
  {.name = L"Label2",   .type = ControlType::Label,         .container = L"Frame2", .left = 1320, .top = 120,  .width = 3375, .height = 255,  .caption = L" Every 30 Seconds You Will Be Allowed to Exit", .tabIndex = 5},
  {.name = L"Image1",   .type = ControlType::Image,         .container = L"v",      .left = 0,    .top = 0,    .width = 6450, .height = 5040, .picture = &cowPasture},
};
// clang-format on

void __stdcall Command1_Click(Form*) {
  // Each text is a static StringConstant laid out as a BSTR, so rtVarDup can copy it without
  // building a string at run time. The button returned by showMessage is ignored.
  static constinit const StringConstant title = L"About Blun 2001";
  static constinit const StringConstant prompt = L"Blun 2001, created in 2001 by Stenvald.";
  showMessage(prompt, MB_ICONINFORMATION, title);
}

// Command2 is a push button, so this runs for a mouse click, for Space while it has the focus, and
// for any key of the run time's that presses it.
void __stdcall Command2_Click(Form*) {
  static constinit const StringConstant title = L"Blun 2001";
  static constinit const StringConstant prompt =
      L"Thank you, thank you, thank you for clicking me! Welcome to Blun 2001, The most useless "
      L"program on the planet (or at least one of them). Don't forget to scroll down the page to "
      L"see more fun stuff. Oh, and did I mention, thank you for clicking me?";
  showMessage(prompt, MB_ICONINFORMATION, title);
}

// Image1 has no window. Click comes from its container only when the mouse is pressed and released
// over this same Image.
void __stdcall Image1_Click(Form*) {
  static constinit const StringConstant title = L"Blun 2001";
  static constinit const StringConstant prompt =
      L"This is just an image. (As if clicking it would actually do anything...)";
  showMessage(prompt, MB_ICONINFORMATION, title);
}

// Every tick asks again; only No (IDNO, 7) lets the game go on.
void __stdcall Timer1_Timer(Form* self) {
  static constinit const StringConstant title = L"Blun 2001";
  static constinit const StringConstant question = L"Do You Want To Quit?";
  static constinit const StringConstant warning = L"You'd better not want to quit!";
  static constinit const StringConstant taunt = L"Ha Ha, You Can't Quit!!!";
  static constinit const StringConstant relief = L"(Just kidding)";
  // The form is kept referenced while the message boxes below run.
  FormReference form(self);
  LocalVariant answer;
  {
    // The inner scope frees the box's four arguments with rtFreeVarList as soon as the box
    // returns; only the answer outlives it.
    MessageBoxArguments box;
    rtVarDup(&box.title, title);
    rtVarDup(&box.prompt, question);
    // rtMsgBox returns a plain int32. Wrapping it as a VT_I4 variant lets rtVarMove hand it to
    // answer and lets rtVarTstEq compare it.
    VARIANT result;
    result.vt = VT_I4;
    result.lVal = rtMsgBox(&box.prompt, MB_ICONQUESTION | MB_YESNO, &box.title, &box.helpFile, &box.context);
    rtVarMove(&answer.value, &result);
  }
  // The constant flag makes the run time read no as VT_I4 and never free it. Pressing No gives 7,
  // the test returns VARIANT_TRUE (-1), the warning shows, and the timer keeps firing.
  VARIANT no;
  no.vt = VT_I4 | kConstantVariant;
  no.lVal = IDNO;
  if (rtVarTstEq(&no, &answer.value)) {
    showMessage(warning, MB_ICONWARNING, title);
    return;
  }
  // Any answer but No shows these two boxes, then rtEnd ends the program with exit code 0.
  showMessage(taunt, MB_ICONINFORMATION, title);
  showMessage(relief, MB_ICONINFORMATION, title);
  rtEnd();
}

// Change is held until the mouse lets the scroll bar go, so a drag raises one box rather than one
// per step.
void __stdcall VScroll1_Change(Form*) {
  static constinit const StringConstant title = L"Blun 2001";
  static constinit const StringConstant prompt = L"Now, why would you want to scroll?";
  showMessage(prompt, MB_ICONQUESTION | MB_OK, title);
}

// Each binding finds its control by name, so each name must match a row of kControls.
constinit const EventBinding kEvents[] = {
    {.control = L"Command1", .event = Event::Click, .procedure = Command1_Click},
    {.control = L"Command2", .event = Event::Click, .procedure = Command2_Click},
    {.control = L"Image1", .event = Event::Click, .procedure = Image1_Click},
    {.control = L"Timer1", .event = Event::Timer, .procedure = Timer1_Timer},
    {.control = L"VScroll1", .event = Event::Change, .procedure = VScroll1_Change},
};

}  // namespace

// Project.cpp lists vClass as the only entry of kForms, which makes it the start-up form. Its name
// "v" is the container named by the controls placed directly on the form.
constinit const FormClass vClass = {
    .name = L"v",
    .interfaceId = &kvInterface,
    .settings = &kSettings,
    .controls = kControls,
    .events = kEvents,
};
