// The soak itself: the seeded random user let loose on one program under Wine. Each time the
// program ends it is started again; every end is judged, and hangs, crashes and the run
// time's error reports are failures.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ends.h"

namespace soak {

struct Failure {
  uint64_t index = 0;  // of the event after which it showed
  std::string event;
  std::string what;
};

struct Report {
  ProgramId program = ProgramId::Window;
  uint64_t seed = 0;
  uint64_t eventsSent = 0;
  int starts = 0;
  std::map<EndKind, int> ends;
  std::vector<Failure> failures;
  double seconds = 0;
};

struct SoakOptions {
  uint64_t seed = 0;
  uint64_t events = 10000;
  std::ostream* trace = nullptr;  // every event and what it met, when set
  size_t stopAfterFailures = 0;   // 0: go on whatever fails
  // Another executable in the program's place, with its arguments: for the soak's own test.
  std::wstring standIn;
  std::wstring standInArguments;
};

Report Soak(ProgramId program, const SoakOptions& options);

// The report as lines of text: seed, events, ends by kind, failures with their events.
std::string Summarise(const Report& report);

}  // namespace soak
