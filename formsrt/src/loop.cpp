// Start, the message loops and the end of a program.
#include "container.h"
#include "control.h"
#include "form.h"
#include "program.h"
#include "validation.h"

#include <formsrt/api.h>


namespace formsrt {

namespace {

constexpr wchar_t kApplicationClass[] = L"FormsRt.Application";

struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
};

// The run time's own classes, registered with its own module.
constexpr WindowClass kWindowClasses[] = {
    {kApplicationClass, DefWindowProcW},  // hidden: it only owns the start-up form
    {kFormClass, FormInstance::windowProc},
    {kPictureBoxClass, containerControlWindowProc},
    {kFrameClass, containerControlWindowProc},
};

// The classic 8-point dialog face, whose widths the form layouts were made for.
UniqueFont createControlFont(const Scale& scale) {
  const int height = -MulDiv(8, scale.dotsPerInchY, 72);
  UniqueFont font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
  if (!font) raiseError(kOutOfMemory);
  return font;
}

bool isKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR; }

}  // namespace

void Program::registerWindowClasses() const {
  for (const WindowClass& row : kWindowClasses) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = row.procedure;
    windowClass.hInstance = runtimeModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = row.name;
    if (!RegisterClassExW(&windowClass)) {
      raiseError(errorNumberOf(HRESULT_FROM_WIN32(GetLastError())),
                 std::wstring(L"Cannot register the window class ") + row.name);
    }
  }
}

void Program::start(const ProjectRecord* project) {
  if (!project) raiseError(kInvalidCall, L"No project record");
  record_ = project;
  if (auto problem = validateProject(*project)) raiseFailure(*problem);
  scale_ = Scale::ofScreen();
  controlFont_ = createControlFont(scale_);
  registerWindowClasses();
  applicationWindow_.reset(CreateWindowExW(0, kApplicationClass, title(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                           runtimeModule(), nullptr));
  if (!applicationWindow_) {
    raiseError(errorNumberOf(HRESULT_FROM_WIN32(GetLastError())), L"Cannot create the application window");
  }
  FormInstance& startUpForm = newInstance(*project->forms.rows[0]);
  if (auto problem = startUpForm.load(applicationWindow())) raiseFailure(*problem);
  startUpForm.show();
}

void Program::processMessage(MSG& message) {
  if (isKeyMessage(message.message)) {
    // Keys reach the focus, which lies in the active form: only an enabled form takes them.
    FormInstance* form = formOfWindow(message.hwnd);
    if (form && IsWindowEnabled(form->window()) && form->translateKey(message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Program::run() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) processMessage(message);
  end(got == 0 ? static_cast<UINT>(message.wParam) : 0);
}

void Program::runModal(const bool& running, HWND window) {
  // The dialog manager's shape: a flag ends the loop; the window may go in any dispatch; a quit
  // message belongs to the outer loop and is posted again for it.
  while (running) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got == -1) return;
    processMessage(message);
    if (!IsWindow(window)) return;
  }
}

void Program::end(UINT exitCode) {
  beginEnd();
  for (const auto& form : instances_) form->unload();
  ExitProcess(exitCode);
}

}  // namespace formsrt

extern "C" FORMSRT_API void __stdcall rtStart(const formsrt::ProjectRecord* project) {
  formsrt::Program& program = formsrt::Program::instance();
  program.start(project);
  program.run();
}

extern "C" FORMSRT_API void __stdcall rtEnd() { formsrt::Program::instance().end(0); }
