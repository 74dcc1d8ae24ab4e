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

// The value types of the programs' language: Empty, Null, the numbers, Date, String,
// Object, Error, Boolean and Byte.
bool isTakenType(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY:
    case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
    case VT_DECIMAL: case VT_UI1:
      return true;
    default:
      return false;
  }
}

VARTYPE baseType(const VARIANT& variant) { return static_cast<VARTYPE>(variant.vt & ~kConstantVariant); }

bool holdsParamNotFound(const VARIANT& variant) {
  return baseType(variant) == VT_ERROR && variant.scode == DISP_E_PARAMNOTFOUND;
}

bool isObject(VARTYPE type) { return type == VT_DISPATCH || type == VT_UNKNOWN; }

// The variant as a plain value: a constant's flag dropped. Shares the original's contents.
VARIANT valueOf(const VARIANT& variant) {
  VARIANT value = variant;
  value.vt = valueTypeOf(variant);
  return value;
}

bool sameText(BSTR left, BSTR right) {
  const UINT length = stringLength(left);
  return length == stringLength(right) && (length == 0 || std::wmemcmp(left, right, length) == 0);
}

}  // namespace

VARIANT& requiredArgument(VARIANT* argument) {
  if (!argument) raiseError(kInvalidCall);
  return *argument;
}

const VARIANT& requiredArgument(const VARIANT* argument) {
  if (!argument) raiseError(kInvalidCall);
  return *argument;
}

VARTYPE valueTypeOf(const VARIANT& variant) {
  const VARTYPE type = baseType(variant);
  if (!isTakenType(type)) raiseError(kTypeMismatch);
  return type;
}

bool isMissing(const VARIANT& argument) {
  valueTypeOf(argument);
  return holdsParamNotFound(argument);
}

const wchar_t* textOf(const VARIANT& argument) {
  if (valueTypeOf(argument) != VT_BSTR) raiseError(kTypeMismatch);
  return argument.bstrVal ? argument.bstrVal : L"";
}

void releaseVariant(VARIANT& variant) {
  valueTypeOf(variant);  // what is released must be a value the run time knows how to release
  if (variant.vt & kConstantVariant) {
    variant.vt = VT_EMPTY;
    return;
  }
  clearVariant(variant);
}

std::optional<ShowArguments> showArgumentsOf(const VARIANT* modal, const VARIANT* owner) {
  if (!modal || !owner) return std::nullopt;
  long flag = 0;
  switch (baseType(*modal)) {
    case VT_I4: flag = modal->lVal; break;
    case VT_I2: flag = modal->iVal; break;
    case VT_EMPTY: break;
    default:
      if (!holdsParamNotFound(*modal)) return std::nullopt;
  }
  if (flag != 0 && flag != 1) return std::nullopt;
  ShowArguments arguments{flag == 1, nullptr};
  if (!holdsParamNotFound(*owner)) {
    if (baseType(*owner) != VT_DISPATCH || !owner->pdispVal) return std::nullopt;
    arguments.owner = owner->pdispVal;
  }
  return arguments;
}

}  // namespace formsrt

using namespace formsrt;

extern "C" FORMSRT_API VARIANT* __stdcall rtVarDup(VARIANT* destination, const VARIANT* source) {
  VARIANT& copy = requiredArgument(destination);
  const VARIANT& original = requiredArgument(source);
  const wchar_t* text = textOf(original);  // before the string's length is read from it
  BSTR string = allocateString(text, stringLength(original.bstrVal));
  releaseVariant(copy);
  copy.vt = VT_BSTR;
  copy.bstrVal = string;
  return destination;
}

extern "C" FORMSRT_API VARIANT* __stdcall rtVarMove(VARIANT* destination, VARIANT* source) {
  VARIANT& to = requiredArgument(destination);
  VARIANT& from = requiredArgument(source);
  valueTypeOf(from);  // the destination takes only a value the run time can release later
  if (&to == &from) return destination;
  releaseVariant(to);
  to = from;
  from.vt = VT_EMPTY;
  return destination;
}

extern "C" FORMSRT_API BSTR __stdcall rtStrMove(BSTR* local, BSTR newString) {
  if (!local) raiseError(kInvalidCall);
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
  VARIANT leftValue = valueOf(requiredArgument(left));
  VARIANT rightValue = valueOf(requiredArgument(right));
  // Strings compare by their characters (binary comparison), not by the locale's collation.
  if (leftValue.vt == VT_BSTR && rightValue.vt == VT_BSTR) {
    return sameText(leftValue.bstrVal, rightValue.bstrVal) ? VARIANT_TRUE : VARIANT_FALSE;
  }
  // Objects and error values have no value to compare.
  for (const VARTYPE type : {leftValue.vt, rightValue.vt}) {
    if (isObject(type) || type == VT_ERROR) raiseError(kTypeMismatch);
  }
  // Numbers compare by value whatever their types; a Null operand makes no match.
  const HRESULT compared = compareVariants(leftValue, rightValue);
  if (FAILED(compared)) raiseError(kTypeMismatch);
  return compared == VARCMP_EQ ? VARIANT_TRUE : VARIANT_FALSE;
}

extern "C" FORMSRT_API void __stdcall rtFreeVar(VARIANT* variant) { releaseVariant(requiredArgument(variant)); }

extern "C" FORMSRT_API void __cdecl rtFreeVarList(std::int32_t count, ...) {
  if (count < 0) raiseError(kInvalidCall);
  va_list variants;
  va_start(variants, count);
  for (std::int32_t i = 0; i < count; ++i) releaseVariant(requiredArgument(va_arg(variants, VARIANT*)));
  va_end(variants);
}

extern "C" FORMSRT_API void __stdcall rtFreeStr(BSTR* local) {
  if (!local) raiseError(kInvalidCall);
  freeString(*local);
  *local = nullptr;
}
