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

}  // namespace

int showMessageBox(const std::wstring& text, UINT style, const wchar_t* title) {
  Program& program = Program::instance();
  FormInstance* owner = program.foremostActiveForm();
  // The box disables its owner, which takes the focus away before the owner hears of it.
  if (owner) owner->rememberFocus();
  // No form to own the box (a Load procedure of a hidden form): keep the whole program out of
  // reach while it stands. Not with MB_TASKMODAL: Wine's box then activates itself before it
  // lays itself out, and it showed 15 ms later.
  int answer;
  DWORD error;
  {
    const DisabledForms outOfReach = owner ? DisabledForms() : program.disableFormsExcept(nullptr);
    const OpenBox open(program);
    answer = MessageBoxW(owner ? owner->window() : nullptr, text.c_str(), title, style);
    error = GetLastError();
  }
  SetLastError(error);  // the box's, not that of enabling the forms again
  return answer;
}

}  // namespace formsrt

extern "C" FORMSRT_API std::int32_t __stdcall rtMsgBox(VARIANT* prompt, std::int32_t style, VARIANT* title,
                                                      VARIANT* helpFile, VARIANT* context) {
  using namespace formsrt;
  const std::wstring text = textOf(requiredArgument(prompt));
  const VARIANT& caption = requiredArgument(title);
  // Help is not offered: the help file and its context must be left out.
  if (!isMissing(requiredArgument(helpFile)) || !isMissing(requiredArgument(context))) raiseError(kInvalidCall);
  const int answer = showMessageBox(text, static_cast<UINT>(style),
                                    isMissing(caption) ? Program::instance().title() : textOf(caption));
  // Not a button: the system could not show the box (0 on Windows; -1 under Wine when the
  // dialog cannot be created). The caller must not take it for an answer.
  if (answer <= 0) raiseError(GetLastError() == ERROR_INVALID_MSGBOX_STYLE ? kInvalidCall : kOutOfMemory);
  return answer;
}
