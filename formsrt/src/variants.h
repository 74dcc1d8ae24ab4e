// What the run time's operations read from the variants programs pass them. Each check
// raises the run-time error itself: a null pointer is an invalid call, a type that the
// operation does not take a type mismatch.
#pragma once

#include <oaidl.h>

#include <optional>

namespace formsrt {

// The variant the argument points to; a null pointer is an invalid call.
VARIANT& requiredArgument(VARIANT* argument);
const VARIANT& requiredArgument(const VARIANT* argument);

// The type of the variant's value, a constant's flag dropped. Only the types the language of
// the programs has are taken: no references, arrays or unknown type words.
VARTYPE valueTypeOf(const VARIANT& variant);

// An optional argument left out: VT_ERROR holding DISP_E_PARAMNOTFOUND.
bool isMissing(const VARIANT& argument);

// The text of a string variant (a null string is empty); any other type is a type mismatch.
const wchar_t* textOf(const VARIANT& argument);

// Releases what the variant holds and leaves it empty; a constant holds nothing.
void releaseVariant(VARIANT& variant);

// Show's arguments. Show reports a bad one through its result, so decoding raises nothing.
struct ShowArguments {
  bool modal;          // 1 modal; 0, empty or missing modeless
  IDispatch* owner;    // VT_DISPATCH; null when missing. Borrowed from the caller.
};
// Nothing for a null pointer or a value of another type.
std::optional<ShowArguments> showArgumentsOf(const VARIANT* modal, const VARIANT* owner);

}  // namespace formsrt
