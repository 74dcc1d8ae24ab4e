#include "validation.h"

#include "control.h"
#include "form.h"

#include <string>

namespace formsrt {

namespace {

constexpr std::uint32_t kSingleThread = 1;

std::wstring quoted(const wchar_t* name) { return L"'" + std::wstring(name ? name : L"") + L"'"; }

class FormChecker {
 public:
  explicit FormChecker(const FormClass& formClass) : class_(formClass) {}

  std::optional<Failure> check() const {
    if (!class_.name || !*class_.name) return failure(kInvalidPropertyValue, L"A form has no name");
    if (auto problem = checkSettings()) return problem;
    if ((class_.controls.count && !class_.controls.rows) || (class_.events.count && !class_.events.rows)) {
      return failure(kInvalidPropertyValue, formPrefix() + L"a table without its rows");
    }
    for (std::uint32_t row = 0; row < class_.controls.count; ++row) {
      if (auto problem = checkControl(row)) return problem;
    }
    for (std::uint32_t row = 0; row < class_.events.count; ++row) {
      if (auto problem = checkBinding(row)) return problem;
    }
    return std::nullopt;
  }

 private:
  std::wstring formPrefix() const { return L"Form " + quoted(class_.name) + L": "; }
  std::wstring controlPrefix(const ControlDescription& control) const {
    return L"Form " + quoted(class_.name) + L", control " + quoted(control.name) + L": ";
  }

  std::optional<Failure> checkSettings() const {
    const FormSettings* settings = class_.settings;
    if (!settings) return failure(kInvalidPropertyValue, formPrefix() + L"no settings");
    if (!isSupportedBorderStyle(settings->borderStyle)) {
      return failure(kInvalidPropertyValue,
                     formPrefix() + L"BorderStyle " + decimal(settings->borderStyle) + L" is not supported");
    }
    if (settings->windowState > WindowState::Maximized) {
      return failure(kInvalidPropertyValue, formPrefix() + L"WindowState " +
                                                decimal(static_cast<int>(settings->windowState)) +
                                                L" is not supported");
    }
    if (!isSupportedStartUpPosition(settings->startUpPosition)) {
      return failure(kInvalidPropertyValue, formPrefix() + L"StartUpPosition " +
                                                decimal(settings->startUpPosition) + L" is not supported");
    }
    if (settings->icon && !parseIcon(*settings->icon)) {
      return failure(kInvalidPicture, formPrefix() + L"the Icon is not an icon file");
    }
    return std::nullopt;
  }

  // The row of the control named name among the first `rows` rows, if any.
  std::optional<std::uint32_t> findControl(const wchar_t* name, std::uint32_t rows) const {
    for (std::uint32_t row = 0; row < rows; ++row) {
      if (sameName(class_.controls.rows[row].name, name)) return row;
    }
    return std::nullopt;
  }

  std::optional<Failure> checkControl(std::uint32_t row) const {
    const ControlDescription& control = class_.controls.rows[row];
    if (!control.name || !*control.name) {
      return failure(kInvalidPropertyValue, formPrefix() + L"control row " + decimal(row + 1) + L" has no name");
    }
    const std::wstring prefix = controlPrefix(control);
    if (!isKnownType(control.type)) {
      return failure(kInvalidPropertyValue,
                     prefix + L"unknown control type " + decimal(static_cast<int>(control.type)));
    }
    if (sameName(control.name, class_.name) || findControl(control.name, row)) {
      return failure(kInvalidPropertyValue, prefix + L"the name is used twice");
    }
    if (auto problem = checkContainer(control, row, prefix)) return problem;

    const ControlKind& kind = kindOf(control.type);
    if (control.fillStyle != kSolidFill && control.fillStyle != kTransparentFill) {
      return failure(kInvalidPropertyValue,
                     prefix + L"FillStyle " + decimal(control.fillStyle) + L" is not supported");
    }
    if (control.picture) {
      if (!kind.showsPicture) {
        return failure(kInvalidPropertyValue, prefix + L"a " + kind.typeName + L" has no Picture");
      }
      if (!parseBitmap(*control.picture)) {
        return failure(kInvalidPicture, prefix + L"the Picture is not a bitmap file");
      }
    }
    return std::nullopt;
  }

  std::optional<Failure> checkContainer(const ControlDescription& control, std::uint32_t row,
                                        const std::wstring& prefix) const {
    if (sameName(control.container, class_.name)) return std::nullopt;
    const auto containerRow = findControl(control.container, class_.controls.count);
    if (!containerRow) {
      return failure(kControlNotFound, prefix + L"its container " + quoted(control.container) + L" is not on the form");
    }
    if (*containerRow >= row) {
      return failure(kInvalidPropertyValue,
                     prefix + L"its container " + quoted(control.container) + L" must be listed before it");
    }
    const ControlKind& containerKind = kindOf(class_.controls.rows[*containerRow].type);
    if (!containerKind.container) {
      return failure(kInvalidPropertyValue,
                     prefix + L"its container " + quoted(control.container) + L" is a " + containerKind.typeName +
                         L", which holds no controls");
    }
    return std::nullopt;
  }

  std::optional<Failure> checkBinding(std::uint32_t row) const {
    const EventBinding& binding = class_.events.rows[row];
    const std::wstring subject = binding.control ? L"control " + quoted(binding.control) : std::wstring(L"the form");
    const std::wstring prefix = formPrefix() + L"event binding " + decimal(row + 1) + L" (" + subject + L"): ";
    if (!binding.procedure) return failure(kInvalidPropertyValue, prefix + L"no procedure");
    if (static_cast<std::size_t>(binding.event) >= kEventCount) {
      return failure(kEventsNotSupported, prefix + L"unknown event");
    }
    std::uint8_t raised = eventBit(Event::Load);  // the form's own events
    if (binding.control) {
      const auto controlRow = findControl(binding.control, class_.controls.count);
      if (!controlRow) return failure(kControlNotFound, prefix + L"no such control");
      raised = kindOf(class_.controls.rows[*controlRow].type).events;
    }
    if (!(raised & eventBit(binding.event))) return failure(kEventsNotSupported, prefix + L"no such event");
    for (std::uint32_t earlier = 0; earlier < row; ++earlier) {
      const EventBinding& other = class_.events.rows[earlier];
      const bool sameSubject = binding.control ? sameName(other.control, binding.control) : !other.control;
      if (sameSubject && other.event == binding.event) {
        return failure(kInvalidPropertyValue, prefix + L"the event is bound twice");
      }
    }
    return std::nullopt;
  }

  const FormClass& class_;
};

}  // namespace

bool sameName(const wchar_t* left, const wchar_t* right) {
  if (!left || !right) return false;
  return CompareStringOrdinal(left, -1, right, -1, TRUE) == CSTR_EQUAL;
}

std::optional<Failure> validateProject(const ProjectRecord& project) {
  if (project.threads != kSingleThread) {
    return failure(kInvalidPropertyValue, L"The project asks for " + decimal(project.threads) +
                                              L" threads; the run time runs programs on one");
  }
  if (project.forms.count == 0 || !project.forms.rows) return failure(kInvalidPropertyValue, L"The project has no forms");
  for (const FormClass* formClass : project.forms) {
    if (!formClass || !formClass->interfaceId) {
      return failure(kInvalidPropertyValue, L"The project lists a form without its class or interface");
    }
  }
  return std::nullopt;
}

std::optional<Failure> validateForm(const FormClass& formClass) { return FormChecker(formClass).check(); }

}  // namespace formsrt
