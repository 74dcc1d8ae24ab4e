// Shared steps of the procedure tests: run one procedure against the recording stand-in
// and compare its whole trace with the expected one.
#pragma once

#include "recording_runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace recording {

using Trace = std::vector<std::string>;

// How a procedure left: it returned, ended the program, or raised a run-time error.
enum class Outcome { Returned, Ended, RunTimeError };

inline const char* toString(Outcome outcome) {
  switch (outcome) {
    case Outcome::Returned: return "returned";
    case Outcome::Ended: return "ended the program";
    case Outcome::RunTimeError: return "raised a run-time error";
  }
  return "?";
}

struct ProcedureRun {
  Outcome outcome;
  Trace trace;
};

// Raises `event` of `control` on a form named after its class, with a fresh recorder set up
// by `script` (answers, failures).
inline ProcedureRun raiseEvent(const formsrt::FormClass& formClass, const wchar_t* control, formsrt::Event event,
                      const std::function<void(Recorder&)>& script = {}) {
  Recorder& recorder = Recorder::instance();
  recorder.reset();
  if (script) script(recorder);
  FakeForm* self = recorder.makeForm(formClass.name);
  Outcome outcome = Outcome::Returned;
  try {
    if (!raise(formClass, control, event, self)) ADD_FAILURE() << "no procedure is bound to that event";
  } catch (const ProgramEnded&) {
    outcome = Outcome::Ended;
  } catch (const RunTimeError&) {
    outcome = Outcome::RunTimeError;
  }
  return {outcome, recorder.trace()};
}

inline std::string joined(const Trace& trace) {
  std::string text;
  for (const std::string& call : trace) text += "\n  " + call;
  return text;
}

// One row of a procedure table: what is raised, how it is scripted, what must happen.
struct ProcedureCase {
  const char* name;
  const wchar_t* control;
  formsrt::Event event;
  std::function<void(Recorder&)> script;
  Outcome outcome;
  Trace trace;
};

inline void expectCase(const formsrt::FormClass& formClass, const ProcedureCase& row) {
  SCOPED_TRACE(row.name);
  const ProcedureRun run = raiseEvent(formClass, row.control, row.event, row.script);
  EXPECT_EQ(run.trace, row.trace) << "expected:" << joined(row.trace) << "\nactual:" << joined(run.trace);
  EXPECT_EQ(toString(run.outcome), std::string(toString(row.outcome)));
  // Releases are checked when the procedure returned; rtEnd and a run-time error end the
  // process, which frees what is left.
  if (run.outcome == Outcome::Returned) {
    EXPECT_EQ(Recorder::instance().liveStrings(), 0u) << "strings left unreleased";
  }
}

}  // namespace recording
