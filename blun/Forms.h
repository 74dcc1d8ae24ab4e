// The one form class of Blun.
#pragma once

#include <formsrt/forms.h>

extern const formsrt::FormClass vClass;
