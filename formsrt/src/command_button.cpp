// CommandButton: the system's push button.
#include "control.h"
#include "program.h"
#include "events.h"

namespace formsrt {

void startCommandButton(Control& control) {
  // No font is stored: the run time's 8-point face, rather than the bold system font a button starts with.
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(Program::instance().controlFont()), FALSE);
}

// BN_CLICKED: a mouse click, Space while it has the focus (the button does both itself), or a
// key of the run time's that presses it.
void onButtonNotification(Control& control, WORD code) {
  if (code == BN_CLICKED) raiseEvent(*control.form, &control, Event::Click);
}

void pressButton(Control& control) {
  // As the dialog manager does for a key: the button shows pressed and raises BN_CLICKED, so
  // that a key and a click take one path to Click.
  SendMessageW(control.window, BM_CLICK, 0, 0);
}

}  // namespace formsrt
