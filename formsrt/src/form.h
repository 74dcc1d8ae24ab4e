// A form instance: the COM object programs hold, its window, and its controls.
#pragma once

#include "control.h"
#include "errors.h"
#include "handles.h"
#include "program.h"
#include "validation.h"

#include <formsrt/api.h>
#include <formsrt/forms.h>

#include <windows.h>

#include <optional>
#include <vector>

namespace formsrt {

extern const wchar_t kFormClass[];

class FormInstance final : public Form {
 public:
  explicit FormInstance(const FormClass& formClass);
  FormInstance(const FormInstance&) = delete;
  FormInstance& operator=(const FormInstance&) = delete;

  // IUnknown: the run time owns the instance, so the count never frees it.
  HRESULT __stdcall QueryInterface(REFIID interfaceId, void** object) override;
  ULONG __stdcall AddRef() override;
  ULONG __stdcall Release() override;
  // IDispatch: no type information; programs call Show through the method table.
  HRESULT __stdcall GetTypeInfoCount(UINT* count) override;
  HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT __stdcall Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
  // Form
  HRESULT __stdcall Show(VARIANT* modal, VARIANT* owner) override;

  const FormClass& formClass() const { return class_; }
  HWND window() const { return window_.get(); }
  bool loaded() const { return loaded_; }
  EventProcedure procedure(Event event) const { return procedures_[static_cast<std::size_t>(event)]; }

  // Builds the window (hidden) and the controls, starts the timers, raises Load.
  std::optional<Failure> load(HWND owner);
  // Shows the loaded form as its WindowState says; it takes the activation and its focus.
  void show();
  // Destroys the window and with it the controls and timers.
  void unload();

  // Focus: remembered while the form is inactive or disabled, given back when it is active.
  void rememberFocus();
  // Tab, Enter and access keys of a key message meant for this form; true when handled.
  bool translateKey(const MSG& message);

  // For the containers: the form's controls, and the Image that the mouse holds pressed.
  std::vector<Control>& controls() { return controls_; }
  const std::vector<Control>& controls() const { return controls_; }
  Control* controlOfWindow(HWND window);
  Control*& pressedImage() { return pressedImage_; }

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  std::optional<LRESULT> handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void onPaint();
  void onTimer(UINT_PTR id);
  void onHidden();
  void onDestroyed();

  std::optional<Failure> createWindow(HWND owner);
  std::optional<Failure> createControls();
  void describeControls(const ResolvedForm& resolved);
  void bindEvents(const ResolvedForm& resolved);
  HWND containerWindow(const Control& control) const;
  HRESULT showModal();
  void endModal();
  void setOwner(HWND owner);

  // keyboard.cpp
  void buildTabOrder();
  HWND firstTabStop() const;
  void restoreFocus();
  void moveFocus(bool backwards);
  Control* focusedControl();
  bool pressAccessKey(wchar_t key);

  const FormClass& class_;
  ULONG references_ = 1;  // the run time's own
  UniqueWindow window_;
  UniqueIcon icon_;
  bool loaded_ = false;
  std::vector<Control> controls_;
  std::array<EventProcedure, kEventCount> procedures_{};
  std::vector<Control*> tabOrder_;
  HWND focus_ = nullptr;  // a control's window; not owned
  Control* pressedImage_ = nullptr;
  bool modalRunning_ = false;
  DisabledForms disabledForms_;  // by our modal show
};

}  // namespace formsrt
