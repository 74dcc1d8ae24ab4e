// The event procedures of Blun against the recording stand-in.
#include "trace_test.h"

#include "blun/Forms.h"

using formsrt::Event;
using namespace recording;

namespace {

// One box as every procedure of v shows it: title copied first, then the prompt.
Trace box(const std::string& prompt, int style, const std::string& title = "Blun 2001") {
  // Four entries in a fixed order: rtVarDup copies the title and then the prompt, rtMsgBox shows
  // them with the given style, and rtFreeVarList releases all four argument slots, the last two of
  // which are missing. No rtVarMove appears, so the box's answer is never kept; the cancelled
  // About row below therefore expects exactly the same trace.
  return {
      "rtVarDup(\"" + title + "\")",
      "rtVarDup(\"" + prompt + "\")",
      "rtMsgBox(\"" + prompt + "\", " + std::to_string(style) + ", \"" + title + "\", missing, missing)",
      "rtFreeVarList(4, \"" + prompt + "\", \"" + title + "\", missing, missing)",
  };
}

// Appends right to a copy of left, so a test can spell a procedure as question, then boxes, then
// tail entries, without changing the traces it starts from.
Trace operator+(Trace left, const Trace& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// Shared by question() and the error cases, which must spell the prompt exactly as the recorded
// calls do.
const std::string kQuestion = "Do You Want To Quit?";

// The question's box, with the answer moved into the procedure's variant before the release.
Trace question(int answer) {
  // Unlike box(), the trace opens with v.AddRef, stores the answer through rtVarMove before the
  // release, and ends by comparing it with 7 in rtVarTstEq. For example, question(6) ends with
  // rtVarTstEq(const I4 7, I4 6).
  return {
      "v.AddRef",
      "rtVarDup(\"Blun 2001\")",
      "rtVarDup(\"" + kQuestion + "\")",
      "rtMsgBox(\"" + kQuestion + "\", 36, \"Blun 2001\", missing, missing)",
      "rtVarMove(I4 " + std::to_string(answer) + ")",
      "rtFreeVarList(4, \"" + kQuestion + "\", \"Blun 2001\", missing, missing)",
      "rtVarTstEq(const I4 7, I4 " + std::to_string(answer) + ")",
  };
}

// Builds a case's setup that gives the recorder this answer for its message boxes; rows that pass
// {} set no answer.
std::function<void(Recorder&)> answering(int answer) {
  return [answer](Recorder& r) { r.answerBoxes({answer}); };
}

// Each row names the control and event to raise, the setup, how the procedure ends and its full
// trace. None of these procedures reads the box's answer, which is why the About button gives the
// same trace whether its box is accepted or cancelled.
TEST(BlunProcedures, EachActionAnswersWithItsBox) {
  const ProcedureCase cases[] = {
      {"About button", L"Command1", Event::Click, {}, Outcome::Returned,
       box("Blun 2001, created in 2001 by Stenvald.", 64, "About Blun 2001")},
      {"Click me button", L"Command2", Event::Click, {}, Outcome::Returned,
       box("Thank you, thank you, thank you for clicking me! Welcome to Blun 2001, The most useless program on the "
           "planet (or at least one of them). Don't forget to scroll down the page to see more fun stuff. Oh, and "
           "did I mention, thank you for clicking me?",
           64)},
      {"picture", L"Image1", Event::Click, {}, Outcome::Returned,
       box("This is just an image. (As if clicking it would actually do anything...)", 64)},
      {"scroll bar", L"VScroll1", Event::Change, {}, Outcome::Returned,
       box("Now, why would you want to scroll?", 32)},
      {"About button, box cancelled", L"Command1", Event::Click, answering(IDCANCEL), Outcome::Returned,
       box("Blun 2001, created in 2001 by Stenvald.", 64, "About Blun 2001")},
  };
  for (const ProcedureCase& row : cases) expectCase(vClass, row);
}

TEST(BlunProcedures, TheExitQuestionGoesOnOnlyWhenAnsweredNo) {
  // On 7 (IDNO) one more box follows. Then rtFreeVar releases the variant that still holds the
  // answer, v.Release runs, and the procedure returns.
  const Trace goOn = question(IDNO) + box("You'd better not want to quit!", 48) + Trace{"rtFreeVar(I4 7)", "v.Release"};
  // Any other answer shows two more boxes and stops at rtEnd, with no rtFreeVar or v.Release
  // recorded after it.
  const auto ends = [](int answer) {
    return question(answer) + box("Ha Ha, You Can't Quit!!!", 64) + box("(Just kidding)", 64) + Trace{"rtEnd"};
  };
  // Cancel and OK end the program just as Yes does, because the test is equality with 7 and not a
  // check for Yes.
  const ProcedureCase cases[] = {
      {"No", L"Timer1", Event::Timer, answering(IDNO), Outcome::Returned, goOn},
      {"Yes", L"Timer1", Event::Timer, answering(IDYES), Outcome::Ended, ends(IDYES)},
      // Only 7 counts as No: whatever else the box returns ends the program.
      {"Cancel", L"Timer1", Event::Timer, answering(IDCANCEL), Outcome::Ended, ends(IDCANCEL)},
      {"OK", L"Timer1", Event::Timer, answering(IDOK), Outcome::Ended, ends(IDOK)},
  };
  for (const ProcedureCase& row : cases) expectCase(vClass, row);
}

// A run-time error ends the process inside the failing operation: nothing after it runs, not
// even the releases of what the procedure holds.
TEST(BlunProcedures, AnErrorEndsTheProcedureAtTheFailingOperation) {
  // The first row fails at the box itself, so there is no rtVarMove. The second fails only after
  // the whole question trace. The third fails at the first copy in Image1's procedure, before its
  // prompt is copied.
  const ProcedureCase cases[] = {
      {"question fails", L"Timer1", Event::Timer, [](Recorder& r) { r.failNext("rtMsgBox"); }, Outcome::RunTimeError,
       {"v.AddRef", "rtVarDup(\"Blun 2001\")", "rtVarDup(\"" + kQuestion + "\")",
        "rtMsgBox(\"" + kQuestion + "\", 36, \"Blun 2001\", missing, missing)", "run-time error in rtMsgBox"}},
      {"comparison fails", L"Timer1", Event::Timer,
       [](Recorder& r) {
         // An answer is set so that the box succeeds and the failure lands on the comparison that
         // follows it.
         r.answerBoxes({IDNO});
         // Only rtVarTstEq is named, so the earlier rtVarDup, rtMsgBox and rtVarMove calls all
         // appear in the trace unchanged.
         r.failNext("rtVarTstEq");
       },
       Outcome::RunTimeError, question(IDNO) + Trace{"run-time error in rtVarTstEq"}},
      {"copy fails", L"Image1", Event::Click, [](Recorder& r) { r.failNext("rtVarDup"); }, Outcome::RunTimeError,
       {"rtVarDup(\"Blun 2001\")", "run-time error in rtVarDup"}},
  };
  for (const ProcedureCase& row : cases) expectCase(vClass, row);
}

// Every listed event is raised on each control that has no binding, and on the form itself. raise
// returning false means no procedure was found to handle it.
TEST(BlunProcedures, FramesLabelAndTheFormHaveNoProcedures) {
  Recorder::instance().reset();
  FakeForm* self = Recorder::instance().makeForm(L"v");
  // The null entry stands for the form itself. The cast gives it the same element type as the
  // string literals, so the braced list can deduce a single type.
  for (const wchar_t* control : {L"Frame1", L"Frame2", L"Label2", static_cast<const wchar_t*>(nullptr)}) {
    // Load is included so that the form's lack of a Load procedure is checked as well.
    for (Event event : {Event::Load, Event::Click, Event::Change, Event::Timer}) {
      EXPECT_FALSE(raise(vClass, control, event, self));
    }
  }
}

}  // namespace
