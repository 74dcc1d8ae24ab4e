// Form descriptions and project records that the run time refuses before building anything,
// each with the run-time error that reports it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "validation.h"

namespace {

using namespace formsrt;

// A do-nothing procedure for every binding to point at; the cases only test whether a procedure is
// present.
void __stdcall Procedure(Form*) {}

// A small valid form, changed by each case.
struct Description {
  // The settings pass validation as they stand; the cases change one field each.
  FormSettings settings = {.caption = L"Form1", .borderStyle = 0, .clientWidth = 6000, .clientHeight = 4000};
  // Each container is listed before the controls it holds: Picture1 is row 0 and holds Command1,
  // and Frame1 is row 2 and holds Label1.
  std::vector<ControlDescription> controls = {
      {.name = L"Picture1", .type = ControlType::PictureBox, .container = L"Form1", .width = 3000, .height = 2000, .tabIndex = 0},
      {.name = L"Command1", .type = ControlType::CommandButton, .container = L"Picture1", .width = 1200, .height = 375, .caption = L"&Go", .tabIndex = 1},
      {.name = L"Frame1", .type = ControlType::Frame, .container = L"Form1", .top = 2400, .width = 3000, .height = 900},
      {.name = L"Label1", .type = ControlType::Label, .container = L"Frame1", .width = 1000, .height = 255, .caption = L" text"},
      {.name = L"Image1", .type = ControlType::Image, .container = L"Form1", .width = 6000, .height = 4000},
      {.name = L"Timer1", .type = ControlType::Timer, .container = L"Form1", .interval = 1000},
  };
  // Binding 1 has a null control, which stands for the form. "image1" is spelled in another case
  // so that name matching is tested without regard to case.
  std::vector<EventBinding> events = {
      {.control = nullptr, .event = Event::Load, .procedure = Procedure},
      {.control = L"Command1", .event = Event::Click, .procedure = Procedure},
      {.control = L"image1", .event = Event::Click, .procedure = Procedure},
      {.control = L"Timer1", .event = Event::Timer, .procedure = Procedure},
  };
  // rows and counts start empty and are set by build(), because a case may add rows and move the
  // vectors' data.
  FormClass formClass{.name = L"Form1", .interfaceId = &IID_IDispatch, .settings = &settings, .controls = {}, .events = {}};

  // Must run after a case's change, so the class points at the vectors' current data and counts,
  // including a binding that was pushed.
  const FormClass& build() {
    formClass.controls.rows = controls.data();
    formClass.controls.count = static_cast<std::uint32_t>(controls.size());
    formClass.events.rows = events.data();
    formClass.events.count = static_cast<std::uint32_t>(events.size());
    return formClass;
  }
  // This lookup matches case exactly. A missing row throws instead of being silently skipped.
  ControlDescription& control(const wchar_t* name) {
    for (ControlDescription& row : controls) {
      if (std::wstring(row.name) == name) return row;
    }
    throw std::invalid_argument("no such row");
  }
};

// Begins with the bitmap signature but has only 6 bytes, far too few for the 54 bytes of headers.
const std::uint8_t kNotAPicture[] = {'B', 'M', 0, 0, 0, 0};
const Picture kBadPicture{kNotAPicture, kNotAPicture + sizeof kNotAPicture};

struct FormCase {
  const char* name;
  std::function<void(Description&)> change;
  std::int32_t number;      // 0: the description is valid
  const wchar_t* mentions;  // a part of the description of the error
};

// Only a part of the message has to match. Rows and bindings count from 1: Timer1, sixth among the
// controls, is "control row 6", and a binding pushed fifth is "event binding 5". "PICTURE1" and
// "form1" show that names clash without regard to case, and that a control may not share the
// form's name.
TEST(FormsRtValidation, RefusesEachKindOfBadDescriptionWithItsError) {
  const FormCase cases[] = {
      {"valid", [](Description&) {}, 0, nullptr},
      {"unknown type", [](Description& d) { d.control(L"Image1").type = static_cast<ControlType>(42); },
       kInvalidPropertyValue, L"control 'Image1': unknown control type 42"},
      {"unknown container", [](Description& d) { d.control(L"Command1").container = L"Nowhere"; },
       kControlNotFound, L"control 'Command1': its container 'Nowhere' is not on the form"},
      {"no container", [](Description& d) { d.control(L"Command1").container = nullptr; }, kControlNotFound,
       L"its container '' is not on the form"},
      {"container listed later", [](Description& d) { d.control(L"Picture1").container = L"Frame1"; },
       kInvalidPropertyValue, L"control 'Picture1': its container 'Frame1' must be listed before it"},
      {"container that holds nothing", [](Description& d) { d.control(L"Label1").container = L"Command1"; },
       kInvalidPropertyValue, L"is a CommandButton, which holds no controls"},
      {"an Image as container", [](Description& d) { d.control(L"Timer1").container = L"Image1"; },
       kInvalidPropertyValue, L"is a Image, which holds no controls"},
      {"name used twice, in another case", [](Description& d) { d.control(L"Label1").name = L"PICTURE1"; },
       kInvalidPropertyValue, L"control 'PICTURE1': the name is used twice"},
      {"the form's own name", [](Description& d) { d.control(L"Timer1").name = L"form1"; }, kInvalidPropertyValue,
       L"the name is used twice"},
      {"unnamed control", [](Description& d) { d.control(L"Timer1").name = L""; }, kInvalidPropertyValue,
       L"control row 6 has no name"},
      {"bad picture bytes", [](Description& d) { d.control(L"Image1").picture = &kBadPicture; }, kInvalidPicture,
       L"control 'Image1': the Picture is not a bitmap file"},
      {"a picture on a Label", [](Description& d) { d.control(L"Label1").picture = &kBadPicture; },
       kInvalidPropertyValue, L"a Label has no Picture"},
      {"bad icon bytes", [](Description& d) { d.settings.icon = &kBadPicture; }, kInvalidPicture,
       L"Form 'Form1': the Icon is not an icon file"},
      {"unsupported border style", [](Description& d) { d.settings.borderStyle = 1; }, kInvalidPropertyValue,
       L"BorderStyle 1 is not supported"},
      {"unsupported start-up position", [](Description& d) { d.settings.startUpPosition = 0; },
       kInvalidPropertyValue, L"StartUpPosition 0 is not supported"},
      {"unsupported fill style", [](Description& d) { d.control(L"Label1").fillStyle = 4; }, kInvalidPropertyValue,
       L"FillStyle 4 is not supported"},
      {"binding to no control", [](Description& d) { d.events[1].control = L"Command9"; }, kControlNotFound,
       L"event binding 2 (control 'Command9'): no such control"},
      {"event the control does not raise", [](Description& d) { d.events[1].event = Event::Change; },
       kEventsNotSupported, L"event binding 2 (control 'Command1'): no such event"},
      {"event a frame does not raise", [](Description& d) { d.events[2].control = L"Frame1"; }, kEventsNotSupported,
       L"(control 'Frame1'): no such event"},
      {"event the form does not raise", [](Description& d) { d.events[0].event = Event::Click; },
       kEventsNotSupported, L"event binding 1 (the form): no such event"},
      {"event bound twice", [](Description& d) { d.events.push_back(d.events[3]); }, kInvalidPropertyValue,
       L"event binding 5 (control 'Timer1'): the event is bound twice"},
      {"binding without procedure", [](Description& d) { d.events[3].procedure = nullptr; }, kInvalidPropertyValue,
       L"no procedure"},
  };
  for (const FormCase& row : cases) {
    // A fresh Description for each row, so no change carries over to the next case.
    Description description;
    row.change(description);
    // build() runs after change so that the class sees the changed vectors.
    const auto problem = resolveForm(description.build()).failure;
    if (row.number == 0) {
      EXPECT_FALSE(problem.has_value()) << row.name;
      continue;
    }
    ASSERT_TRUE(problem.has_value()) << row.name;
    EXPECT_EQ(errorNumberOf(problem->result), row.number) << row.name;
    // The wide message is narrowed one character at a time for the failure output, which is enough
    // for the ASCII texts used here.
    EXPECT_NE(problem->description.find(row.mentions), std::wstring::npos)
        << row.name << ": " << std::string(problem->description.begin(), problem->description.end());
  }
}

TEST(FormsRtValidation, ResolvesEachNameToItsRowAndParsesEachPictureOnce) {
  // Static so that the picture's pointers, and anything resolved from them, stay valid. 58 bytes
  // are the 54 bytes of headers plus one 3-byte pixel row padded to 4.
  static const std::vector<std::uint8_t> bitmap = [] {
    // One pixel: the headers, then one row padded to 4 bytes.
    const BITMAPFILEHEADER file{0x4D42, 58, 0, 0, 54};
    const BITMAPINFOHEADER info{sizeof info, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> bytes(58);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    return bytes;
  }();
  const Picture picture{bitmap.data(), bitmap.data() + bitmap.size()};
  Description description;
  description.control(L"Image1").picture = &picture;
  const FormResolution resolution = resolveForm(description.build());
  ASSERT_FALSE(resolution.failure.has_value());

  std::vector<int> containers;
  for (const auto& control : resolution.form.controls) containers.push_back(control.containerRow);
  // Picture1 and Frame1 hold Command1 and Label1; the rest lie on the form.
  EXPECT_EQ(containers, (std::vector<int>{Control::kFormRow, 0, Control::kFormRow, 2, Control::kFormRow, Control::kFormRow}));
  ASSERT_TRUE(resolution.form.controls[4].picture.has_value());
  // The parsed picture points into the caller's bytes at the file's pixel offset, 54, and is not a
  // copy.
  EXPECT_EQ(resolution.form.controls[4].picture->bits, bitmap.data() + 54);
  EXPECT_FALSE(resolution.form.controls[0].picture.has_value());

  std::vector<std::pair<int, Event>> bindings;
  // Each binding resolves to the row of its control, with kFormRow for the form.
  for (const auto& binding : resolution.form.bindings) bindings.emplace_back(binding.controlRow, binding.event);
  // "image1" names Image1 whatever its case.
  EXPECT_EQ(bindings, (std::vector<std::pair<int, Event>>{
                          {Control::kFormRow, Event::Load}, {1, Event::Click}, {4, Event::Click}, {5, Event::Timer}}));
  // The settings give no icon, so none is resolved.
  EXPECT_FALSE(resolution.form.icon.has_value());
}

TEST(FormsRtValidation, RefusesProjectsWithoutFormsOrWithMoreThreads) {
  // Static so that the pointers held by kForm and kForms stay valid.
  static const IID kInterface = IID_IDispatch;
  static const FormClass kForm{.name = L"Form1", .interfaceId = &kInterface, .settings = nullptr, .controls = {}, .events = {}};
  static const FormClass* const kForms[] = {&kForm};
  static const FormClass kNoInterface{.name = L"Form1", .interfaceId = nullptr, .settings = nullptr, .controls = {}, .events = {}};
  static const FormClass* const kFormsWithoutInterface[] = {&kNoInterface};

  // One thread and one form with an interface id is accepted.
  ProjectRecord project{.fileName = L"Test", .title = L"Test", .projectName = L"Project1", .locale = 1033, .threads = 1, .forms = kForms};
  EXPECT_FALSE(validateProject(project).has_value());

  // A second thread is refused with kInvalidPropertyValue.
  project.threads = 2;
  auto problem = validateProject(project);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(errorNumberOf(problem->result), kInvalidPropertyValue);

  project.threads = 1;
  // An empty list of forms is refused with its own message.
  project.forms = {};
  problem = validateProject(project);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->description, L"The project has no forms");

  // A form with no interface id is refused; only the presence of a problem is checked here.
  project.forms = kFormsWithoutInterface;
  EXPECT_TRUE(validateProject(project).has_value());
}

}  // namespace
