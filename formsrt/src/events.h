// The one way an event reaches a program's procedure.
#pragma once

#include <formsrt/forms.h>

namespace formsrt {

class FormInstance;
struct Control;

// Calls the procedure bound to the event of the control (null: of the form itself), if any,
// unless the program is ending.
void raiseEvent(FormInstance& form, const Control* control, Event event);

}  // namespace formsrt
