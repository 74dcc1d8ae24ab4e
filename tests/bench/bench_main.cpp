// bench.exe: measures the programs beside it and prints the figures as a Markdown table.
// Run it inside a warm Wine session (scripts/bench does that).
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "figures.h"

int main(int argc, char** argv) {
  using namespace bench;
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "bench: " << error.what() << "\n" << Usage();
    return 2;
  }
  if (options.help) {
    std::cout << Usage();
    return 0;
  }

  std::vector<Row> rows;
  for (const Figure& figure : Figures()) {
    if (!options.figures.empty() &&
        std::find(options.figures.begin(), options.figures.end(), figure.name) == options.figures.end()) {
      continue;
    }
    std::cerr << "bench: measuring " << figure.title << "..." << std::endl;
    for (Row& row : figure.measure(options)) {
      std::cerr << "bench:   " << row.subject << ": " << row.measured << " (" << ToString(row.verdict) << ")"
                << std::endl;
      rows.push_back(std::move(row));
    }
  }

  // The programs are 32-bit; a machine that runs no 32-bit code measures 64-bit builds.
  std::cout << "Measured on " << (sizeof(void*) == 4 ? "32-bit" : "64-bit") << " images.\n\n"
            << FormatTable(rows) << std::flush;
  std::cerr << "bench: the table is Markdown: paste it into README.md under \"## Figures\", with the date and the "
               "machine (scripts/bench > figures.md keeps it apart from this progress)."
            << std::endl;
  for (const Row& row : rows) {
    if (row.verdict != Verdict::Pass) return 1;
  }
  return 0;
}
