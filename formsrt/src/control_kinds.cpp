// The table of control types.
#include "colors.h"
#include "control.h"

namespace formsrt {

namespace {

// The events field is a bit set built with eventBit; zero marks a kind with no bit set, as for
// PictureBox, Shape, Frame and Label here.
constexpr std::uint8_t kNoEvents = 0;

// clang-format off
constexpr ControlKind kKinds[] = {
  {.type = ControlType::PictureBox, .typeName = L"PictureBox", .presence = Presence::ChildWindow,
   .windowClass = kPictureBoxClass, .style = WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN,
   .container = true, .takesFocus = true, .showsPicture = true, .press = nullptr, .events = kNoEvents,
   .backColor = kButtonFace, .foreColor = kUnset, .borderColor = kUnset, .fillColor = kUnset,
   .paint = paintPictureBox, .start = nullptr, .command = nullptr, .scroll = nullptr},
  {.type = ControlType::CommandButton, .typeName = L"CommandButton", .presence = Presence::ChildWindow,
   .windowClass = L"BUTTON", .style = BS_PUSHBUTTON | WS_TABSTOP,
   .container = false, .takesFocus = true, .showsPicture = false, .press = pressButton, .events = eventBit(Event::Click),
   .backColor = kUnset, .foreColor = kUnset, .borderColor = kUnset, .fillColor = kUnset,
   .paint = nullptr, .start = startCommandButton, .command = onButtonNotification, .scroll = nullptr},
  {.type = ControlType::Image, .typeName = L"Image", .presence = Presence::Windowless,
   .windowClass = nullptr, .style = 0,
   .container = false, .takesFocus = false, .showsPicture = true, .press = nullptr, .events = eventBit(Event::Click),
   .backColor = kUnset, .foreColor = kUnset, .borderColor = kUnset, .fillColor = kUnset,
   .paint = paintImage, .start = nullptr, .command = nullptr, .scroll = nullptr},
  {.type = ControlType::Shape, .typeName = L"Shape", .presence = Presence::Windowless,
   .windowClass = nullptr, .style = 0,
   .container = false, .takesFocus = false, .showsPicture = false, .press = nullptr, .events = kNoEvents,
   .backColor = kUnset, .foreColor = kUnset, .borderColor = kWindowText, .fillColor = kBlack,
   .paint = paintShape, .start = nullptr, .command = nullptr, .scroll = nullptr},
  {.type = ControlType::Frame, .typeName = L"Frame", .presence = Presence::ChildWindow,
   .windowClass = kFrameClass, .style = WS_CLIPCHILDREN,
   .container = true, .takesFocus = false, .showsPicture = false, .press = nullptr, .events = kNoEvents,
   .backColor = kButtonFace, .foreColor = kButtonText, .borderColor = kUnset, .fillColor = kUnset,
   .paint = paintFrame, .start = nullptr, .command = nullptr, .scroll = nullptr},
  {.type = ControlType::Label, .typeName = L"Label", .presence = Presence::Windowless,
   .windowClass = nullptr, .style = 0,
   .container = false, .takesFocus = false, .showsPicture = false, .press = nullptr, .events = kNoEvents,
   .backColor = kButtonFace, .foreColor = kButtonText, .borderColor = kUnset, .fillColor = kUnset,
   .paint = paintLabel, .start = nullptr, .command = nullptr, .scroll = nullptr},
  {.type = ControlType::VScrollBar, .typeName = L"VScrollBar", .presence = Presence::ChildWindow,
   .windowClass = L"SCROLLBAR", .style = SBS_VERT | WS_TABSTOP,
   .container = false, .takesFocus = true, .showsPicture = false, .press = nullptr, .events = eventBit(Event::Change),
   .backColor = kUnset, .foreColor = kUnset, .borderColor = kUnset, .fillColor = kUnset,
   .paint = nullptr, .start = startScrollBar, .command = nullptr, .scroll = onVerticalScroll},
  {.type = ControlType::Timer, .typeName = L"Timer", .presence = Presence::Invisible,
   .windowClass = nullptr, .style = 0,
   .container = false, .takesFocus = false, .showsPicture = false, .press = nullptr, .events = eventBit(Event::Timer),
   .backColor = kUnset, .foreColor = kUnset, .borderColor = kUnset, .fillColor = kUnset,
   .paint = nullptr, .start = startTimer, .command = nullptr, .scroll = nullptr},
};
// clang-format on

constexpr bool rowsFollowTypes() {
  // Checks, row by row, that each row's type converts to its own index, which lets kindOf index
  // the array by the enum value alone. Example: CommandButton sits in row 1, so
  // ControlType::CommandButton must convert to 1; moving that row to index 2 makes this return
  // false.
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (static_cast<std::size_t>(kKinds[i].type) != i) return false;
  }
  return true;
}
// Evaluated while compiling, so a row put out of order stops the build instead of giving a control
// another kind's window class, style and handlers. It proves the order of the rows, not their
// count against the enum.
static_assert(rowsFollowTypes(), "one row per ControlType, in its order");

}  // namespace

// True just when the value indexes a row: with the eight rows here, values 0 to 7 pass and 8
// fails. A negative value, where the enum's underlying type allows one, converts to a huge size_t
// and fails as well.
bool isKnownType(ControlType type) { return static_cast<std::size_t>(type) < std::size(kKinds); }

// No range check of its own: a type that may come from outside data must pass isKnownType first.
const ControlKind& kindOf(ControlType type) { return kKinds[static_cast<std::size_t>(type)]; }

}  // namespace formsrt
