// The operations of the forms run time that programs call.
#pragma once

#include <oaidl.h>  // VARIANT, BSTR, IDispatch: the platform's own layouts
#include <cstdint>

#if defined(FORMSRT_BUILDING_DLL) || defined(FORMSRT_STANDIN)
// The DLL's export table is formsrt.def's; unit tests link the operations, or a recording
// stand-in, instead of the DLL.
#define FORMSRT_API
#else
#define FORMSRT_API __declspec(dllimport)
#endif

namespace formsrt {
struct ProjectRecord;
struct FormClass;

// A form instance as programs see it: a dispatch object whose first own method is Show.
struct Form : IDispatch {
  // modal: VT_I4 1 for modal (missing or 0: modeless); owner: VT_DISPATCH, the calling form.
  // Returns when a modal form is hidden or unloaded; a negative result on failure.
  virtual HRESULT __stdcall Show(VARIANT* modal, VARIANT* owner) = 0;
};

// Byte offset of Show in the form's method table, as handed to rtHresultCheckObj:
// IUnknown's three and IDispatch's four methods come first.
constexpr std::uint32_t kShowMethodOffset = 7 * sizeof(void*);

using EventProcedure = void(__stdcall*)(Form* self);

// A variant whose type word carries this flag is a constant of the base type (0x8003: a
// VT_I4 constant). It owns nothing: the run time reads it as its base type and never frees it.
constexpr VARTYPE kConstantVariant = 0x8000;
}  // namespace formsrt

extern "C" {

// Every operation checks what it is given: a null pointer is run-time error 5 (invalid call),
// a variant of a type that the operation does not take is error 13 (type mismatch). A null
// BSTR is a valid, empty string.

// Starts the program from its project record; never returns.
[[noreturn]] FORMSRT_API void __stdcall rtStart(const formsrt::ProjectRecord* project);

// Ends the program at once: all forms go, no further events, exit code 0.
[[noreturn]] FORMSRT_API void __stdcall rtEnd();

// Shows a modal message box; returns the button pressed (IDOK, IDYES, IDNO, ...).
// The prompt and a given title are VT_BSTR; a missing title (VT_ERROR DISP_E_PARAMNOTFOUND)
// shows the program's title. No help is offered: the help file and context must be missing.
// A box that the system cannot show is a run-time error, never an answer.
FORMSRT_API std::int32_t __stdcall rtMsgBox(VARIANT* prompt, std::int32_t style, VARIANT* title,
                                            VARIANT* helpFile, VARIANT* context);

// Creates a new instance of formClass into *reference, which must be empty. Does not load it.
FORMSRT_API void __stdcall rtNew(const formsrt::FormClass* formClass, formsrt::Form** reference);

// Raises the run-time error for a failed method call; never returns. A result that is not a
// failure is an invalid call.
[[noreturn]] FORMSRT_API void __stdcall rtHresultCheckObj(HRESULT result, IUnknown* object,
                                                          const IID* interfaceId,
                                                          std::uint32_t methodOffset);

// Compares two numbers or two strings; VARIANT_TRUE (-1) when equal, 0 when not.
FORMSRT_API std::int16_t __stdcall rtVarTstEq(VARIANT* left, VARIANT* right);

// Returns a new string: left followed by right. Note the operand order.
FORMSRT_API BSTR __stdcall rtStrCat(BSTR right, BSTR left);

// Copies the string variant source into the temporary destination.
FORMSRT_API VARIANT* __stdcall rtVarDup(VARIANT* destination, const VARIANT* source);

// Moves source into destination (releasing what destination held); source is left empty.
FORMSRT_API VARIANT* __stdcall rtVarMove(VARIANT* destination, VARIANT* source);

// Stores the new string into the local (releasing what it held) and returns it.
FORMSRT_API BSTR __stdcall rtStrMove(BSTR* local, BSTR newString);

// Release a variant, a list of `count` variants, or a string; each is left empty.
FORMSRT_API void __stdcall rtFreeVar(VARIANT* variant);
FORMSRT_API void __cdecl rtFreeVarList(std::int32_t count, ...);
FORMSRT_API void __stdcall rtFreeStr(BSTR* local);

}  // extern "C"
