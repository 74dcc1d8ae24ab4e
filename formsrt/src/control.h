// The controls of a loaded form, and what each type of control is and does.
#pragma once

#include "picture.h"

#include <formsrt/forms.h>

#include <windows.h>

#include <array>
#include <optional>
#include <cstdint>

namespace formsrt {

class FormInstance;
struct Control;

constexpr std::size_t kEventCount = 4;
constexpr std::int8_t kSolidFill = 0;        // FillStyle: filled with FillColor
constexpr std::int8_t kTransparentFill = 1;  // FillStyle: the outline alone
constexpr std::uint8_t eventBit(Event event) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(event)); }

// How a type of control appears.
enum class Presence : std::uint8_t {
  ChildWindow,  // a child window of its container
  Windowless,   // drawn by its container, beneath every child window
  Invisible,    // nothing on screen (a timer)
};

// One row per type of control: the behaviour that differs by type.
struct ControlKind {
  ControlType type;
  const wchar_t* typeName;
  Presence presence;
  const wchar_t* windowClass;  // ChildWindow: the class of its window
  DWORD style;                 // ChildWindow: styles beside WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS
  bool container;              // holds other controls
  bool takesFocus;             // has a place in the tab order
  bool showsPicture;           // may have a Picture (a bitmap file)
  // Enter while it has the focus, and its access key, press it as a click does; null: neither.
  void (*press)(Control& control);
  std::uint8_t events;         // the events it raises (eventBit)
  Color backColor;             // its background (kUnset: none of its own)
  Color foreColor;             // its caption's colour
  Color borderColor;           // default of BorderColor
  Color fillColor;             // default of FillColor
  // Draws the control: a windowless one in its container's client coordinates, a container
  // control its own face in its window, beneath what it holds.
  void (*paint)(const Control& control, HDC dc);
  // Once its window, if any, exists: finishes setting it up (font, range, timer).
  void (*start)(Control& control);
  // WM_COMMAND and WM_VSCROLL from its window, which its container passes on.
  void (*command)(Control& control, WORD code);
  void (*scroll)(Control& control, WORD request);
};

// The row of a type; the type must be one of ControlType's values.
const ControlKind& kindOf(ControlType type);
bool isKnownType(ControlType type);

// A control of a loaded form.
struct Control {
  FormInstance* form;
  const ControlDescription* description;
  const ControlKind* kind;
  std::uint32_t row;  // its place in the description; its window's id is row + 1
  int containerRow;   // the row of its container, or kFormRow
  RECT bounds;        // pixels, in its container's client coordinates
  HWND window = nullptr;  // its child window, destroyed with the form's window
  std::optional<Bitmap> picture;  // when description->picture is set
  std::array<EventProcedure, kEventCount> procedures{};
  std::int32_t value = 0;        // a scroll bar's Value
  bool changePending = false;    // a scroll bar's Change, held until the mouse lets it go

  static constexpr int kFormRow = -1;
  std::uint32_t id() const { return row + 1; }
  EventProcedure procedure(Event event) const { return procedures[static_cast<std::size_t>(event)]; }
};

// What a control family does on the platform's notifications, used by the kind table and by
// containers.

// command_button.cpp
void startCommandButton(Control& control);
void onButtonNotification(Control& control, WORD code);
void pressButton(Control& control);

// scroll_bar.cpp
void startScrollBar(Control& control);
void onVerticalScroll(Control& control, WORD request);
// The value a scroll request asks for, kept within the range; nothing for a request that asks
// for no value (the thumb being dragged, the end of a scroll).
std::optional<std::int32_t> scrolledValue(std::int32_t value, WORD request, std::int32_t trackPosition);

// timer.cpp
void startTimer(Control& control);
void onTimerTick(Control& control);

// image_shape.cpp
void paintImage(const Control& control, HDC dc);
void paintShape(const Control& control, HDC dc);

// label.cpp
void paintLabel(const Control& control, HDC dc);

// picture_box.cpp, frame.cpp: the window classes of those controls, and their faces.
extern const wchar_t kPictureBoxClass[];
extern const wchar_t kFrameClass[];
void paintPictureBox(const Control& control, HDC dc);
void paintFrame(const Control& control, HDC dc);

}  // namespace formsrt
