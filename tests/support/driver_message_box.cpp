// Reading and answering the system's message boxes.
#include <algorithm>
#include <stdexcept>

#include "driver.h"
#include "driver_gdi.h"

namespace driver {

namespace {

struct Children {
  std::vector<HWND> found;
};

bool IsVisibleChild(HWND child, const wchar_t* className) {
  return IsWindowVisible(child) && lstrcmpiW(ClassName(child).c_str(), className) == 0;
}

BOOL CALLBACK CollectButton(HWND child, LPARAM context) {
  if (IsVisibleChild(child, L"Button")) reinterpret_cast<Children*>(context)->found.push_back(child);
  return TRUE;
}

// Found by its style rather than its id, which Wine and Windows number differently.
BOOL CALLBACK CollectIconStatic(HWND child, LPARAM context) {
  if (IsVisibleChild(child, L"Static") && (Style(child) & SS_TYPEMASK) == SS_ICON) {
    reinterpret_cast<Children*>(context)->found.push_back(child);
  }
  return TRUE;
}

struct IconCandidate {
  BoxIcon kind;
  const wchar_t* systemIcon;
};
const IconCandidate kIconCandidates[] = {
    {BoxIcon::Exclamation, IDI_EXCLAMATION},
    {BoxIcon::Information, IDI_ASTERISK},
    {BoxIcon::Question, IDI_QUESTION},
    {BoxIcon::Error, IDI_HAND},
};

// The right icon drawn over the box's background gives the control's pixels exactly; the
// others match at most 82 % under Wine. The icons are alpha-blended, so they are drawn on
// the background (sampled just left of the control), not over the icon already shown.
BoxIcon MatchIconPixels(HWND iconControl) {
  const RECT area = ClientRectOnScreen(iconControl);
  const Pixels shown = CaptureScreen(area);
  const uint32_t background = CaptureScreen(RECT{area.left - 1, area.top, area.left, area.top + 1}).At(0, 0);
  const Pixels plain{shown.width, shown.height, std::vector<uint32_t>(shown.rgb.size(), background)};
  for (const IconCandidate& candidate : kIconCandidates) {
    gdi::Canvas canvas(shown.width, shown.height);
    canvas.Write(plain);
    DrawIconEx(canvas.dc(), 0, 0, LoadIconW(nullptr, candidate.systemIcon), shown.width, shown.height, 0, nullptr,
               DI_NORMAL);
    if (canvas.Read() == shown) return candidate.kind;
  }
  return BoxIcon::Unknown;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return out << "no icon";
    case BoxIcon::Exclamation: return out << "exclamation";
    case BoxIcon::Information: return out << "information";
    case BoxIcon::Question: return out << "question";
    case BoxIcon::Error: return out << "error";
    case BoxIcon::Unknown: break;
  }
  return out << "unknown icon";
}

std::ostream& operator<<(std::ostream& out, const BoxButton& button) {
  return out << "{" << button.id << ", \"" << Narrow(button.text) << "\"}";
}

BoxIcon IdentifyBoxIcon(HWND box) {
  Children statics;
  EnumChildWindows(box, CollectIconStatic, reinterpret_cast<LPARAM>(&statics));
  if (statics.found.empty()) return BoxIcon::None;
  HWND control = statics.found.front();
  // A box without an icon keeps an empty icon control over its text: ask, not look.
  DWORD_PTR icon = 0;
  SendMessageTimeoutW(control, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 1000, &icon);
  if (!icon) return BoxIcon::None;
  BoxIcon kind = BoxIcon::Unknown;
  WaitUntil(
      [&] {
        kind = MatchIconPixels(control);
        return kind != BoxIcon::Unknown;
      },
      2s);
  return kind;
}

MessageBoxView ReadMessageBox(HWND box) {
  MessageBoxView view;
  view.title = Text(box);
  view.text = MessageBoxText(box);

  Children buttons;
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  std::sort(buttons.found.begin(), buttons.found.end(),
            [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  for (HWND button : buttons.found) {
    view.buttons.push_back({GetDlgCtrlID(button), Text(button)});
    if ((Style(button) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) view.defaultButton = GetDlgCtrlID(button);
  }
  view.icon = IdentifyBoxIcon(box);
  return view;
}

std::wstring MessageBoxText(HWND box) {
  HWND text = GetDlgItem(box, kMessageBoxTextId);
  return text ? Text(text) : std::wstring();
}

void PressButton(HWND box, int id) {
  HWND button = GetDlgItem(box, id);
  if (!button || !IsWindowVisible(button)) {
    throw std::runtime_error("the box \"" + Narrow(Text(box)) + "\" has no button " + std::to_string(id));
  }
  const RECT rect = WindowRect(button);
  Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  // A closing box stays listed for a moment: wait it out, so the next wait finds the next box.
  if (!WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kWindowWait)) {
    throw std::runtime_error("the box \"" + Narrow(Text(box)) + "\" stayed after its button was pressed");
  }
}

}  // namespace driver
