// Checks a project record and a form description before anything is built from them, so
// that a bad row is a clear run-time error rather than a crash, and hands over what the
// checks found: each name resolved to its row and each picture parsed, once.
#pragma once

#include "control.h"
#include "errors.h"
#include "picture.h"

#include <formsrt/forms.h>

#include <optional>
#include <vector>

namespace formsrt {

// A form description as building reads it.
struct ResolvedForm {
  struct ControlRow {
    int containerRow;               // its container's row, or Control::kFormRow
    std::optional<Bitmap> picture;  // when the row has a Picture
  };
  struct BindingRow {
    int controlRow;  // or Control::kFormRow for the form's own events
    Event event;
    EventProcedure procedure;
  };
  std::vector<ControlRow> controls;  // one per row of the description, in its order
  std::vector<BindingRow> bindings;
  std::optional<IconImage> icon;
};

struct FormResolution {
  std::optional<Failure> failure;  // when set, nothing else is
  ResolvedForm form;
};

std::optional<Failure> validateProject(const ProjectRecord& project);
FormResolution resolveForm(const FormClass& formClass);

// Names of forms and controls compare without regard to case.
bool sameName(const wchar_t* left, const wchar_t* right);

}  // namespace formsrt
