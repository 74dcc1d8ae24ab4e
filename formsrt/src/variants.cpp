// Variants and strings in the platform's own layout (VARIANT, BSTR), for the procedures'
// arguments and temporaries.
#include "variants.h"

#include "automation.h"
#include "errors.h"

#include <formsrt/api.h>

#include <cstdarg>
#include <cwchar>

namespace formsrt {

namespace {

// A type word with this flag marks a constant of the base type; it owns nothing.
constexpr VARTYPE kConstantFlag = 0x8000;

// The variant as a plain value: a constant's flag dropped. Shares the original's contents.
VARIANT valueOf(const VARIANT& variant) {
  VARIANT value = variant;
  value.vt = static_cast<VARTYPE>(variant.vt & ~kConstantFlag);
  return value;
}

// Releases what the variant holds; constants and missing arguments hold nothing.
void release(VARIANT& variant) {
  if (variant.vt & kConstantFlag) {
    variant.vt = VT_EMPTY;
    return;
  }
  clearVariant(variant);
}

bool sameText(BSTR left, BSTR right) {
  const UINT length = stringLength(left);
  return length == stringLength(right) && (length == 0 || std::wmemcmp(left, right, length) == 0);
}

}  // namespace

bool isMissing(const VARIANT* argument) {
  return !argument || (argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND);
}

}  // namespace formsrt

using namespace formsrt;

extern "C" FORMSRT_API VARIANT* __stdcall rtVarDup(VARIANT* destination, const VARIANT* source) {
  const VARIANT value = valueOf(*source);
  if (value.vt != VT_BSTR) raiseError(kTypeMismatch);
  BSTR copy = allocateString(value.bstrVal, stringLength(value.bstrVal));
  release(*destination);
  destination->vt = VT_BSTR;
  destination->bstrVal = copy;
  return destination;
}

extern "C" FORMSRT_API VARIANT* __stdcall rtVarMove(VARIANT* destination, VARIANT* source) {
  if (destination == source) return destination;
  release(*destination);
  *destination = *source;
  source->vt = VT_EMPTY;
  return destination;
}

extern "C" FORMSRT_API BSTR __stdcall rtStrMove(BSTR* local, BSTR newString) {
  if (*local != newString) freeString(*local);
  *local = newString;
  return newString;
}

extern "C" FORMSRT_API BSTR __stdcall rtStrCat(BSTR right, BSTR left) {
  const UINT leftLength = stringLength(left);
  const UINT rightLength = stringLength(right);
  BSTR joined = allocateString(nullptr, leftLength + rightLength);
  if (leftLength) std::wmemcpy(joined, left, leftLength);
  if (rightLength) std::wmemcpy(joined + leftLength, right, rightLength);
  return joined;
}

extern "C" FORMSRT_API std::int16_t __stdcall rtVarTstEq(VARIANT* left, VARIANT* right) {
  VARIANT leftValue = valueOf(*left);
  VARIANT rightValue = valueOf(*right);
  // Strings compare by their characters (binary comparison), not by the locale's collation.
  if (leftValue.vt == VT_BSTR && rightValue.vt == VT_BSTR) {
    return sameText(leftValue.bstrVal, rightValue.bstrVal) ? VARIANT_TRUE : VARIANT_FALSE;
  }
  // Numbers compare by value whatever their types; a Null operand makes no match.
  const HRESULT compared = compareVariants(leftValue, rightValue);
  if (FAILED(compared)) raiseError(kTypeMismatch);
  return compared == VARCMP_EQ ? VARIANT_TRUE : VARIANT_FALSE;
}

extern "C" FORMSRT_API void __stdcall rtFreeVar(VARIANT* variant) { release(*variant); }

extern "C" FORMSRT_API void __cdecl rtFreeVarList(std::int32_t count, ...) {
  va_list variants;
  va_start(variants, count);
  for (std::int32_t i = 0; i < count; ++i) release(*va_arg(variants, VARIANT*));
  va_end(variants);
}

extern "C" FORMSRT_API void __stdcall rtFreeStr(BSTR* local) {
  freeString(*local);
  *local = nullptr;
}
