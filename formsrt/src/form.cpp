#include "form.h"

#include "colors.h"
#include "container.h"
#include "events.h"
#include "program.h"
#include "variants.h"

#include <algorithm>

namespace formsrt {

const wchar_t kFormClass[] = L"FormsRt.Form";

namespace {

// {5B0C8E31-7A4D-4F6A-B1C2-9E3D7F605A11}: answered by the run time's own form instances alone.
constexpr IID kFormInstanceId = {0x5b0c8e31, 0x7a4d, 0x4f6a, {0xb1, 0xc2, 0x9e, 0x3d, 0x7f, 0x60, 0x5a, 0x11}};

int showCommandOf(WindowState state) {
  switch (state) {
    case WindowState::Minimized: return SW_SHOWMINIMIZED;
    case WindowState::Maximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

}  // namespace

FormInstance::FormInstance(const FormClass& formClass) : class_(formClass) {}

// --- COM -------------------------------------------------------------------------------------

HRESULT FormInstance::QueryInterface(REFIID interfaceId, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IDispatch) ||
      IsEqualIID(interfaceId, *class_.interfaceId) || IsEqualIID(interfaceId, kFormInstanceId)) {
    *object = static_cast<Form*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG FormInstance::AddRef() { return ++references_; }

ULONG FormInstance::Release() { return references_ > 0 ? --references_ : 0; }

HRESULT FormInstance::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT FormInstance::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT FormInstance::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT FormInstance::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

HRESULT FormInstance::Show(VARIANT* modal, VARIANT* owner) {
  const auto arguments = showArgumentsOf(modal, owner);
  if (!arguments) return resultOfError(kInvalidCall);
  FormInstance* ownerForm = nullptr;
  if (arguments->owner) {
    void* found = nullptr;
    if (FAILED(arguments->owner->QueryInterface(kFormInstanceId, &found))) return resultOfError(kInvalidCall);
    ownerForm = static_cast<FormInstance*>(static_cast<Form*>(found));
    ownerForm->Release();  // the program holds the owner for the length of this call
    if (ownerForm == this) return resultOfError(kInvalidCall);
  }
  if (arguments->modal && loaded_ && IsWindowVisible(window_.get())) return resultOfError(kFormAlreadyDisplayed);

  const HWND ownerWindow =
      ownerForm && ownerForm->loaded() ? ownerForm->window() : Program::instance().applicationWindow();
  if (!loaded_) {
    if (auto problem = load(ownerWindow)) return problem->result;
  } else {
    setOwner(ownerWindow);
  }
  if (!arguments->modal) {
    show();
    return S_OK;
  }
  return showModal();
}

// --- Loading and unloading ---------------------------------------------------------------------

std::optional<Failure> FormInstance::load(HWND owner) {
  FormResolution resolution = resolveForm(class_);
  if (resolution.failure) return resolution.failure;
  describeControls(resolution.form);
  bindEvents(resolution.form);
  if (auto problem = createWindow(owner)) return problem;
  if (resolution.form.icon) {
    icon_ = createIcon(*resolution.form.icon);
    if (!icon_) {
      unload();
      return failure(kInvalidPicture, L"Form '" + std::wstring(class_.name) + L"': the Icon cannot be made");
    }
  }
  if (auto problem = createControls()) {
    unload();
    return problem;
  }
  buildTabOrder();
  loaded_ = true;
  raiseEvent(*this, nullptr, Event::Load);
  return std::nullopt;
}

void FormInstance::describeControls(const ResolvedForm& resolved) {
  const Scale& scale = Program::instance().scale();
  controls_.clear();
  controls_.reserve(class_.controls.count);  // containers hold pointers into it: it never grows after this
  for (std::uint32_t row = 0; row < class_.controls.count; ++row) {
    const ControlDescription& description = class_.controls.rows[row];
    Control& control = controls_.emplace_back();
    control.form = this;
    control.description = &description;
    control.kind = &kindOf(description.type);
    control.row = row;
    control.containerRow = resolved.controls[row].containerRow;
    control.bounds = scale.toPixels(description.left, description.top, description.width, description.height);
    control.picture = resolved.controls[row].picture;
  }
}

void FormInstance::bindEvents(const ResolvedForm& resolved) {
  procedures_ = {};
  for (const ResolvedForm::BindingRow& binding : resolved.bindings) {
    auto& procedures = binding.controlRow == Control::kFormRow ? procedures_ : controls_[binding.controlRow].procedures;
    procedures[static_cast<std::size_t>(binding.event)] = binding.procedure;
  }
}

std::optional<Failure> FormInstance::createWindow(HWND owner) {
  const FormSettings& settings = *class_.settings;
  // No border: the window is its client area. Without a title bar the minimize and
  // maximize buttons show nowhere.
  const DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  // An owned window has no taskbar button unless it asks for one.
  const DWORD extendedStyle = settings.showInTaskbar ? WS_EX_APPWINDOW : 0;
  const Scale& scale = Program::instance().scale();
  const int width = scale.toPixelsX(settings.clientWidth);
  const int height = scale.toPixelsY(settings.clientHeight);
  // The system's default position; for a popup window the system takes 0, 0.
  const HWND window = CreateWindowExW(extendedStyle, kFormClass, settings.caption ? settings.caption : L"", style,
                                      CW_USEDEFAULT, CW_USEDEFAULT, width, height, owner, nullptr, runtimeModule(), this);
  if (!window) {
    const DWORD error = GetLastError();
    return Failure{error ? HRESULT_FROM_WIN32(error) : E_FAIL,
                   L"Form '" + std::wstring(class_.name) + L"': its window cannot be created"};
  }
  return std::nullopt;
}

std::optional<Failure> FormInstance::createControls() {
  for (Control& control : controls_) {
    const ControlKind& kind = *control.kind;
    if (kind.presence == Presence::ChildWindow) {
      const RECT& bounds = control.bounds;
      const wchar_t* caption = control.description->caption;
      control.window = CreateWindowExW(0, kind.windowClass, caption ? caption : L"",
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style, bounds.left, bounds.top,
                                       bounds.right - bounds.left, bounds.bottom - bounds.top,
                                       containerWindow(control), reinterpret_cast<HMENU>(control.id()),
                                       runtimeModule(), &control);
      if (!control.window) {
        const DWORD error = GetLastError();
        return Failure{error ? HRESULT_FROM_WIN32(error) : E_FAIL, L"Form '" + std::wstring(class_.name) +
                                                                       L"', control '" + control.description->name +
                                                                       L"': its window cannot be created"};
      }
      // The description lists the controls from the top down: each goes beneath those before it.
      SetWindowPos(control.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (kind.start) kind.start(control);
  }
  return std::nullopt;
}

void FormInstance::show() {
  if (IsWindowVisible(window_.get())) {
    SetActiveWindow(window_.get());
    return;
  }
  // Showing activates the form; its WM_ACTIVATE gives the focus to its first control.
  ShowWindow(window_.get(), showCommandOf(class_.settings->windowState));
  // Painted before anything else runs: no moment on screen without its picture.
  UpdateWindow(window_.get());
  // The icon goes to the window once the form is on screen: the desktop's copy of it takes
  // milliseconds, and a borderless form shows it only in the task switcher.
  if (icon_ && !SendMessageW(window_.get(), WM_GETICON, ICON_BIG, 0)) {
    SendMessageW(window_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
    SendMessageW(window_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
  }
}

void FormInstance::setOwner(HWND owner) {
  // For a top-level window this slot is the owner.
  if (GetWindow(window_.get(), GW_OWNER) != owner) {
    SetWindowLongPtrW(window_.get(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }
}

HRESULT FormInstance::showModal() {
  Program& program = Program::instance();
  disabledForms_ = program.disableFormsExcept(this);
  modalRunning_ = true;
  show();
  program.runModal(modalRunning_, window_.get());
  endModal();
  return S_OK;
}

void FormInstance::endModal() {
  if (!modalRunning_) return;
  modalRunning_ = false;
  disabledForms_.enableAgain();
}

void FormInstance::onHidden() {
  // Hidden by any means, another program's ShowWindow too: a modal Show returns, as it does
  // when the form is unloaded. The hiding came as a sent message inside GetMessage, which
  // goes on waiting: a posted message wakes the modal loop to see its flag down.
  if (!modalRunning_) return;
  endModal();
  PostMessageW(window_.get(), WM_NULL, 0, 0);
}

void FormInstance::unload() {
  if (!window_) return;
  // The forms beneath first, as the dialog manager does, so that one of them takes the
  // activation when this one goes.
  endModal();
  window_.reset();
}

void FormInstance::onDestroyed() {
  // We destroyed the window, or the system did with its owner's.
  window_.release();
  endModal();
  icon_.reset();  // after the window that showed it
  pressedImage_ = nullptr;
  focus_ = nullptr;
  tabOrder_.clear();
  for (Control& control : controls_) control.window = nullptr;
  if (std::exchange(loaded_, false)) Program::instance().formUnloaded();
}

// --- Controls ---------------------------------------------------------------------------------

Control* FormInstance::controlOfWindow(HWND window) {
  if (!window) return nullptr;
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const Control& control) { return control.window == window; });
  return found == controls_.end() ? nullptr : &*found;
}

HWND FormInstance::containerWindow(const Control& control) const {
  return control.containerRow == Control::kFormRow ? window_.get() : controls_[control.containerRow].window;
}

// --- The window -------------------------------------------------------------------------------

LRESULT CALLBACK FormInstance::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FormInstance* form = attachedObject<FormInstance>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (const auto result = form->handleMessage(window, message, wParam, lParam)) return *result;
  return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> FormInstance::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      window_.reset(window);  // from now on the form owns its window
      return std::nullopt;
    case WM_PAINT:
      onPaint();
      return 0;
    case WM_ACTIVATE:
      // Then DefWindowProc gives the focus to the form, and WM_SETFOCUS passes it on.
      if (LOWORD(wParam) == WA_INACTIVE) rememberFocus();
      return std::nullopt;
    case WM_SETFOCUS:
      restoreFocus();
      return 0;
    case WM_CLOSE:
      // A form disabled beneath a modal form or a message box ignores close requests.
      if (IsWindowEnabled(window)) unload();
      return 0;
    case WM_TIMER:
      onTimer(wParam);
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) onHidden();
      return std::nullopt;
    case WM_NCDESTROY:
      onDestroyed();
      return std::nullopt;
    default:
      return handleContainerMessage(*this, Control::kFormRow, window, message, wParam, lParam);
  }
}

void FormInstance::onPaint() {
  const PaintContext paint(window_.get());
  RECT client;
  GetClientRect(window_.get(), &client);
  fillRect(paint.dc(), client, colorRef(class_.settings->backColor, kButtonFace));
  paintWindowless(*this, Control::kFormRow, paint.dc());
}

void FormInstance::onTimer(UINT_PTR id) {
  if (id == 0 || id > controls_.size()) return;
  Control& control = controls_[id - 1];
  if (control.description->type == ControlType::Timer) onTimerTick(control);
}

}  // namespace formsrt
