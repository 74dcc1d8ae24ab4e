// The running program: its project record, its form instances, the hidden application window
// that owns its start-up form, and the state every part of the run time consults.
#pragma once

#include "errors.h"
#include "handles.h"
#include "twips.h"

#include <formsrt/forms.h>

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

namespace formsrt {

class FormInstance;

// Forms kept out of reach, disabled, while a modal form or a box stands; enabled again when
// this goes or is reset, unless the program is ending.
class DisabledForms {
 public:
  DisabledForms() = default;
  explicit DisabledForms(std::vector<FormInstance*> forms) : forms_(std::move(forms)) {}
  DisabledForms(DisabledForms&& other) noexcept : forms_(std::exchange(other.forms_, {})) {}
  DisabledForms& operator=(DisabledForms&& other) noexcept;
  ~DisabledForms() { enableAgain(); }

  void enableAgain();

 private:
  std::vector<FormInstance*> forms_;  // owned by the program
};

class Program {
 public:
  static Program& instance();

  // Validates the record, loads and shows the start-up form; a failure is a run-time error.
  void start(const ProjectRecord* project);
  // The message loop, until the program ends.
  [[noreturn]] void run();
  // Ends at once: no event is raised any more, every form goes, the process exits.
  [[noreturn]] void end(UINT exitCode);
  // From now on no event reaches a procedure.
  void beginEnd() { ending_ = true; }
  bool ending() const { return ending_; }

  // Shown by message boxes given no title, and by the error report.
  const wchar_t* title() const;
  const Scale& scale() const { return scale_; }
  HWND applicationWindow() const { return applicationWindow_.get(); }
  // The font of every caption and label: no control sets one of its own.
  HFONT controlFont() const { return controlFont_.get(); }

  // A new, unloaded instance, owned here until the program ends.
  FormInstance& newInstance(const FormClass& formClass);
  // The project's form class whose interface is interfaceId.
  const FormClass* findClass(const IID& interfaceId) const;
  // The loaded form whose window is window or holds it.
  FormInstance* formOfWindow(HWND window) const;
  // The form that owns message boxes: the foremost shown, enabled one; null when none is shown.
  FormInstance* foremostActiveForm() const;
  // Disables every loaded, enabled form but except (if any), for a modal form or a box that
  // no form owns.
  DisabledForms disableFormsExcept(const FormInstance* except) const;
  // A form's window has gone: the program ends with its last form.
  void formUnloaded();

  // One message of a message loop: the forms' keys first, then the window's procedure.
  void processMessage(MSG& message);
  // A modal form's loop: until running turns false or the window goes.
  void runModal(const bool& running, HWND window);

  void boxOpened() { ++openBoxes_; }
  void boxClosed() { --openBoxes_; }
  bool boxOpen() const { return openBoxes_ > 0; }

 private:
  Program() = default;
  void registerWindowClasses() const;

  const ProjectRecord* record_ = nullptr;
  Scale scale_;
  UniqueWindow applicationWindow_;
  UniqueFont controlFont_;
  std::vector<std::unique_ptr<FormInstance>> instances_;
  int openBoxes_ = 0;
  bool ending_ = false;
};

HINSTANCE runtimeModule();

}  // namespace formsrt
