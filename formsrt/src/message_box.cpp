#include "message_box.h"

#include "errors.h"
#include "form.h"
#include "program.h"
#include "variants.h"

#include <formsrt/api.h>

#include <utility>
#include <vector>

namespace formsrt {

namespace {

// Counts the box as open for as long as it stands: timer ticks that fall due meanwhile are dropped.
class OpenBox {
 public:
  explicit OpenBox(Program& program) : program_(program) { program_.boxOpened(); }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() { program_.boxClosed(); }

 private:
  Program& program_;
};

// The forms a box keeps out of reach while it stands, enabled again when it has gone.
class DisabledForms {
 public:
  explicit DisabledForms(std::vector<FormInstance*> forms) : forms_(std::move(forms)) {}
  DisabledForms(const DisabledForms&) = delete;
  DisabledForms& operator=(const DisabledForms&) = delete;
  ~DisabledForms() {
    for (FormInstance* form : forms_) {
      if (form->loaded()) EnableWindow(form->window(), TRUE);
    }
  }

 private:
  std::vector<FormInstance*> forms_;  // owned by the program
};

const wchar_t* stringOf(const VARIANT& argument) {
  if (argument.vt != VT_BSTR) raiseError(kTypeMismatch);
  return argument.bstrVal ? argument.bstrVal : L"";
}

}  // namespace

int showMessageBox(const std::wstring& text, UINT style, const wchar_t* title) {
  Program& program = Program::instance();
  FormInstance* owner = program.foremostActiveForm();
  // The box disables its owner, which takes the focus away before the owner hears of it.
  if (owner) owner->rememberFocus();
  // No form to own the box (a Load procedure of a hidden form): keep the whole program out of
  // reach while it stands. Not with MB_TASKMODAL: Wine's box then activates itself before it
  // lays itself out, and it showed 15 ms later.
  const DisabledForms outOfReach(owner ? std::vector<FormInstance*>{} : program.disableFormsExcept(nullptr));
  const OpenBox open(program);
  return MessageBoxW(owner ? owner->window() : nullptr, text.c_str(), title, style);
}

}  // namespace formsrt

extern "C" FORMSRT_API std::int32_t __stdcall rtMsgBox(VARIANT* prompt, std::int32_t style, VARIANT* title,
                                                      VARIANT* helpFile, VARIANT* context) {
  using namespace formsrt;
  if (!prompt) raiseError(kInvalidCall);
  // Help is not offered: the help file and its context must be left out.
  if (!isMissing(helpFile) || !isMissing(context)) raiseError(kInvalidCall);
  const std::wstring text = stringOf(*prompt);
  const wchar_t* caption = isMissing(title) ? Program::instance().title() : stringOf(*title);
  return showMessageBox(text, static_cast<UINT>(style), caption);
}
