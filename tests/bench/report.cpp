// The command line, the list of figures and the table they print.
#include <sstream>
#include <stdexcept>

#include "figures.h"

namespace bench {

// The list is built on the first call and kept for the rest of the run. Its order is the order
// Usage lists the figures in, and its names are the only values that --figure accepts.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {"startup", "time to first box or window", MeasureStartup},
      {"memory", "memory and GDI objects over boxes", MeasureMemory},
      {"idle", "idle cost", MeasureIdle},
      {"timer", "timer period", MeasureTimer},
      {"footprint", "footprint", MeasureFootprint},
  };
  return figures;
}

namespace {

// std::stoi throws for text with no number or for a value beyond int, and both cases fall into the
// same error through used = 0. Trailing characters also fail: for "12x", used is 2 against a size
// of 3. Zero and negatives fail the value test.
int PositiveNumber(const std::string& option, const std::string& text) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value <= 0) {
    throw std::invalid_argument(option + " wants a positive number, not \"" + text + "\"");
  }
  return value;
}

bool IsFigure(const std::string& name) {
  for (const Figure& figure : Figures()) {
    if (name == figure.name) return true;
  }
  return false;
}

}  // namespace

// Each option other than --help takes the argument after it as its value. A repeated numeric
// option keeps its last value, and --figure collects every name given, duplicates included.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      options.help = true;
      continue;
    }
    // This runs before the option's name is checked, so an unknown option in last place gets the
    // combined message.
    if (i + 1 >= arguments.size()) throw std::invalid_argument("unknown option or missing value: " + option);
    // Moving i past the value keeps the loop from reading the value as an option.
    const std::string& value = arguments[++i];
    if (option == "--figure") {
      if (!IsFigure(value)) throw std::invalid_argument("no figure named \"" + value + "\"");
      options.figures.push_back(value);
    } else if (option == "--pairs") {
      options.pairs = PositiveNumber(option, value);
    } else if (option == "--cycles") {
      options.cycles = PositiveNumber(option, value);
    } else if (option == "--idle-seconds") {
      options.idleSeconds = PositiveNumber(option, value);
    } else if (option == "--ticks") {
      options.ticks = PositiveNumber(option, value);
    } else {
      throw std::invalid_argument("unknown option: " + option);
    }
  }
  return options;
}

std::string Usage() {
  std::ostringstream out;
  out << "usage: bench.exe [--figure NAME]... [--pairs N] [--cycles N] [--idle-seconds N] [--ticks N]\n"
         "  Measures the programs beside it under a warm Wine session and prints a Markdown table.\n"
         "  --figure NAME     only this figure (may be repeated); NAME is one of:\n";
  // The names come from Figures(), so the help text lists exactly the names that --figure accepts.
  for (const Figure& figure : Figures()) out << "                      " << figure.name << ": " << figure.title << "\n";
  out << "  --pairs N         start-up: program/baseline pairs (default 20)\n"
         "  --cycles N        memory: boxes shown and dismissed (default 1000; compared with cycle 10)\n"
         "  --idle-seconds N  idle: seconds Gondrel is left alone (default 60)\n"
         "  --ticks N         timer: questions timed (default 3)\n";
  return out.str();
}

namespace {
// A "|" inside a cell would end it.
std::string Cell(const std::string& text) {
  // A backslash goes before each pipe, so "a|b" becomes "a\|b".
  std::string cell;
  for (char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}
}  // namespace

// The header and separator are always written, so no rows gives a table of two lines. The verdict
// is not escaped because ToString returns fixed words with no pipe.
std::string FormatTable(const std::vector<Row>& rows) {
  std::ostringstream out;
  out << "| figure | subject | measured | goal | result |\n";
  out << "|---|---|---|---|---|\n";
  for (const Row& row : rows) {
    out << "| " << Cell(row.figure) << " | " << Cell(row.subject) << " | " << Cell(row.measured) << " | "
        << Cell(row.goal) << " | " << ToString(row.verdict) << " |\n";
  }
  return out.str();
}

}  // namespace bench
