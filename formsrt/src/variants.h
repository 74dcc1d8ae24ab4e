// What the run time's operations read from the variants programs pass them.
#pragma once

#include <oaidl.h>

namespace formsrt {

// An optional argument left out: VT_ERROR holding DISP_E_PARAMNOTFOUND, or no variant at all.
bool isMissing(const VARIANT* argument);

}  // namespace formsrt
