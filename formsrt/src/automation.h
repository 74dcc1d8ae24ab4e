// The platform's string and variant functions, from oleaut32.dll. That library and the COM
// libraries it brings take milliseconds to load, so it is loaded when a procedure first
// needs it rather than before the first form or box shows.
#pragma once

#include <oaidl.h>

namespace formsrt {

// SysAllocStringLen: raises Out of memory rather than return nothing.
BSTR allocateString(const wchar_t* text, UINT length);
// SysFreeString: a null string needs no library.
void freeString(BSTR string);
// SysStringLen, read from the string's own length prefix: no library.
UINT stringLength(BSTR string);
// VariantClear: a variant that holds no string or object needs no library.
void clearVariant(VARIANT& variant);
// VarCmp in the user's locale.
HRESULT compareVariants(VARIANT& left, VARIANT& right);

}  // namespace formsrt
