// The event procedures of Gondrel against the recording stand-in.
#include "trace_test.h"

#include "gondrel/Forms.h"

using formsrt::Event;
using namespace recording;

namespace {

// The first line is 92 characters, so with CR LF and the 38-character hint the prompt is 132
// characters long.
const std::string kFirstLine =
    "Welcome,  see if you can discover how to exit. Try clicking on different parts of the image.";
const std::string kHint = "(Hint: Drink milk, it's good for you.)";
// The trace writes CR and LF as the escapes \r and \n, so the expected lines spell each as two
// characters.
const std::string kWelcome = kFirstLine + "\\r\\n" + kHint;

TEST(GondrelProcedures, TheWelcomeJoinsItsThreePartsAndTheExitsEnd) {
  // rtStrCat takes the right operand first. The first join is kept in a local string by rtStrMove
  // and freed after the box, and the box's four argument variants are freed in one list. Image2's
  // click ends the program after its box, while Command7 ends it at once.
  const ProcedureCase cases[] = {
      {"welcome", nullptr, Event::Load, {}, Outcome::Returned,
       {
           "rtVarDup(\"Gondrel\")",
           "rtStrCat(\"\\r\\n\", \"" + kFirstLine + "\")",
           "rtStrMove(\"" + kFirstLine + "\\r\\n\")",
           "rtStrCat(\"" + kHint + "\", \"" + kFirstLine + "\\r\\n\")",
           "rtMsgBox(\"" + kWelcome + "\", 64, \"Gondrel\", missing, missing)",
           "rtFreeStr(\"" + kFirstLine + "\\r\\n\")",
           "rtFreeVarList(4, \"" + kWelcome + "\", \"Gondrel\", missing, missing)",
       }},
      {"the udder", L"Image2", Event::Click, {}, Outcome::Ended,
       {
           "rtVarDup(\"Congratulations!\")",
           "rtMsgBox(\"Congratulations!\", 48, missing, missing, missing)",
           "rtFreeVarList(4, \"Congratulations!\", missing, missing, missing)",
           "rtEnd",
       }},
      {"the hidden button", L"Command7", Event::Click, {}, Outcome::Ended, {"rtEnd"}},
  };
  for (const ProcedureCase& row : cases) expectCase(Form1Class, row);
}

TEST(GondrelProcedures, TheWelcomePromptIsExactly132CharactersOnTwoLines) {
  // prompts() holds what rtMsgBox received, with real CR and LF, unlike the escaped trace.
  raiseEvent(Form1Class, nullptr, Event::Load);
  ASSERT_EQ(Recorder::instance().prompts().size(), 1u);
  const std::wstring& prompt = Recorder::instance().prompts()[0];
  EXPECT_EQ(prompt.size(), 132u);
  EXPECT_EQ(prompt.find(L"Welcome,  see"), 0u);  // two blanks after the comma
  EXPECT_EQ(prompt.find(L"\r\n"), 92u);
  EXPECT_EQ(prompt.substr(94), L"(Hint: Drink milk, it's good for you.)");
}

// A run-time error ends the process inside the failing operation: nothing after it runs, not
// even the releases of the local string and the box's arguments.
TEST(GondrelProcedures, AnErrorEndsTheProcedureAtTheFailingOperation) {
  // failNext fails only the next call of that operation. When the box fails, both joins before it
  // succeed; when the first join fails, the trace stops there with no move, box or release.
  const ProcedureCase cases[] = {
      {"first join fails", nullptr, Event::Load, [](Recorder& r) { r.failNext("rtStrCat"); },
       Outcome::RunTimeError,
       {"rtVarDup(\"Gondrel\")", "rtStrCat(\"\\r\\n\", \"" + kFirstLine + "\")", "run-time error in rtStrCat"}},
      {"box fails", nullptr, Event::Load, [](Recorder& r) { r.failNext("rtMsgBox"); }, Outcome::RunTimeError,
       {
           "rtVarDup(\"Gondrel\")",
           "rtStrCat(\"\\r\\n\", \"" + kFirstLine + "\")",
           "rtStrMove(\"" + kFirstLine + "\\r\\n\")",
           "rtStrCat(\"" + kHint + "\", \"" + kFirstLine + "\\r\\n\")",
           "rtMsgBox(\"" + kWelcome + "\", 64, \"Gondrel\", missing, missing)",
           "run-time error in rtMsgBox",
       }},
      {"congratulations fails", L"Image2", Event::Click, [](Recorder& r) { r.failNext("rtMsgBox"); },
       Outcome::RunTimeError,
       {"rtVarDup(\"Congratulations!\")", "rtMsgBox(\"Congratulations!\", 48, missing, missing, missing)",
        "run-time error in rtMsgBox"}},
  };
  for (const ProcedureCase& row : cases) expectCase(Form1Class, row);
}

}  // namespace
