// The event procedures of Window against the recording stand-in.
#include "trace_test.h"

#include "window/Forms.h"

using formsrt::Event;
using namespace recording;

namespace {

const std::string kMissing = "missing";

// Builds the four trace lines one showMessage call leaves. It copies the title before the prompt,
// although the prompt is passed first. It then records the box call with two trailing missing
// arguments. Last it releases all four values, prompt first. Style is the flag value the form
// passes; for example, MB_ICONWARNING appears as 48.
Trace greeting(const std::string& prompt, int style) {
  return {
      "rtVarDup(\"Blun!\")",
      "rtVarDup(\"" + prompt + "\")",
      "rtMsgBox(\"" + prompt + "\", " + std::to_string(style) + ", \"Blun!\", missing, missing)",
      "rtFreeVarList(4, \"" + prompt + "\", \"Blun!\", missing, missing)",
  };
}

// The default-instance pointers are globals shared by every test. Clearing them before each test
// makes every click create its next form with rtNew, unless a test sets one itself.
class WindowProcedures : public ::testing::Test {
 protected:
  void SetUp() override {
    Form2DefaultInstance = nullptr;
    Form3DefaultInstance = nullptr;
  }
};

// Each form's Load shows one box, so its trace is exactly one greeting.
TEST_F(WindowProcedures, LoadProceduresGreetWithTheirBoxes) {
  const struct {
    const formsrt::FormClass& formClass;
    ProcedureCase row;
  } cases[] = {
      {Form1Class, {"Form1 Load", nullptr, Event::Load, {}, Outcome::Returned,
                    greeting("Blun!...Now, where did that come from?", 48)}},
      {Form2Class, {"Form2 Load", nullptr, Event::Load, {}, Outcome::Returned,
                    greeting("Wow, this is just too weird.", 64)}},
      {Form3Class, {"Form3 Load", nullptr, Event::Load, {}, Outcome::Returned,
                    greeting("I've heard of catfish, but...", 64)}},
      // However the box is closed, the answer is dropped.
      {Form1Class, {"Form1 Load, box cancelled", nullptr, Event::Load, [](Recorder& r) { r.answerBoxes({IDCANCEL}); },
                    Outcome::Returned, greeting("Blun!...Now, where did that come from?", 48)}},
  };
  // Each row is checked against its own form class, so a Form2 row cannot pass by running Form1's
  // procedure.
  for (const auto& c : cases) expectCase(c.formClass, c.row);
}

// A run-time error ends the process inside the failing operation: nothing after it runs, not
// even the release of the box's arguments.
TEST_F(WindowProcedures, LoadStopsAtTheOperationThatFails) {
  const std::string prompt = "Blun!...Now, where did that come from?";
  // The trace stops right after the box call: there is no rtFreeVarList line.
  expectCase(Form1Class, {"box fails", nullptr, Event::Load, [](Recorder& r) { r.failNext("rtMsgBox"); },
                          Outcome::RunTimeError,
                          {
                              "rtVarDup(\"Blun!\")",
                              "rtVarDup(\"" + prompt + "\")",
                              "rtMsgBox(\"" + prompt + "\", 48, \"Blun!\", missing, missing)",
                              "run-time error in rtMsgBox",
                          }});
  // Only the title copy is recorded, because it is the first operation and it fails. The prompt is
  // never copied.
  expectCase(Form2Class, {"copy fails", nullptr, Event::Load, [](Recorder& r) { r.failNext("rtVarDup"); },
                          Outcome::RunTimeError, {"rtVarDup(\"Blun!\")", "run-time error in rtVarDup"}});
}

TEST_F(WindowProcedures, ButtonsShowTheNextFormModallyAndEndWhenShowReturns) {
  // With no default instance, the click creates the next form, shows it with 1 and the clicked
  // form as owner, then ends. Form3's button has no next form and only ends.
  expectCase(Form1Class, {"Form1 Command1", L"Command1", Event::Click, {}, Outcome::Ended,
                          {"rtNew(\"Form2\")", "Form2.Show(I4 1, Form1)", "rtEnd"}});
  expectCase(Form2Class, {"Form2 Command1", L"Command1", Event::Click, {}, Outcome::Ended,
                          {"rtNew(\"Form3\")", "Form3.Show(I4 1, Form2)", "rtEnd"}});
  expectCase(Form3Class, {"Form3 Command1 (Exit)", L"Command1", Event::Click, {}, Outcome::Ended, {"rtEnd"}});
}

TEST_F(WindowProcedures, AnExistingDefaultInstanceIsNotCreatedAgain) {
  // The hook runs before the event, so Form2 already exists. The trace starts at Show, with no
  // rtNew.
  const ProcedureRun run = raiseEvent(Form1Class, L"Command1", Event::Click, [](Recorder& r) {
    Form2DefaultInstance = r.makeForm(L"Form2");
  });
  EXPECT_EQ(run.trace, (Trace{"Form2.Show(I4 1, Form1)", "rtEnd"})) << joined(run.trace);
}

// E_FAIL is 0x80004005. The failed Show is reported with the shown form, its IID and Show's
// offset. No rtEnd follows, so the click never reaches its rtEnd.
TEST_F(WindowProcedures, AFailedShowRaisesTheRunTimeErrorAndNeverEnds) {
  const auto failShows = [](Recorder& r) { r.failShowsWith(E_FAIL); };
  // Show's place in the form's interface: 28 on 32-bit Windows.
  const std::string show = std::to_string(formsrt::kShowMethodOffset);
  expectCase(Form1Class, {"Form1 Command1", L"Command1", Event::Click, failShows, Outcome::RunTimeError,
                          {"rtNew(\"Form2\")", "Form2.Show(I4 1, Form1)",
                           "rtHresultCheckObj(0x80004005, Form2, IID of Form2, " + show + ")"}});
  expectCase(Form2Class, {"Form2 Command1", L"Command1", Event::Click, failShows, Outcome::RunTimeError,
                          {"rtNew(\"Form3\")", "Form3.Show(I4 1, Form2)",
                           "rtHresultCheckObj(0x80004005, Form3, IID of Form3, " + show + ")"}});
}

}  // namespace
