/*
 * Implements each run-time entry point a procedure calls so that it first appends one line, built
 * with describe and quoted, to the singleton Recorder's trace. rtMsgBox, rtNew, rtVarTstEq,
 * rtStrCat and rtVarDup then call raiseIfFailing, so a scripted failNext records the error, marks
 * the recorder ended and throws RunTimeError back to the test. rtEnd throws ProgramEnded in the
 * same way, and rtHresultCheckObj fails whatever it receives. Strings are made and freed through
 * copyString and freeString, which keep the recorder's set of live strings. Once ended, record
 * returns false while an exception unwinds, and rtFreeVar, rtFreeVarList and rtFreeStr then free
 * nothing.
 */
#include "recording_runtime.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <exception>

namespace recording {

Recorder& Recorder::instance() {
  static Recorder recorder;
  return recorder;
}

// Live strings are freed before the assignment, which empties the set and destroys the owned
// forms.
void Recorder::reset() {
  // What an ended procedure still held went with the product's process.
  for (BSTR text : liveStrings_) SysFreeString(text);
  *this = Recorder();
}

// Returns false only when the recorder has ended and an exception is in flight; callers that
// release memory skip their work then.
bool Recorder::record(std::string call) {
  if (!ended_) {
    trace_.push_back(std::move(call));
    return true;
  }
  // A destructor on the way back to the test: the product's process is gone by then.
  if (std::uncaught_exceptions() > 0) return false;
  // Anything else went on past the end, which the product cannot: the trace shows it.
  trace_.push_back("after the end: " + call);
  return true;
}

std::int32_t Recorder::nextAnswer() {
  if (answers_.empty()) return IDOK;
  const std::int32_t answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// erase returns 1 only for a pending failure, so each failNext fails one call. The error line is
// recorded before end() so it is not marked as after the end.
void Recorder::raiseIfFailing(const std::string& operation) {
  if (failing_.erase(operation)) {
    record("run-time error in " + operation);
    end();
    throw RunTimeError{operation};
  }
}

FakeForm* Recorder::makeForm(const std::wstring& name) {
  forms_.push_back(std::make_unique<FakeForm>(name));
  return forms_.back().get();
}

FakeForm* Recorder::formByInterface(const IID* interfaceId) const {
  const auto found = byInterface_.find(interfaceId);
  return found == byInterface_.end() ? nullptr : found->second;
}

namespace {

// Keeps each trace entry on one line and in ASCII: CR and LF become the two-character escapes \r
// and \n, and anything at or above 0x80 becomes '?'.
std::string narrow(const std::wstring& text) {
  std::string result;
  for (wchar_t c : text) {
    if (c == L'\r') result += "\\r";
    else if (c == L'\n') result += "\\n";
    else if (c < 0x80) result += static_cast<char>(c);
    else result += "?";
  }
  return result;
}

std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

std::string describe(const IID* interfaceId) {
  FakeForm* form = Recorder::instance().formByInterface(interfaceId);
  return form ? "IID of " + narrow(form->name()) : "unknown IID";
}

BSTR copyString(const wchar_t* text, std::size_t length) {
  BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
  Recorder::instance().allocated(copy);
  return copy;
}

void freeString(BSTR text) {
  if (!text) return;
  Recorder::instance().released(text);
  SysFreeString(text);
}

// Only string content is released; any other type, a form included, is just marked empty.
void clear(VARIANT* value) {
  if (value->vt == VT_BSTR) freeString(value->bstrVal);
  value->vt = VT_EMPTY;
}

}  // namespace

std::string quoted(const wchar_t* text) { return "\"" + narrow(text ? text : L"") + "\""; }

// The constant flag is stripped before the switch and shown only for VT_I4. A VT_DISPATCH is read
// as a FakeForm, so only forms made here may appear there.
std::string describe(const VARIANT& value) {
  const bool constant = value.vt & formsrt::kConstantVariant;
  switch (value.vt & ~formsrt::kConstantVariant) {
    case VT_EMPTY: return "empty";
    case VT_BSTR: return quoted(value.bstrVal);
    case VT_I4: return std::string(constant ? "const " : "") + "I4 " + std::to_string(value.lVal);
    case VT_ERROR:
      return value.scode == static_cast<SCODE>(DISP_E_PARAMNOTFOUND) ? "missing" : "error " + hex(value.scode);
    case VT_DISPATCH: return narrow(static_cast<FakeForm*>(static_cast<formsrt::Form*>(value.pdispVal))->name());
    default: return "vt " + std::to_string(value.vt);
  }
}

// The counts are fixed because the forms belong to the recorder, so AddRef and Release only leave
// a trace.
ULONG __stdcall FakeForm::AddRef() {
  Recorder::instance().record(narrow(name_) + ".AddRef");
  return 2;
}

ULONG __stdcall FakeForm::Release() {
  Recorder::instance().record(narrow(name_) + ".Release");
  return 1;
}

HRESULT __stdcall FakeForm::Show(VARIANT* modal, VARIANT* owner) {
  Recorder::instance().record(narrow(name_) + ".Show(" + describe(*modal) + ", " + describe(*owner) + ")");
  return showResult_;
}

// A binding matches when both control names are null, meaning the form itself, or both are equal;
// the first binding that also has a matching event runs.
bool raise(const formsrt::FormClass& formClass, const wchar_t* control, formsrt::Event event, formsrt::Form* form) {
  for (const formsrt::EventBinding& binding : formClass.events) {
    const bool sameControl = control && binding.control ? std::wcscmp(control, binding.control) == 0
                                                        : control == binding.control;
    if (sameControl && binding.event == event) {
      binding.procedure(form);
      return true;
    }
  }
  return false;
}

}  // namespace recording

using namespace recording;

extern "C" {

void __stdcall rtStart(const formsrt::ProjectRecord*) { throw recording::ProgramEnded{}; }

void __stdcall rtEnd() {
  // rtEnd is recorded before end(), so it is the trace's last ordinary line.
  Recorder::instance().record("rtEnd");
  Recorder::instance().end();
  throw recording::ProgramEnded{};
}

std::int32_t __stdcall rtMsgBox(VARIANT* prompt, std::int32_t style, VARIANT* title, VARIANT* helpFile,
                                VARIANT* context) {
  // The call is recorded before the failure check, so a failing box shows its arguments and then
  // the error line. Only a box that succeeds adds its prompt, empty for a non-string, and takes
  // the next scripted answer.
  Recorder& recorder = Recorder::instance();
  recorder.record("rtMsgBox(" + describe(*prompt) + ", " + std::to_string(style) + ", " + describe(*title) +
                  ", " + describe(*helpFile) + ", " + describe(*context) + ")");
  recorder.raiseIfFailing("rtMsgBox");
  recorder.shown(prompt->vt == VT_BSTR ? prompt->bstrVal : L"");
  return recorder.nextAnswer();
}

void __stdcall rtNew(const formsrt::FormClass* formClass, formsrt::Form** reference) {
  // A reference already held is noted in the trace and overwritten. The new form takes the
  // recorder's current Show result and is registered under the class's interface.
  Recorder& recorder = Recorder::instance();
  recorder.record("rtNew(" + quoted(formClass->name) + (*reference ? ", not empty)" : ")"));
  recorder.raiseIfFailing("rtNew");
  FakeForm* form = recorder.makeForm(formClass->name);
  form->failShowWith(recorder.showResult());
  recorder.registerInterface(formClass->interfaceId, form);
  *reference = form;
}

void __stdcall rtHresultCheckObj(HRESULT result, IUnknown* object, const IID* interfaceId,
                                 std::uint32_t methodOffset) {
  // Whatever the result, this records the call, ends the recorder and raises a run-time error; the
  // method offset is shown in decimal.
  VARIANT form;
  form.vt = VT_DISPATCH;
  form.pdispVal = static_cast<formsrt::Form*>(object);
  Recorder& recorder = Recorder::instance();
  recorder.record("rtHresultCheckObj(" + hex(result) + ", " + describe(form) + ", " + describe(interfaceId) + ", " +
                  std::to_string(methodOffset) + ")");
  recorder.end();
  throw recording::RunTimeError{"rtHresultCheckObj"};
}

std::int16_t __stdcall rtVarTstEq(VARIANT* left, VARIANT* right) {
  Recorder& recorder = Recorder::instance();
  recorder.record("rtVarTstEq(" + describe(*left) + ", " + describe(*right) + ")");
  recorder.raiseIfFailing("rtVarTstEq");
  // Only integers of type VT_I4, with or without the constant flag, compare; any other pair is
  // unequal.
  const bool equal = (left->vt & ~formsrt::kConstantVariant) == VT_I4 && (right->vt & ~formsrt::kConstantVariant) == VT_I4 && left->lVal == right->lVal;
  return equal ? VARIANT_TRUE : VARIANT_FALSE;
}

BSTR __stdcall rtStrCat(BSTR right, BSTR left) {
  Recorder& recorder = Recorder::instance();
  recorder.record("rtStrCat(" + quoted(right) + ", " + quoted(left) + ")");
  recorder.raiseIfFailing("rtStrCat");
  // The result is left followed by right: right "\r\n" with left "a" gives "a\r\n".
  const std::wstring joined = std::wstring(left) + right;
  return copyString(joined.data(), joined.size());
}

VARIANT* __stdcall rtVarDup(VARIANT* destination, const VARIANT* source) {
  Recorder& recorder = Recorder::instance();
  recorder.record("rtVarDup(" + describe(*source) + ")");
  recorder.raiseIfFailing("rtVarDup");
  destination->vt = VT_BSTR;
  destination->bstrVal = copyString(source->bstrVal, SysStringLen(source->bstrVal));
  return destination;
}

VARIANT* __stdcall rtVarMove(VARIANT* destination, VARIANT* source) {
  Recorder::instance().record("rtVarMove(" + describe(*source) + ")");
  // The destination's old string is released, the source's bits are copied, and the source is
  // emptied so the value has one owner.
  clear(destination);
  *destination = *source;
  source->vt = VT_EMPTY;
  return destination;
}

BSTR __stdcall rtStrMove(BSTR* local, BSTR newString) {
  Recorder::instance().record("rtStrMove(" + quoted(newString) + ")");
  freeString(*local);
  *local = newString;
  return newString;
}

void __stdcall rtFreeVar(VARIANT* variant) {
  if (!Recorder::instance().record("rtFreeVar(" + describe(*variant) + ")")) return;
  clear(variant);
}

void __cdecl rtFreeVarList(std::int32_t count, ...) {
  std::vector<VARIANT*> list;
  va_list variants;
  va_start(variants, count);
  // All pointers are read first so the whole list becomes one trace line; clearing follows only if
  // recording succeeds.
  for (std::int32_t i = 0; i < count; ++i) list.push_back(va_arg(variants, VARIANT*));
  va_end(variants);
  std::string call = "rtFreeVarList(" + std::to_string(count);
  for (const VARIANT* variant : list) call += ", " + describe(*variant);
  if (!Recorder::instance().record(call + ")")) return;
  for (VARIANT* variant : list) clear(variant);
}

void __stdcall rtFreeStr(BSTR* local) {
  if (!Recorder::instance().record("rtFreeStr(" + quoted(*local) + ")")) return;
  freeString(*local);
  *local = nullptr;
}

}  // extern "C"
