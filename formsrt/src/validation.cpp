/*
 * Checks a project record's shape and resolves one form class at a time. FormResolver walks the
 * settings, then each control row, then each event binding, and stops at the first problem,
 * returning it as a Failure whose message names the form, control or row. As rows pass, it fills a
 * ResolvedForm with each control's container row, the parsed pictures and icon, and each binding's
 * control row, so building need not look names up again. Names compare without regard to case
 * through sameName.
 */
#include "validation.h"

#include <string>

namespace formsrt {

namespace {

// validateProject accepts only a thread count of exactly one.
constexpr std::uint32_t kSingleThread = 1;
// The forms of these programs have no border and stand where the system puts them.
constexpr std::int8_t kNoBorder = 0;
constexpr std::int8_t kSystemDefaultPosition = 3;

// Wraps a name in single quotes for messages; a null name shows as ''.
std::wstring quoted(const wchar_t* name) { return L"'" + std::wstring(name ? name : L"") + L"'"; }

// Checks one form description row by row and resolves it as it goes.
class FormResolver {
 public:
  explicit FormResolver(const FormClass& formClass) : class_(formClass) {}

  // On failure the partly filled resolved_ is dropped, so a caller never sees rows from a form
  // that failed.
  FormResolution resolve() {
    if (auto problem = check()) return {std::move(problem), {}};
    return {std::nullopt, std::move(resolved_)};
  }

 private:
  std::optional<Failure> check() {
    if (!class_.name || !*class_.name) return failure(kInvalidPropertyValue, L"A form has no name");
    if (auto problem = checkSettings()) return problem;
    // Runs before the loops so that a nonzero count never indexes a null rows pointer.
    if ((class_.controls.count && !class_.controls.rows) || (class_.events.count && !class_.events.rows)) {
      return failure(kInvalidPropertyValue, formPrefix() + L"a table without its rows");
    }
    // All control rows are checked before any binding, so a binding's findControl and kindOf only
    // meet rows whose names and types have already passed.
    for (std::uint32_t row = 0; row < class_.controls.count; ++row) {
      if (auto problem = checkControl(row)) return problem;
    }
    for (std::uint32_t row = 0; row < class_.events.count; ++row) {
      if (auto problem = checkBinding(row)) return problem;
    }
    return std::nullopt;
  }

  std::wstring formPrefix() const { return L"Form " + quoted(class_.name) + L": "; }
  std::wstring controlPrefix(const ControlDescription& control) const {
    return L"Form " + quoted(class_.name) + L", control " + quoted(control.name) + L": ";
  }

  std::optional<Failure> checkSettings() {
    const FormSettings* settings = class_.settings;
    if (!settings) return failure(kInvalidPropertyValue, formPrefix() + L"no settings");
    if (settings->borderStyle != kNoBorder) {
      return failure(kInvalidPropertyValue,
                     formPrefix() + L"BorderStyle " + decimal(settings->borderStyle) + L" is not supported");
    }
    // Relies on WindowState's order: any value past Maximized is rejected.
    if (settings->windowState > WindowState::Maximized) {
      return failure(kInvalidPropertyValue, formPrefix() + L"WindowState " +
                                                decimal(static_cast<int>(settings->windowState)) +
                                                L" is not supported");
    }
    if (settings->startUpPosition != kSystemDefaultPosition) {
      return failure(kInvalidPropertyValue, formPrefix() + L"StartUpPosition " +
                                                decimal(settings->startUpPosition) + L" is not supported");
    }
    // The parsed icon is kept in resolved_, so the file is parsed once.
    if (settings->icon) {
      resolved_.icon = parseIcon(*settings->icon);
      if (!resolved_.icon) return failure(kInvalidPicture, formPrefix() + L"the Icon is not an icon file");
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

  std::optional<Failure> checkControl(std::uint32_t row) {
    const ControlDescription& control = class_.controls.rows[row];
    if (!control.name || !*control.name) {
      return failure(kInvalidPropertyValue, formPrefix() + L"control row " + decimal(row + 1) + L" has no name");
    }
    const std::wstring prefix = controlPrefix(control);
    if (!isKnownType(control.type)) {
      return failure(kInvalidPropertyValue,
                     prefix + L"unknown control type " + decimal(static_cast<int>(control.type)));
    }
    // Compares only with the form's name and earlier rows, so of two rows with the same name the
    // later one is reported.
    if (sameName(control.name, class_.name) || findControl(control.name, row)) {
      return failure(kInvalidPropertyValue, prefix + L"the name is used twice");
    }
    // Appended before the remaining checks so that controls stays index-aligned with the
    // description's rows; a later failure discards it along with everything else.
    ResolvedForm::ControlRow& resolved = resolved_.controls.emplace_back();
    if (auto problem = checkContainer(control, row, prefix, resolved.containerRow)) return problem;

    const ControlKind& kind = kindOf(control.type);
    // Only solid and transparent fills pass, whatever the control's kind.
    if (control.fillStyle != kSolidFill && control.fillStyle != kTransparentFill) {
      return failure(kInvalidPropertyValue,
                     prefix + L"FillStyle " + decimal(control.fillStyle) + L" is not supported");
    }
    if (control.picture) {
      if (!kind.showsPicture) {
        return failure(kInvalidPropertyValue, prefix + L"a " + kind.typeName + L" has no Picture");
      }
      resolved.picture = parseBitmap(*control.picture);
      if (!resolved.picture) return failure(kInvalidPicture, prefix + L"the Picture is not a bitmap file");
    }
    return std::nullopt;
  }

  std::optional<Failure> checkContainer(const ControlDescription& control, std::uint32_t row,
                                        const std::wstring& prefix, int& containerRow) const {
    // Set first so the out-parameter holds the form row on every path, failures included.
    containerRow = Control::kFormRow;
    // A container that names the form itself means the form; a null container matches nothing and
    // falls through to the not-found error.
    if (sameName(control.container, class_.name)) return std::nullopt;
    const auto found = findControl(control.container, class_.controls.count);
    if (!found) {
      return failure(kControlNotFound, prefix + L"its container " + quoted(control.container) + L" is not on the form");
    }
    // Rejects a control that is its own container or whose container comes later, so every
    // containerRow refers to a smaller row number.
    if (*found >= row) {
      return failure(kInvalidPropertyValue,
                     prefix + L"its container " + quoted(control.container) + L" must be listed before it");
    }
    const ControlKind& containerKind = kindOf(class_.controls.rows[*found].type);
    if (!containerKind.container) {
      return failure(kInvalidPropertyValue,
                     prefix + L"its container " + quoted(control.container) + L" is a " + containerKind.typeName +
                         L", which holds no controls");
    }
    containerRow = static_cast<int>(*found);
    return std::nullopt;
  }

  std::optional<Failure> checkBinding(std::uint32_t row) {
    const EventBinding& binding = class_.events.rows[row];
    // A null control means the binding is for the form.
    const std::wstring subject = binding.control ? L"control " + quoted(binding.control) : std::wstring(L"the form");
    const std::wstring prefix = formPrefix() + L"event binding " + decimal(row + 1) + L" (" + subject + L"): ";
    if (!binding.procedure) return failure(kInvalidPropertyValue, prefix + L"no procedure");
    // Event values at or past kEventCount are refused before eventBit sees them.
    if (static_cast<std::size_t>(binding.event) >= kEventCount) {
      return failure(kEventsNotSupported, prefix + L"unknown event");
    }
    int controlRow = Control::kFormRow;
    // A form binding may name only Load, the single bit set here; a control's allowed events come
    // from its kind.
    std::uint8_t raised = eventBit(Event::Load);  // the form's own events
    if (binding.control) {
      const auto found = findControl(binding.control, class_.controls.count);
      if (!found) return failure(kControlNotFound, prefix + L"no such control");
      controlRow = static_cast<int>(*found);
      raised = kindOf(class_.controls.rows[*found].type).events;
    }
    if (!(raised & eventBit(binding.event))) return failure(kEventsNotSupported, prefix + L"no such event");
    // Checked against bindings already accepted. The key is the pair of control row and event, so
    // each subject has at most one procedure per event.
    for (const ResolvedForm::BindingRow& earlier : resolved_.bindings) {
      if (earlier.controlRow == controlRow && earlier.event == binding.event) {
        return failure(kInvalidPropertyValue, prefix + L"the event is bound twice");
      }
    }
    resolved_.bindings.push_back({controlRow, binding.event, binding.procedure});
    return std::nullopt;
  }

  const FormClass& class_;
  ResolvedForm resolved_;
};

}  // namespace

// Ordinal comparison with case ignored, independent of locale; a null on either side never
// matches, not even another null.
bool sameName(const wchar_t* left, const wchar_t* right) {
  if (!left || !right) return false;
  return CompareStringOrdinal(left, -1, right, -1, TRUE) == CSTR_EQUAL;
}

std::optional<Failure> validateProject(const ProjectRecord& project) {
  if (project.threads != kSingleThread) {
    return failure(kInvalidPropertyValue, L"The project asks for " + decimal(project.threads) +
                                              L" threads; the run time runs programs on one");
  }
  // Both an empty count and a null rows pointer mean there are no forms.
  if (project.forms.count == 0 || !project.forms.rows) return failure(kInvalidPropertyValue, L"The project has no forms");
  // Only the presence of each class and its interface id is checked here; each class's contents
  // are checked by resolveForm.
  for (const FormClass* formClass : project.forms) {
    if (!formClass || !formClass->interfaceId) {
      return failure(kInvalidPropertyValue, L"The project lists a form without its class or interface");
    }
  }
  return std::nullopt;
}

FormResolution resolveForm(const FormClass& formClass) { return FormResolver(formClass).resolve(); }

}  // namespace formsrt
