/*
 * Maps run-time error numbers to and from control-facility HRESULTs, so a Failure passed up as a
 * result code is still reported under its own number. Every raise path ends in raiseError, which
 * calls beginEnd so that no event runs, shows the report in a message box under the program's
 * title, and exits the process. rtHresultCheckObj is the exported path for a failed form method.
 */
#include "errors.h"

#include "message_box.h"
#include "program.h"

#include <formsrt/api.h>
#include <formsrt/forms.h>

namespace formsrt {

HRESULT resultOfError(std::int32_t number) {
  // Severity set, facility FACILITY_CONTROL, number in the low 16 bits: 380 gives 0x800A017C. A
  // number outside 0 to 65535 keeps only its low 16 bits.
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<std::uint16_t>(number));
}

Failure failure(std::int32_t number, std::wstring description) {
  return {resultOfError(number), std::move(description)};
}

std::int32_t errorNumberOf(HRESULT result) {
  // 0x800A017C gives back 380; a result of another facility, such as E_FAIL, is reported whole, as
  // -2147467259.
  if (HRESULT_FACILITY(result) == FACILITY_CONTROL) return HRESULT_CODE(result);
  return static_cast<std::int32_t>(result);
}

std::wstring decimal(std::int64_t number) {
  const bool negative = number < 0;
  // Negated in unsigned arithmetic, so the most negative int64 wraps to 2^63 without overflow.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::wstring digits;
  // A do-while so that zero still writes "0"; each pass puts the lowest digit in front: 380 gives
  // "0", "80", "380".
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude);
  return negative ? L"-" + digits : digits;
}

std::wstring errorReportText(std::int32_t number, std::wstring_view description) {
  std::wstring text = L"Run-time error '" + decimal(number) + L"':\r\n\r\n";
  text += description;
  return text;
}

std::wstring_view standardDescription(std::int32_t number) {
  switch (number) {
    case kInvalidCall: return L"Invalid procedure call or argument";
    case kOutOfMemory: return L"Out of memory";
    case kTypeMismatch: return L"Type mismatch";
    case kDllLoadFailed: return L"Error in loading DLL";
    case kInvalidPropertyValue: return L"Invalid property value";
    case kFormAlreadyDisplayed: return L"Form already displayed; can't show modally";
    case kEventsNotSupported: return L"Object or class does not support the set of events";
    case kInvalidPicture: return L"Invalid picture";
    case kControlNotFound: return L"Control not found";
    default: return L"Application-defined or object-defined error";
  }
}

void raiseError(std::int32_t number, std::wstring_view description) {
  Program& program = Program::instance();
  program.beginEnd();  // no event is raised while the report is open, nor after it
  showMessageBox(errorReportText(number, description), MB_OK | MB_ICONERROR, program.title());
  // Exit code zero reads as success, so error number 0 exits with 1; -2147467259 exits as
  // 0x80004005.
  ExitProcess(number != 0 ? static_cast<UINT>(number) : 1);
}

void raiseError(std::int32_t number) { raiseError(number, standardDescription(number)); }

void raiseFailure(const Failure& failure) { raiseError(errorNumberOf(failure.result), failure.description); }

}  // namespace formsrt

namespace {

// The name of a method of a form's interface, from its offset in the method table.
std::wstring_view methodName(std::uint32_t methodOffset) {
  return methodOffset == formsrt::kShowMethodOffset ? std::wstring_view(L"Show") : std::wstring_view(L"~");
}

}  // namespace

extern "C" FORMSRT_API void __stdcall rtHresultCheckObj(HRESULT result, IUnknown*, const IID* interfaceId,
                                                       std::uint32_t methodOffset) {
  using namespace formsrt;
  // Only a failure is reported as the method's; anything else is a call that should not be.
  if (SUCCEEDED(result)) raiseError(kInvalidCall);
  // A null interface id, or one findClass does not match, names the object "~" in the report.
  const FormClass* formClass = interfaceId ? Program::instance().findClass(*interfaceId) : nullptr;
  std::wstring description = L"Method '";
  description += methodName(methodOffset);
  description += L"' of object '";
  description += formClass ? formClass->name : L"~";
  description += L"' failed";
  raiseError(errorNumberOf(result), description);
}
