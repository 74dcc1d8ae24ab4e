// The one form class of Gondrel.
#pragma once

#include <formsrt/forms.h>

extern const formsrt::FormClass Form1Class;
