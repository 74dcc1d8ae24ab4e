// soak.exe: lets the seeded random user loose on the programs beside it and prints what
// happened. Run it inside a warm Wine session (scripts/soak does that).
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>

#include "soak_run.h"

namespace {

struct Options {
  std::vector<soak::ProgramId> programs;
  soak::SoakOptions soak;
  // Tells an explicit seed apart from none, since the seed field alone can't show whether one was
  // given.
  bool seedGiven = false;
};

const char* const kUsage =
    "usage: soak.exe [--program Window|Blun|Gondrel]... [--seed N] [--events N] [--trace] [--stop-at-failure]\n"
    "  For each program (all three by default) sends N events (default 10000) chosen from the\n"
    "  seed (default: from the clock), starting the program again whenever it ends, and\n"
    "  reports the ends by kind and every failure. The same seed sends the same events.\n"
    "  --trace prints every event and the screen it met; --stop-at-failure ends a program's\n"
    "  soak at its first failure.\n";

// Parses in base 0, so "0x1F" gives 31 and "017" gives 15. A non-number or an out-of-range value
// throws inside stoull and ends in the same error as trailing text such as "12ab", where used
// stops at 2.
uint64_t Number(const std::string& option, const std::string& text) {
  size_t used = 0;
  uint64_t value = 0;
  try {
    value = std::stoull(text, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoull accepts a leading minus and wraps the value around, so "-1" would become the largest
  // value; the first character is checked for that reason.
  if (used != text.size() || text.empty() || text[0] == '-') {
    throw std::invalid_argument(option + " wants a number, not \"" + text + "\"");
  }
  return value;
}

// Flags that take no value are matched first. Every other option consumes the next argument, so an
// option given last is reported as missing its value. --program may repeat, and each appearance
// adds one soak, in the order given.
Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--trace") {
      options.soak.trace = &std::cout;
      continue;
    }
    if (option == "--stop-at-failure") {
      options.soak.stopAfterFailures = 1;
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument("unknown option or missing value: " + option);
    const std::string value = argv[++i];
    if (option == "--program") {
      const auto program = soak::ProgramNamed(value);
      if (!program) throw std::invalid_argument("no program named \"" + value + "\"");
      options.programs.push_back(*program);
    } else if (option == "--seed") {
      options.soak.seed = Number(option, value);
      options.seedGiven = true;
    } else if (option == "--events") {
      options.soak.events = Number(option, value);
    } else {
      throw std::invalid_argument("unknown option: " + option);
    }
  }
  if (options.programs.empty()) options.programs.assign(std::begin(soak::kPrograms), std::end(soak::kPrograms));
  if (!options.seedGiven) {
    // A seed drawn from the clock is reduced modulo a fixed bound. main prints it before any soak,
    // so the run can be replayed with --seed.
    options.soak.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << "soak: " << error.what() << "\n" << kUsage;
    // Exit code 2 marks bad arguments, apart from 1 for a soak that found failures.
    return 2;
  }
  std::cout << "soak: seed " << options.soak.seed << ", " << options.soak.events << " events per program" << std::endl;
  size_t failures = 0;
  for (soak::ProgramId program : options.programs) {
    const soak::Report report = soak::Soak(program, options.soak);
    // Each program's report is printed and flushed as soon as its soak ends, before the next
    // program starts.
    std::cout << soak::Summarise(report) << std::flush;
    failures += report.failures.size();
  }
  if (failures) {
    std::cout << "soak: " << failures << " failures; replay with --seed " << options.soak.seed << std::endl;
    return 1;
  }
  return 0;
}
