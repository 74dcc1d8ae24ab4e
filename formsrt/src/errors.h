// Run-time errors: their numbers, and the one report that ends the program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace formsrt {

// The numbers of the run-time errors the run time raises.
enum ErrorNumber : std::int32_t {
  kInvalidCall = 5,             // Invalid procedure call or argument
  kOutOfMemory = 7,             // Out of memory
  kTypeMismatch = 13,           // Type mismatch
  kDllLoadFailed = 48,          // Error in loading DLL
  kInvalidPropertyValue = 380,  // a setting or a row of a form description is invalid
  kFormAlreadyDisplayed = 400,  // Form already displayed; can't show modally
  kEventsNotSupported = 459,    // a binding names an event that its control does not raise
  kInvalidPicture = 481,        // Invalid picture
  kControlNotFound = 730,       // a description names a control that it does not hold
};

// What went wrong in an operation that reports failure through a result code.
struct Failure {
  HRESULT result;
  std::wstring description;
};

// A run-time error number travels in an HRESULT of the control facility.
HRESULT resultOfError(std::int32_t number);
Failure failure(std::int32_t number, std::wstring description);

// The number a result code is reported as: the code of a control-facility result, else the
// result itself.
std::int32_t errorNumberOf(HRESULT result);

// "Run-time error '<number>':\r\n\r\n<description>"
std::wstring errorReportText(std::int32_t number, std::wstring_view description);

// The number in decimal, for the texts of errors.
std::wstring decimal(std::int64_t number);

// The standard description of a run-time error number.
std::wstring_view standardDescription(std::int32_t number);

// Shows the report under the program's title and ends the process with the number as exit code.
[[noreturn]] void raiseError(std::int32_t number, std::wstring_view description);
[[noreturn]] void raiseError(std::int32_t number);
[[noreturn]] void raiseFailure(const Failure& failure);

}  // namespace formsrt
