// The run time's variants and strings: what the procedures' arguments and temporaries rely on.
#include <formsrt/procedures.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "variants.h"

namespace {

using formsrt::StringConstant;

// The type word of the constant 7 that a procedure compares an answer with.
constexpr VARTYPE kConstantI4 = VT_I4 | formsrt::kConstantVariant;
// VT_I4 is 3, so the assert pins kConstantVariant to the high bit 0x8000. A constant keeps its
// base type in the low bits, and code that strips the flag reads it as a plain VT_I4.
static_assert(kConstantI4 == 0x8003);

// A string the test owns, released on the way out.
struct OwnedString {
  BSTR value;
  // A null text leaves value null, which stands for a null string argument; SysFreeString accepts
  // null, so the destructor needs no check.
  explicit OwnedString(const wchar_t* text) : value(text ? SysAllocString(text) : nullptr) {}
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  ~OwnedString() { SysFreeString(value); }
};

std::wstring textOf(BSTR string) { return std::wstring(string, SysStringLen(string)); }

VARIANT integer(VARTYPE type, long value) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = type;
  // The constant flag is masked off so a 16-bit constant also goes into iVal; every other type,
  // the constant 7 included, goes into lVal.
  if ((type & ~formsrt::kConstantVariant) == VT_I2) {
    variant.iVal = static_cast<SHORT>(value);
  } else {
    variant.lVal = value;
  }
  return variant;
}

// The fields follow rtStrCat's argument order, right operand first, though the join puts the left
// operand first.
struct StrCatCase {
  const wchar_t* right;
  const wchar_t* left;
  const wchar_t* joined;
};

TEST(FormsRtStrings, StrCatJoinsLeftThenRightIntoANewString) {
  const StrCatCase cases[] = {
      {L"b", L"a", L"ab"},
      {L"\r\n", L"Welcome,  see", L"Welcome,  see\r\n"},
      {L"", L"x", L"x"},
      {nullptr, L"x", L"x"},
      {L"y", nullptr, L"y"},
      {nullptr, nullptr, L""},
  };
  for (const StrCatCase& row : cases) {
    const OwnedString right(row.right);
    const OwnedString left(row.left);
    // Starts null so the destructor frees only the result once it is stored below.
    OwnedString joined(nullptr);
    joined.value = rtStrCat(right.value, left.value);
    // A null operand reads as an empty string, and even two nulls must give a new, empty string
    // rather than null. The result must be neither operand, so a caller can free all three.
    ASSERT_NE(joined.value, nullptr);
    EXPECT_NE(joined.value, left.value);
    EXPECT_NE(joined.value, right.value);
    EXPECT_EQ(textOf(joined.value), row.joined);
    // The operands stay the caller's, unchanged.
    if (row.left) {
      EXPECT_EQ(textOf(left.value), row.left);
    }
  }
}

TEST(FormsRtStrings, StrCatOfAConstantAndALocalKeepsBothOperands) {
  static constinit const StringConstant hint = L"(Hint)";
  formsrt::LocalString local;
  rtStrMove(&local.value, SysAllocString(L"line"));
  formsrt::LocalVariant prompt;
  prompt.value.vt = VT_BSTR;
  // rtStrCat takes the right operand first, so the constant is appended after the local's text.
  prompt.value.bstrVal = rtStrCat(hint.string(), local.value);
  EXPECT_EQ(textOf(prompt.value.bstrVal), L"line(Hint)");
  EXPECT_EQ(textOf(local.value), L"line");
}

TEST(FormsRtStrings, StrMoveReleasesTheOldStringAndStoresTheNew) {
  BSTR local = SysAllocString(L"old");
  BSTR fresh = SysAllocString(L"new");
  EXPECT_EQ(rtStrMove(&local, fresh), fresh);
  EXPECT_EQ(local, fresh);
  // Storing the string already held must not free it first, or local would point at freed memory.
  EXPECT_EQ(rtStrMove(&local, local), fresh) << "moving a string onto itself keeps it";
  EXPECT_EQ(textOf(local), L"new");
  rtFreeStr(&local);
  EXPECT_EQ(local, nullptr);
}

// rtVarDup releases what the destination held, gives it a new copy of the constant's text and
// returns the destination. The length counts the nine characters without a terminator.
TEST(FormsRtVariants, VarDupCopiesAStringConstantIntoAFreshString) {
  static constinit const StringConstant title = L"Blun 2001";
  const VARIANT source = title.variant();
  formsrt::LocalVariant copy;
  copy.value.vt = VT_BSTR;
  copy.value.bstrVal = SysAllocString(L"held before");  // released by the copy
  EXPECT_EQ(rtVarDup(&copy.value, &source), &copy.value);
  EXPECT_EQ(copy.value.vt, VT_BSTR);
  EXPECT_NE(copy.value.bstrVal, source.bstrVal);
  EXPECT_EQ(textOf(copy.value.bstrVal), L"Blun 2001");
  EXPECT_EQ(SysStringLen(copy.value.bstrVal), 9u);
}

TEST(FormsRtVariants, VarMoveHandsTheValueOverAndEmptiesTheSource) {
  formsrt::LocalVariant answer;
  answer.value.vt = VT_BSTR;
  answer.value.bstrVal = SysAllocString(L"released");
  // IDNO is a plain VT_I4. After the move, answer holds it and its old string is released, and the
  // source is left VT_EMPTY so only one variant owns the value.
  VARIANT result = integer(VT_I4, IDNO);
  EXPECT_EQ(rtVarMove(&answer.value, &result), &answer.value);
  EXPECT_EQ(answer.value.vt, VT_I4);
  EXPECT_EQ(answer.value.lVal, IDNO);
  EXPECT_EQ(result.vt, VT_EMPTY);
}

struct EqualityCase {
  const char* name;
  VARIANT left;
  VARIANT right;
  std::int16_t equal;
};

// The constant flag is ignored and 16- and 32-bit integers compare by value, so the constant 7
// equals IDNO, which is 7. Text compares case-sensitively, and an empty variant equals 0.
TEST(FormsRtVariants, TstEqComparesNumbersByValueAndStringsByText) {
  static constinit const StringConstant abc = L"abc";
  static constinit const StringConstant abcUpper = L"ABC";
  static constinit const StringConstant abd = L"abd";
  const EqualityCase cases[] = {
      {"the constant 7 (0x8003) and No", integer(kConstantI4, 7), integer(VT_I4, IDNO), VARIANT_TRUE},
      {"the constant 7 (0x8003) and Yes", integer(kConstantI4, 7), integer(VT_I4, IDYES), VARIANT_FALSE},
      {"a 16-bit and a 32-bit 7", integer(VT_I2, 7), integer(VT_I4, 7), VARIANT_TRUE},
      {"a 16-bit constant and a 32-bit 8", integer(VT_I2 | formsrt::kConstantVariant, 7), integer(VT_I4, 8), VARIANT_FALSE},
      {"the same text", abc.variant(), abc.variant(), VARIANT_TRUE},
      {"text differing in case", abc.variant(), abcUpper.variant(), VARIANT_FALSE},
      {"different text", abc.variant(), abd.variant(), VARIANT_FALSE},
      {"empty and 0", formsrt::emptyVariant(), integer(VT_I4, 0), VARIANT_TRUE},
  };
  // Rows are copied because rtVarTstEq takes non-const pointers, and each pair is tested both ways
  // to hold the comparison symmetric.
  for (EqualityCase row : cases) {
    EXPECT_EQ(rtVarTstEq(&row.left, &row.right), row.equal) << row.name;
    EXPECT_EQ(rtVarTstEq(&row.right, &row.left), row.equal) << row.name << ", operands swapped";
  }
}

TEST(FormsRtVariants, FreeVarListEmptiesEveryKindOfArgument) {
  VARIANT prompt;
  prompt.vt = VT_BSTR;
  prompt.bstrVal = SysAllocString(L"prompt");
  VARIANT missing = formsrt::missingArgument();
  VARIANT empty = formsrt::emptyVariant();
  VARIANT constant = integer(kConstantI4, 7);
  // The count says how many variant pointers follow; each is left VT_EMPTY whatever it held, a
  // missing argument and a constant included.
  rtFreeVarList(4, &prompt, &missing, &empty, &constant);
  for (const VARIANT* variant : {&prompt, &missing, &empty, &constant}) EXPECT_EQ(variant->vt, VT_EMPTY);
  rtFreeVar(&prompt);
  EXPECT_EQ(prompt.vt, VT_EMPTY) << "freeing twice is harmless";
}

struct ShowCase {
  const char* name;
  VARIANT modal;
  VARIANT owner;
  std::optional<bool> modalFlag;  // nothing: Show fails with an invalid call
};

// showArgumentsOf accepts a flag of 0 or 1 as a 16- or 32-bit integer, constant or not, with empty
// or missing meaning modeless. The owner must be a non-null form or missing. A flag of 2, a string
// on either side, a null form or a null argument pointer gives nothing.
TEST(FormsRtVariants, ShowsArgumentsAreTheModalFlagAndAnOptionalOwnerForm) {
  static constinit const StringConstant text = L"Form1";
  IDispatch* const form = reinterpret_cast<IDispatch*>(0x1000);  // never called: decoding only reads it
  VARIANT owner;
  owner.vt = VT_DISPATCH;
  owner.pdispVal = form;
  VARIANT noOwner;
  noOwner.vt = VT_DISPATCH;
  noOwner.pdispVal = nullptr;
  const ShowCase cases[] = {
      {"modal, with its owner", integer(VT_I4, 1), owner, true},
      {"modeless as a 16-bit 0", integer(VT_I2, 0), owner, false},
      {"a constant 1", integer(kConstantI4, 1), owner, true},
      {"empty and missing", formsrt::emptyVariant(), formsrt::missingArgument(), false},
      {"missing flag", formsrt::missingArgument(), owner, false},
      {"a flag of 2", integer(VT_I4, 2), owner, std::nullopt},
      {"a string flag", text.variant(), owner, std::nullopt},
      {"a string owner", integer(VT_I4, 1), text.variant(), std::nullopt},
      {"a null owner", integer(VT_I4, 1), noOwner, std::nullopt},
  };
  for (const ShowCase& row : cases) {
    const auto arguments = formsrt::showArgumentsOf(&row.modal, &row.owner);
    ASSERT_EQ(arguments.has_value(), row.modalFlag.has_value()) << row.name;
    if (!arguments) continue;
    EXPECT_EQ(arguments->modal, *row.modalFlag) << row.name;
    // A missing owner decodes to a null owner.
    EXPECT_EQ(arguments->owner, row.owner.vt == VT_DISPATCH ? form : nullptr) << row.name;
  }
  const VARIANT one = integer(VT_I4, 1);
  EXPECT_FALSE(formsrt::showArgumentsOf(nullptr, &owner).has_value());
  EXPECT_FALSE(formsrt::showArgumentsOf(&one, nullptr).has_value());
}

}  // namespace
