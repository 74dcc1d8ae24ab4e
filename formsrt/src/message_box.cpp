#include "message_box.h"

#include "errors.h"
#include "form.h"
#include "program.h"
#include "variants.h"

#include <formsrt/api.h>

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

const wchar_t* stringOf(const VARIANT& argument) {
  if (argument.vt != VT_BSTR) raiseError(kTypeMismatch);
  return argument.bstrVal ? argument.bstrVal : L"";
}

}  // namespace

int showMessageBox(const std::wstring& text, UINT style, const wchar_t* title) {
  Program& program = Program::instance();
  FormInstance* owner = program.foremostActiveForm();
  if (owner) {
    // The box disables its owner, which takes the focus away before the owner hears of it.
    owner->rememberFocus();
  } else {
    // No form to own the box (a Load procedure of a hidden form): keep the whole program out
    // of reach while it stands.
    style |= MB_TASKMODAL;
  }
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
