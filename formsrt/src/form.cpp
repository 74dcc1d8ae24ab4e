#include "form.h"

#include "colors.h"
#include "container.h"
#include "events.h"
#include "program.h"
#include "validation.h"
#include "variants.h"

#include <algorithm>

namespace formsrt {

const wchar_t kFormClass[] = L"FormsRt.Form";

namespace {

// {5B0C8E31-7A4D-4F6A-B1C2-9E3D7F605A11}: answered by the run time's own form instances alone.
constexpr IID kFormInstanceId = {0x5b0c8e31, 0x7a4d, 0x4f6a, {0xb1, 0xc2, 0x9e, 0x3d, 0x7f, 0x60, 0x5a, 0x11}};

// The forms of these programs have no border and stand where the system puts them.
constexpr std::int8_t kNoBorder = 0;
constexpr std::int8_t kSystemDefaultPosition = 3;

int showCommandOf(WindowState state) {
  switch (state) {
    case WindowState::Minimized: return SW_SHOWMINIMIZED;
    case WindowState::Maximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

// Show's first argument: 1 modal, 0 or missing modeless; nothing for anything else.
std::optional<bool> modalArgument(const VARIANT* modal) {
  if (isMissing(modal) || modal->vt == VT_EMPTY) return false;
  long value;
  if (modal->vt == VT_I4) {
    value = modal->lVal;
  } else if (modal->vt == VT_I2) {
    value = modal->iVal;
  } else {
    return std::nullopt;
  }
  if (value != 0 && value != 1) return std::nullopt;
  return value == 1;
}

}  // namespace

bool isSupportedBorderStyle(std::int8_t borderStyle) { return borderStyle == kNoBorder; }

bool isSupportedStartUpPosition(std::int8_t startUpPosition) { return startUpPosition == kSystemDefaultPosition; }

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
  const auto isModal = modalArgument(modal);
  if (!isModal) return resultOfError(kInvalidCall);
  FormInstance* ownerForm = nullptr;
  if (!isMissing(owner)) {
    if (owner->vt != VT_DISPATCH || !owner->pdispVal) return resultOfError(kInvalidCall);
    void* found = nullptr;
    if (FAILED(owner->pdispVal->QueryInterface(kFormInstanceId, &found))) return resultOfError(kInvalidCall);
    ownerForm = static_cast<FormInstance*>(static_cast<Form*>(found));
    ownerForm->Release();  // the program holds the owner for the length of this call
    if (ownerForm == this) return resultOfError(kInvalidCall);
  }
  if (*isModal && loaded_ && IsWindowVisible(window_.get())) return resultOfError(kFormAlreadyDisplayed);

  const HWND ownerWindow =
      ownerForm && ownerForm->loaded() ? ownerForm->window() : Program::instance().applicationWindow();
  if (!loaded_) {
    if (auto problem = load(ownerWindow)) return problem->result;
  } else {
    setOwner(ownerWindow);
  }
  if (!*isModal) {
    show();
    return S_OK;
  }
  return showModal();
}

// --- Loading and unloading ---------------------------------------------------------------------

std::optional<Failure> FormInstance::load(HWND owner) {
  if (auto problem = validateForm(class_)) return problem;
  describeControls();
  bindEvents();
  if (auto problem = createWindow(owner)) return problem;
  if (const Picture* icon = class_.settings->icon) {
    icon_ = createIcon(*parseIcon(*icon));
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

void FormInstance::describeControls() {
  const Scale& scale = Program::instance().scale();
  controls_.clear();
  controls_.reserve(class_.controls.count);  // containers hold pointers into it: it never grows after this
  for (std::uint32_t row = 0; row < class_.controls.count; ++row) {
    const ControlDescription& description = class_.controls.rows[row];
    int containerRow = Control::kFormRow;
    for (std::uint32_t earlier = 0; earlier < row; ++earlier) {
      if (sameName(class_.controls.rows[earlier].name, description.container)) containerRow = static_cast<int>(earlier);
    }
    Control& control = controls_.emplace_back();
    control.form = this;
    control.description = &description;
    control.kind = &kindOf(description.type);
    control.row = row;
    control.containerRow = containerRow;
    control.bounds = scale.toPixels(description.left, description.top, description.width, description.height);
    if (description.picture) control.picture = *parseBitmap(*description.picture);
  }
}

void FormInstance::bindEvents() {
  procedures_ = {};
  for (const EventBinding& binding : class_.events) {
    const auto index = static_cast<std::size_t>(binding.event);
    if (!binding.control) {
      procedures_[index] = binding.procedure;
      continue;
    }
    for (Control& control : controls_) {
      if (sameName(control.description->name, binding.control)) control.procedures[index] = binding.procedure;
    }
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
  if (!Program::instance().ending()) {
    for (FormInstance* form : disabledForms_) {
      if (form->loaded()) EnableWindow(form->window(), TRUE);
    }
  }
  disabledForms_.clear();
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

void FormInstance::paintWindowless(int containerRow, HDC dc) const {
  // Bottom row first, so that the rows listed earlier lie on top.
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    if (control->containerRow != containerRow || !control->kind->paint) continue;
    const SavedContext saved(dc);
    const RECT& bounds = control->bounds;
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    control->kind->paint(*control, dc);
  }
}

Control* FormInstance::imageAt(int containerRow, POINT point) {
  // The topmost windowless control under the point that raises Click.
  for (Control& control : controls_) {
    if (control.containerRow == containerRow && control.kind->presence == Presence::Windowless &&
        (control.kind->events & eventBit(Event::Click)) && PtInRect(&control.bounds, point)) {
      return &control;
    }
  }
  return nullptr;
}

void FormInstance::imageButtonDown(int containerRow, HWND container, POINT point) {
  pressedImage_ = imageAt(containerRow, point);
  if (pressedImage_) SetCapture(container);  // to hear of the release wherever it happens
}

void FormInstance::imageButtonUp(int containerRow, POINT point) {
  Control* pressed = std::exchange(pressedImage_, nullptr);
  if (!pressed) return;
  ReleaseCapture();
  // A click: pressed and released on the same Image.
  if (imageAt(containerRow, point) == pressed) raiseEvent(*this, pressed, Event::Click);
}

// --- The window -------------------------------------------------------------------------------

LRESULT CALLBACK FormInstance::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<FormInstance*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->window_.reset(window);
  }
  // Nothing is attached before WM_NCCREATE (WM_GETMINMAXINFO comes first).
  auto* form = reinterpret_cast<FormInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (const auto result = form->handleMessage(window, message, wParam, lParam)) return *result;
  return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> FormInstance::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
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
  paintWindowless(Control::kFormRow, paint.dc());
}

void FormInstance::onTimer(UINT_PTR id) {
  if (id == 0 || id > controls_.size()) return;
  Control& control = controls_[id - 1];
  if (control.description->type == ControlType::Timer) onTimerTick(control);
}

}  // namespace formsrt
