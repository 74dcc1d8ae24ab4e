#include "events.h"

#include "control.h"
#include "form.h"
#include "program.h"

namespace formsrt {

namespace {

// Holds the form for the length of a procedure, as a caller of a COM object does.
class HeldForm {
 public:
  explicit HeldForm(FormInstance& form) : form_(form) { form_.AddRef(); }
  HeldForm(const HeldForm&) = delete;
  HeldForm& operator=(const HeldForm&) = delete;
  ~HeldForm() { form_.Release(); }

 private:
  FormInstance& form_;
};

}  // namespace

void raiseEvent(FormInstance& form, const Control* control, Event event) {
  if (Program::instance().ending()) return;
  const EventProcedure procedure = control ? control->procedure(event) : form.procedure(event);
  if (!procedure) return;
  const HeldForm held(form);
  procedure(&form);
}

}  // namespace formsrt
