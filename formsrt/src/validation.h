// Checks a project record and a form description before anything is built from them, so
// that a bad row is a clear run-time error rather than a crash.
#pragma once

#include "errors.h"

#include <formsrt/forms.h>

#include <optional>

namespace formsrt {

std::optional<Failure> validateProject(const ProjectRecord& project);
std::optional<Failure> validateForm(const FormClass& formClass);

// Names of forms and controls compare without regard to case.
bool sameName(const wchar_t* left, const wchar_t* right);

}  // namespace formsrt
