// What a program hands to the run time: its project record and its form classes,
// each a table of settings, controls and event bindings. Plain constant data.
#pragma once

#include <formsrt/api.h>
#include <cstdint>

namespace formsrt {

// A complete file held in the program's image: a 24-bit bitmap file or an icon file.
struct Picture {
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

// 0x00BBGGRR; kUnset leaves the control type's default.
using Color = std::uint32_t;
constexpr Color kUnset = 0xFFFFFFFF;

enum class ControlType : std::uint8_t {
  PictureBox,
  CommandButton,
  Image,
  Shape,
  Frame,
  Label,
  VScrollBar,
  Timer,
};

enum class Event : std::uint8_t { Load, Click, Change, Timer };

enum class WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2 };

// One row of a form's control table; positions and sizes in twips, relative to the container.
struct ControlDescription {
  const wchar_t* name;
  ControlType type;
  const wchar_t* container;  // the form's or a PictureBox's or Frame's name, listed before
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const wchar_t* caption = nullptr;  // "&" marks the access key
  const Picture* picture = nullptr;
  std::int16_t tabIndex = -1;  // -1: the control has none
  Color borderColor = kUnset;
  Color fillColor = kUnset;
  std::int8_t fillStyle = 1;  // 0 solid, 1 transparent
  std::uint32_t interval = 0;  // Timer: milliseconds
};

// The form's own stored settings; ClientWidth and ClientHeight in twips.
struct FormSettings {
  const wchar_t* caption;
  Color backColor = kUnset;
  WindowState windowState = WindowState::Normal;
  std::int8_t borderStyle = 2;  // 0 none; the run time builds borderless forms only
  const Picture* icon = nullptr;  // an icon file; none when null
  const wchar_t* linkTopic = nullptr;
  bool maxButton = true;
  bool minButton = true;
  std::int32_t clientLeft = 0;
  std::int32_t clientTop = 0;
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  bool showInTaskbar = true;
  std::int8_t startUpPosition = 3;  // 3: the system's default position
};

// Which procedure answers which event; control null means the form itself.
struct EventBinding {
  const wchar_t* control;
  Event event;
  EventProcedure procedure;
};

template <typename T>
struct Table {
  const T* rows;
  std::uint32_t count;

  template <std::uint32_t N>
  constexpr Table(const T (&array)[N]) : rows(array), count(N) {}
  constexpr Table() : rows(nullptr), count(0) {}
  const T* begin() const { return rows; }
  const T* end() const { return rows + count; }
};

struct FormClass {
  const wchar_t* name;
  const IID* interfaceId;  // the form's own interface, answered by QueryInterface
  const FormSettings* settings;
  Table<ControlDescription> controls;  // topmost first
  Table<EventBinding> events;
};

struct ProjectRecord {
  const wchar_t* fileName;
  const wchar_t* title;  // shown by message boxes given no title
  const wchar_t* projectName;
  std::uint32_t locale;
  std::uint32_t threads;
  Table<const FormClass*> forms;  // the start-up form first
};

}  // namespace formsrt

// Embeds a file of the pictures folder in the program's image as a Picture named `name`.
// The labels stay local to the object file, so each form can embed its own; the assembler
// finds the file through -I. GCC starts every function and datum with its own section
// directive, so switching back to .text after the data is enough.
#define FORMSRT_PICTURE(name, file)                                                        \
  extern "C" const std::uint8_t name##_begin[];                                            \
  extern "C" const std::uint8_t name##_end[];                                              \
  __asm__(".section .rdata,\"dr\"\n\t.balign 4\n" FORMSRT_LABEL(name##_begin) ":\n\t.incbin \"" \
          file "\"\n" FORMSRT_LABEL(name##_end) ":\n\t.text");                             \
  constinit const formsrt::Picture name { name##_begin, name##_end }

// The assembler's name of a C symbol: "_name" on 32-bit Windows, "name" on 64-bit.
#define FORMSRT_LABEL(symbol) FORMSRT_QUOTE(__USER_LABEL_PREFIX__) #symbol
#define FORMSRT_QUOTE(text) FORMSRT_QUOTE_TEXT(text)
#define FORMSRT_QUOTE_TEXT(text) #text
