// The form classes of Window and the references to their default instances.
#pragma once

#include <formsrt/forms.h>

extern const formsrt::FormClass Form1Class;
extern const formsrt::FormClass Form2Class;
extern const formsrt::FormClass Form3Class;

// Empty until the first click that shows the form; then the instance lives until the end.
extern formsrt::Form* Form2DefaultInstance;
extern formsrt::Form* Form3DefaultInstance;
