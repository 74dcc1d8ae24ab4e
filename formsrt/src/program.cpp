/*
 * Program is a single, never-freed object that holds the project record, owns every form instance
 * until exit, and finds a form by the top-level ancestor of any window. disableFormsExcept returns
 * a DisabledForms that enables those forms again when it goes, unless the program is ending by
 * then. formUnloaded ends the program once no loaded form remains.
 */
#include "program.h"

#include "form.h"

#include <formsrt/api.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace formsrt {

// The address of this module's own image header serves as its handle, so window classes belong to
// the run time's module, not to the executable's.
HINSTANCE runtimeModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

Program& Program::instance() {
  // Never destroyed: the program ends through ExitProcess, with its windows still to go.
  static Program* const program = new Program;
  return *program;
}

const wchar_t* Program::title() const { return record_ && record_->title ? record_->title : L""; }

FormInstance& Program::newInstance(const FormClass& formClass) {
  instances_.push_back(std::make_unique<FormInstance>(formClass));
  return *instances_.back();
}

const FormClass* Program::findClass(const IID& interfaceId) const {
  if (!record_) return nullptr;
  for (const FormClass* formClass : record_->forms) {
    if (IsEqualIID(*formClass->interfaceId, interfaceId)) return formClass;
  }
  return nullptr;
}

FormInstance* Program::formOfWindow(HWND window) const {
  if (!window) return nullptr;
  // GA_ROOT takes a child control to its top-level form window, so a control's window and its
  // form's window both find the form.
  const HWND root = GetAncestor(window, GA_ROOT);
  for (const auto& form : instances_) {
    if (form->loaded() && form->window() == root) return form.get();
  }
  return nullptr;
}

FormInstance* Program::foremostActiveForm() const {
  // Top-level windows from the top of the z-order down.
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    FormInstance* form = formOfWindow(window);
    if (form && form->window() == window && IsWindowVisible(window) && IsWindowEnabled(window)) return form;
  }
  return nullptr;
}

DisabledForms& DisabledForms::operator=(DisabledForms&& other) noexcept {
  // Forms this object already holds are enabled first, so assigning over it never leaves them
  // disabled with nothing left to enable them.
  enableAgain();
  forms_ = std::exchange(other.forms_, {});
  return *this;
}

void DisabledForms::enableAgain() {
  if (!Program::instance().ending()) {
    for (FormInstance* form : forms_) {
      if (form->loaded()) EnableWindow(form->window(), TRUE);
    }
  }
  forms_.clear();
}

DisabledForms Program::disableFormsExcept(const FormInstance* except) const {
  std::vector<FormInstance*> disabled;
  for (const auto& form : instances_) {
    // Forms that are already disabled are skipped: enableAgain then enables only the ones disabled
    // here.
    if (form.get() == except || !form->loaded() || !IsWindowEnabled(form->window())) continue;
    form->rememberFocus();  // disabling takes the focus away before the form hears of it
    EnableWindow(form->window(), FALSE);
    disabled.push_back(form.get());
  }
  return DisabledForms(std::move(disabled));
}

void Program::formUnloaded() {
  // Once ending has begun, no second end starts from here.
  if (ending_) return;
  for (const auto& form : instances_) {
    if (form->loaded()) return;
  }
  end(0);
}

}  // namespace formsrt

extern "C" FORMSRT_API void __stdcall rtNew(const formsrt::FormClass* formClass, formsrt::Form** reference) {
  using namespace formsrt;
  // *reference must be null: a reference that already holds a form is an invalid call.
  if (!formClass || !reference || *reference) raiseError(kInvalidCall);
  // The run time keeps the instance until the program ends; the reference borrows it.
  *reference = &Program::instance().newInstance(*formClass);
}
