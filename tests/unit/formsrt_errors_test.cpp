// Run-time errors (errors.cpp): numbers carried in result codes, and the report's text.
#include <gtest/gtest.h>

#include "errors.h"

namespace {

using namespace formsrt;

// errorNumberOf gets 730 back from resultOfError's code and takes the number 400 from a
// FACILITY_CONTROL failure. Other results come back as the whole HRESULT read as a signed number;
// for example, E_FAIL, 0x80004005, gives -2147467259.
TEST(FormsRtErrors, ResultCodesBecomeErrorNumbers) {
  EXPECT_EQ(errorNumberOf(resultOfError(kControlNotFound)), 730);
  EXPECT_EQ(errorNumberOf(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 400)), 400);
  EXPECT_EQ(errorNumberOf(E_FAIL), -2147467259);
  EXPECT_EQ(errorNumberOf(E_OUTOFMEMORY), -2147024882);
  EXPECT_LT(resultOfError(kInvalidPicture), 0) << "a failure";
  // failure() stores the same result code that resultOfError makes for that number.
  EXPECT_EQ(failure(kTypeMismatch, L"x").result, resultOfError(kTypeMismatch));
}

// The report quotes the number, adds two CRLFs to leave a blank line, and then gives the
// description unchanged.
TEST(FormsRtErrors, TheReportNamesNumberAndDescription) {
  EXPECT_EQ(errorReportText(730, L"Method 'Show' of object 'Form2' failed"),
            L"Run-time error '730':\r\n\r\nMethod 'Show' of object 'Form2' failed");
  EXPECT_EQ(errorReportText(-2147467259, L"Method 'Show' of object '~' failed"),
            L"Run-time error '-2147467259':\r\n\r\nMethod 'Show' of object '~' failed");
  EXPECT_EQ(standardDescription(kOutOfMemory), L"Out of memory");
  EXPECT_EQ(standardDescription(kTypeMismatch), L"Type mismatch");
  EXPECT_EQ(standardDescription(kInvalidPicture), L"Invalid picture");
}

}  // namespace
