// Small helpers that event procedures use to hold the values they pass to the run time.
#pragma once

#include <formsrt/api.h>
#include <formsrt/forms.h>
#include <cstddef>
#include <cstdint>

namespace formsrt {

constexpr SCODE kParamNotFound = static_cast<SCODE>(0x80020004);  // DISP_E_PARAMNOTFOUND

// A string constant laid out as a BSTR (byte count, then the text), so the run time can
// copy it like any string variant.
template <std::size_t N>
struct StringConstant {
  std::uint32_t byteCount;
  wchar_t text[N];

  constexpr StringConstant(const wchar_t (&literal)[N]) : byteCount((N - 1) * sizeof(wchar_t)), text{} {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  BSTR string() const { return const_cast<BSTR>(text); }
  VARIANT variant() const {
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = string();
    return value;
  }
};

// Copies a string constant into a temporary: rtVarDup given the constant as a string variant.
template <std::size_t N>
VARIANT* rtVarDup(VARIANT* destination, const StringConstant<N>& text) {
  const VARIANT source = text.variant();
  return ::rtVarDup(destination, &source);
}

inline VARIANT missingArgument() {
  VARIANT value;
  value.vt = VT_ERROR;
  value.scode = kParamNotFound;
  return value;
}

inline VARIANT emptyVariant() {
  VARIANT value;
  value.vt = VT_EMPTY;
  return value;
}

// The four argument variants of one message box, released together with one rtFreeVarList
// when the procedure leaves their scope. A run-time error never leaves a procedure: the run
// time ends the program inside the failing operation.
struct MessageBoxArguments {
  VARIANT prompt = emptyVariant();
  VARIANT title = emptyVariant();
  VARIANT helpFile = missingArgument();
  VARIANT context = missingArgument();

  MessageBoxArguments() = default;
  MessageBoxArguments(const MessageBoxArguments&) = delete;
  MessageBoxArguments& operator=(const MessageBoxArguments&) = delete;
  ~MessageBoxArguments() { rtFreeVarList(4, &prompt, &title, &helpFile, &context); }

  void setTitleMissing() { title = missingArgument(); }
};

// A local string of a procedure, released with rtFreeStr on the way out.
struct LocalString {
  BSTR value = nullptr;

  LocalString() = default;
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;
  ~LocalString() { rtFreeStr(&value); }
};

// A local variant of a procedure, released with rtFreeVar on the way out.
struct LocalVariant {
  VARIANT value = emptyVariant();

  LocalVariant() = default;
  LocalVariant(const LocalVariant&) = delete;
  LocalVariant& operator=(const LocalVariant&) = delete;
  ~LocalVariant() { rtFreeVar(&value); }
};

// One message box: the title and then the prompt copied from constants, the box, and the
// arguments released as soon as it returns. Returns the button pressed.
template <std::size_t P, std::size_t T>
std::int32_t showMessage(const StringConstant<P>& prompt, std::int32_t style, const StringConstant<T>& title) {
  MessageBoxArguments box;
  rtVarDup(&box.title, title);
  rtVarDup(&box.prompt, prompt);
  return rtMsgBox(&box.prompt, style, &box.title, &box.helpFile, &box.context);
}

// The same with the title left out: the box carries the program's title.
template <std::size_t P>
std::int32_t showMessage(const StringConstant<P>& prompt, std::int32_t style) {
  MessageBoxArguments box;
  box.setTitleMissing();
  rtVarDup(&box.prompt, prompt);
  return rtMsgBox(&box.prompt, style, &box.title, &box.helpFile, &box.context);
}

// Shows a form's default instance modally over the calling form, creating the instance on
// first use; returns when the form is hidden or unloaded. A failed Show is the run-time error.
inline void showModal(const FormClass& formClass, Form*& defaultInstance, Form* owner) {
  if (!defaultInstance) rtNew(&formClass, &defaultInstance);
  VARIANT modal;
  modal.vt = VT_I4;
  modal.lVal = 1;
  VARIANT ownerForm;
  ownerForm.vt = VT_DISPATCH;
  ownerForm.pdispVal = owner;
  const HRESULT result = defaultInstance->Show(&modal, &ownerForm);
  if (FAILED(result)) rtHresultCheckObj(result, defaultInstance, formClass.interfaceId, kShowMethodOffset);
}

// A reference to a form held for the length of a procedure.
class FormReference {
 public:
  explicit FormReference(Form* form) : form_(form) { form_->AddRef(); }
  FormReference(const FormReference&) = delete;
  FormReference& operator=(const FormReference&) = delete;
  ~FormReference() { form_->Release(); }

 private:
  Form* form_;
};

}  // namespace formsrt
