#include "automation.h"

#include "errors.h"

#include <cstring>

namespace formsrt {

namespace {

struct Automation {
  decltype(&SysAllocStringLen) allocateString = nullptr;
  decltype(&SysFreeString) freeString = nullptr;
  decltype(&VariantClear) clearVariant = nullptr;
  HRESULT(STDAPICALLTYPE* compare)(VARIANT*, VARIANT*, LCID, ULONG) = nullptr;  // VarCmp
};

template <typename Function>
void find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  if (!function) raiseError(kDllLoadFailed);
}

// Loaded once and kept for the life of the process.
const Automation& automation() {
  static const Automation functions = [] {
    HMODULE library = LoadLibraryW(L"oleaut32.dll");
    if (!library) raiseError(kDllLoadFailed);
    Automation loaded;
    find(library, "SysAllocStringLen", loaded.allocateString);
    find(library, "SysFreeString", loaded.freeString);
    find(library, "VariantClear", loaded.clearVariant);
    find(library, "VarCmp", loaded.compare);
    return loaded;
  }();
  return functions;
}

// What VariantClear has to release: a string or an object the variant owns.
bool holdsResources(VARTYPE type) { return type == VT_BSTR || type == VT_DISPATCH || type == VT_UNKNOWN; }

}  // namespace

BSTR allocateString(const wchar_t* text, UINT length) {
  BSTR copy = automation().allocateString(text, length);
  if (!copy) raiseError(kOutOfMemory);
  return copy;
}

void freeString(BSTR string) {
  if (string) automation().freeString(string);
}

UINT stringLength(BSTR string) {
  if (!string) return 0;
  // A BSTR's length in bytes stands in the four bytes before its first character.
  std::uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const char*>(string) - sizeof bytes, sizeof bytes);
  return bytes / sizeof(wchar_t);
}

void clearVariant(VARIANT& variant) {
  if (holdsResources(variant.vt)) {
    automation().clearVariant(&variant);
  } else {
    variant.vt = VT_EMPTY;
  }
}

HRESULT compareVariants(VARIANT& left, VARIANT& right) {
  return automation().compare(&left, &right, LOCALE_USER_DEFAULT, 0);
}

}  // namespace formsrt
