// Timer: a timer of the form's window, running from the form's creation until its window goes.
#include "control.h"
#include "events.h"
#include "form.h"
#include "program.h"

namespace formsrt {

void startTimer(Control& control) {
  // Interval 0 leaves the timer stopped.
  if (control.description->interval == 0) return;
  // Destroying the form's window stops the timer.
  SetTimer(control.form->window(), control.id(), control.description->interval, nullptr);
}

void onTimerTick(Control& control) {
  // A tick that falls due while a message box of the program is open is dropped, neither raised
  // over the box nor kept for later; the timer is left alone, so it keeps its rhythm.
  if (Program::instance().boxOpen()) return;
  raiseEvent(*control.form, &control, Event::Timer);
}

}  // namespace formsrt
