// A stand-in for the forms run time that records every call a procedure makes, answers
// message boxes from a script and can make any operation fail, so a procedure's calls can
// be compared with the expected trace in one step.
#pragma once

#include <formsrt/forms.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace recording {

// The real run time ends the process inside the operation: rtEnd at once, a run-time error
// once its report is answered. The stand-in ends the recorder there and throws one of these
// only to get back to the test.
struct RunTimeError {
  std::string operation;
};
struct ProgramEnded {};

class FakeForm;

class Recorder {
 public:
  static Recorder& instance();

  // Starts a fresh trace: no calls, no scripted answers or failures, no forms.
  void reset();

  const std::vector<std::string>& trace() const { return trace_; }
  // Records a call. Once ended, a destructor that runs on the way back to the test is none of
  // the product's doing: its call is ignored (false), and it must release nothing. Any other
  // call after the end is recorded as "after the end: ...", so the trace shows it.
  bool record(std::string call);

  // The answers of the next message boxes, in order; IDOK once the script runs out.
  void answerBoxes(std::vector<std::int32_t> answers) { answers_.assign(answers.begin(), answers.end()); }
  std::int32_t nextAnswer();

  // The prompts of the boxes shown, as the run time received them.
  const std::vector<std::wstring>& prompts() const { return prompts_; }
  void shown(const wchar_t* prompt) { prompts_.emplace_back(prompt); }

  // The next call of `operation` raises a run-time error instead of doing its work: the
  // recorder ends there, as the product's process does.
  void failNext(const std::string& operation) { failing_.insert(operation); }
  void raiseIfFailing(const std::string& operation);

  // Forms that rtNew makes from now on fail Show with `result`.
  void failShowsWith(HRESULT result) { showResult_ = result; }
  HRESULT showResult() const { return showResult_; }

  // Strings the stand-in made and nobody has released yet.
  void allocated(BSTR text) { liveStrings_.insert(text); }
  void released(BSTR text) { liveStrings_.erase(text); }
  std::size_t liveStrings() const { return liveStrings_.size(); }

  // A form instance named `name`, owned by the recorder; rtNew registers it under the
  // class's interface, so an interface identity reads as the form's name.
  FakeForm* makeForm(const std::wstring& name);
  FakeForm* formByInterface(const IID* interfaceId) const;
  void registerInterface(const IID* interfaceId, FakeForm* form) { byInterface_[interfaceId] = form; }

  // Ended by rtEnd or a run-time error: nothing after it happens in the product.
  void end() { ended_ = true; }

 private:
  std::vector<std::string> trace_;
  std::deque<std::int32_t> answers_;
  std::vector<std::wstring> prompts_;
  std::set<std::string> failing_;
  std::set<BSTR> liveStrings_;
  std::vector<std::unique_ptr<FakeForm>> forms_;
  std::map<const IID*, FakeForm*> byInterface_;
  HRESULT showResult_ = S_OK;
  bool ended_ = false;
};

class FakeForm : public formsrt::Form {
 public:
  explicit FakeForm(std::wstring name) : name_(std::move(name)) {}
  virtual ~FakeForm() = default;

  const std::wstring& name() const { return name_; }
  void failShowWith(HRESULT result) { showResult_ = result; }

  HRESULT __stdcall QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG __stdcall AddRef() override;
  ULONG __stdcall Release() override;
  HRESULT __stdcall GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT __stdcall Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT __stdcall Show(VARIANT* modal, VARIANT* owner) override;

 private:
  std::wstring name_;
  HRESULT showResult_ = S_OK;
};

// How a variant reads in a trace: "Text" for a string, "missing", "I4 7", "const I4 7",
// "empty", or the name of the form a VT_DISPATCH holds.
std::string describe(const VARIANT& value);
std::string quoted(const wchar_t* text);

// Calls the procedure bound to `control`'s `event` on `form` (null control: the form).
// Returns false when no procedure is bound.
bool raise(const formsrt::FormClass& formClass, const wchar_t* control, formsrt::Event event,
           formsrt::Form* form);

}  // namespace recording
