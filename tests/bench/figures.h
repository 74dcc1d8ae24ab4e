// The bench's figures: each measures one thing about the programs under Wine and gives
// table rows, the measured value beside its goal and whether it met it.
#pragma once

#include <string>
#include <vector>

#include "statistics.h"

namespace bench {

struct Row {
  std::string figure;
  std::string subject;   // the program or file measured
  std::string measured;  // the figure, with what it came from
  std::string goal;
  Verdict verdict = Verdict::NotMeasured;
};

struct Options {
  std::vector<std::string> figures;  // empty: all of them
  int pairs = 20;                    // start-up: A-B pairs measured
  int cycles = 1000;                 // memory: boxes shown and dismissed
  int idleSeconds = 60;              // idle: how long Gondrel is left alone
  int ticks = 3;                     // timer: questions timed
  bool help = false;
};

// Reads the command line (without the program name); throws std::invalid_argument with
// the reason when it cannot.
Options ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

struct Figure {
  const char* name;  // as given to --figure
  const char* title;
  std::vector<Row> (*measure)(const Options&);
};
const std::vector<Figure>& Figures();

std::vector<Row> MeasureStartup(const Options& options);
std::vector<Row> MeasureMemory(const Options& options);
std::vector<Row> MeasureIdle(const Options& options);
std::vector<Row> MeasureTimer(const Options& options);
std::vector<Row> MeasureFootprint(const Options& options);

// The rows as a Markdown table, ready for the README.
std::string FormatTable(const std::vector<Row>& rows);

}  // namespace bench
