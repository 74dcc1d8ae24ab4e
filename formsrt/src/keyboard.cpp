#include "keyboard.h"

#include "form.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace formsrt {

wchar_t accessKeyOf(const wchar_t* caption) {
  for (const wchar_t* at = caption; at && *at; ++at) {
    if (*at != L'&') continue;
    if (at[1] != L'&') return at[1];
    ++at;
  }
  return 0;
}

bool sameKey(wchar_t left, wchar_t right) {
  // CharUpperW converts a single character passed in the pointer's low word.
  const auto upper = [](wchar_t key) {
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key)))));
  };
  return left && right && upper(left) == upper(right);
}

std::vector<Control*> tabOrderOf(std::vector<Control>& controls) {
  std::vector<Control*> order;
  for (Control& control : controls) {
    if (control.kind->takesFocus) order.push_back(&control);
  }
  // By TabIndex, then by place in the description; controls live in one vector, so the
  // addresses follow the description.
  const auto key = [](const Control* control) {
    return std::pair(control->description->tabIndex < 0 ? INT_MAX : control->description->tabIndex, control);
  };
  std::sort(order.begin(), order.end(),
            [&](const Control* left, const Control* right) { return key(left) < key(right); });
  return order;
}

void FormInstance::buildTabOrder() {
  tabOrder_ = tabOrderOf(controls_);
  focus_ = nullptr;
}

HWND FormInstance::firstTabStop() const { return tabOrder_.empty() ? nullptr : tabOrder_.front()->window; }

void FormInstance::rememberFocus() {
  const HWND focus = GetFocus();
  if (focus && window_ && IsChild(window_.get(), focus)) focus_ = focus;
}

void FormInstance::restoreFocus() {
  const bool remembered = focus_ && IsWindow(focus_) && IsChild(window_.get(), focus_);
  if (const HWND target = remembered ? focus_ : firstTabStop()) SetFocus(target);
}

Control* FormInstance::focusedControl() { return controlOfWindow(GetFocus()); }

void FormInstance::moveFocus(bool backwards) {
  if (tabOrder_.empty()) return;
  const std::size_t count = tabOrder_.size();
  const auto current = std::find(tabOrder_.begin(), tabOrder_.end(), focusedControl());
  std::size_t next;
  if (current == tabOrder_.end()) {
    next = backwards ? count - 1 : 0;
  } else {
    const auto at = static_cast<std::size_t>(current - tabOrder_.begin());
    next = backwards ? (at + count - 1) % count : (at + 1) % count;
  }
  focus_ = tabOrder_[next]->window;
  SetFocus(focus_);
}

bool FormInstance::pressAccessKey(wchar_t key) {
  for (Control* control : tabOrder_) {
    if (!control->kind->press || !sameKey(accessKeyOf(control->description->caption), key)) continue;
    focus_ = control->window;
    SetFocus(focus_);
    control->kind->press(*control);
    return true;
  }
  return false;
}

bool FormInstance::translateKey(const MSG& message) {
  const auto held = [](int key) { return GetKeyState(key) < 0; };
  switch (message.message) {
    case WM_KEYDOWN:
      // Tab and Shift+Tab go through the tab order ourselves: IsDialogMessage would walk the
      // z-order of the child windows, which is not the tab order.
      if (message.wParam == VK_TAB && !held(VK_CONTROL) && !held(VK_MENU)) {
        moveFocus(held(VK_SHIFT));
        return true;
      }
      // With no default button on a form, Enter presses the focused button and nothing else.
      if (message.wParam == VK_RETURN) {
        Control* focused = focusedControl();
        if (!focused || !focused->kind->press) return false;
        focused->kind->press(*focused);
        return true;
      }
      return false;
    case WM_SYSCHAR:
      return pressAccessKey(static_cast<wchar_t>(message.wParam));
    case WM_CHAR: {
      // As in the platform's dialogs, a button's access key works without Alt while a button has
      // the focus.
      const Control* focused = focusedControl();
      return focused && focused->kind->press && pressAccessKey(static_cast<wchar_t>(message.wParam));
    }
    default:
      return false;
  }
}

}  // namespace formsrt
