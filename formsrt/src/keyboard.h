// Focus and keys: the tab order and access keys of a form's controls.
#pragma once

#include "control.h"

#include <vector>

namespace formsrt {

// The character after the caption's "&" ("&&" is a plain ampersand); 0 when there is none.
wchar_t accessKeyOf(const wchar_t* caption);
// Access keys match without regard to case.
bool sameKey(wchar_t left, wchar_t right);
// The controls that take the focus, by TabIndex, then by description order; controls without a
// TabIndex come last.
std::vector<Control*> tabOrderOf(std::vector<Control>& controls);

}  // namespace formsrt
