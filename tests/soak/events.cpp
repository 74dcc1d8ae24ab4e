/*
 * Turns a seed and an event index into one event. Draws makes a private stream of values from the
 * pair, KindAt spends its first value choosing a row of Kinds() by weight, and that row's maker
 * spends any further values on where to click or which letter or arrow. KindOf repeats only the
 * first step, so it names the same row that EventAt used.
 */
#include "events.h"

#include <cstdio>

namespace soak {

uint64_t Mix(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

namespace {

// The draws of one event: a counter-based stream, so an event never depends on how many
// values the events before it used.
class Draws {
 public:
  // Mixing the index before the XOR keeps seed s at index i from sharing a base with seed i at
  // index s, which a plain s ^ i would do.
  Draws(uint64_t seed, uint64_t index) : base_(Mix(seed ^ Mix(index))) {}
  // The nth draw mixes the base plus n times a fixed step, counting from 1, so it depends only on
  // the base and n.
  uint64_t Next() { return Mix(base_ + 0x632BE59BD9B4E019ull * ++count_); }
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
  // Keeps the top 53 bits, which a double holds exactly, so the result lies in [0, 1) and never
  // reaches 1.
  double Fraction() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // 2^53

 private:
  uint64_t base_;
  uint64_t count_ = 0;
};

Event Click(Gesture gesture, Draws& draws) {
  Event event;
  event.gesture = gesture;
  // The full 32-bit draw is kept; Perform reduces it modulo the number of windows or controls
  // present at that moment.
  event.pick = static_cast<uint32_t>(draws.Next());
  event.across = draws.Fraction();
  event.down = draws.Fraction();
  return event;
}

Event Keys(std::vector<WORD> keys) {
  Event event;
  event.keys = std::move(keys);
  return event;
}

WORD Letter(Draws& draws) { return static_cast<WORD>('A' + draws.Below(26)); }

constexpr WORD kArrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

struct Kind {
  GestureWeight weight;
  Event (*make)(Draws&);
};

// Alt+L, Alt+X and Alt+Shift+2 are the programs' access keys; "@", Space and Enter press
// Gondrel's hidden button; Alt+F4 closes a form.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {{"click a window", 33}, [](Draws& d) { return Click(Gesture::ClickWindow, d); }},
      {{"click a control", 20}, [](Draws& d) { return Click(Gesture::ClickControl, d); }},
      {{"letter", 6}, [](Draws& d) { return Keys({Letter(d)}); }},
      {{"Alt+letter", 5}, [](Draws& d) { return Keys({VK_MENU, Letter(d)}); }},
      {{"Alt+L", 4}, [](Draws&) { return Keys({VK_MENU, 'L'}); }},
      {{"Alt+X", 4}, [](Draws&) { return Keys({VK_MENU, 'X'}); }},
      {{"Alt+Shift+2", 3}, [](Draws&) { return Keys({VK_MENU, VK_SHIFT, '2'}); }},
      {{"@", 2}, [](Draws&) { return Keys({VK_SHIFT, '2'}); }},
      {{"Tab", 5}, [](Draws&) { return Keys({VK_TAB}); }},
      {{"Space", 4}, [](Draws&) { return Keys({VK_SPACE}); }},
      {{"Enter", 4}, [](Draws&) { return Keys({VK_RETURN}); }},
      {{"Escape", 4}, [](Draws&) { return Keys({VK_ESCAPE}); }},
      {{"arrow", 4}, [](Draws& d) { return Keys({kArrows[d.Below(4)]}); }},
      {{"Alt+F4", 2}, [](Draws&) { return Keys({VK_MENU, VK_F4}); }},
  };
  return kinds;
}

int TotalWeight() {
  int total = 0;
  for (const Kind& kind : Kinds()) total += kind.weight.weight;
  return total;
}

const Kind& KindAt(Draws& draws) {
  static const int total = TotalWeight();
  // The weights as listed sum to 100. A roll of 55 passes "click a window" (55 − 33 = 22) and
  // "click a control" (22 − 20 = 2), then stops at "letter", since 2 < 6.
  int roll = static_cast<int>(draws.Below(static_cast<uint32_t>(total)));
  for (const Kind& kind : Kinds()) {
    if (roll < kind.weight.weight) return kind;
    roll -= kind.weight.weight;
  }
  return Kinds().back();
}

std::string KeyName(WORD key) {
  switch (key) {
    case VK_MENU: return "Alt";
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_TAB: return "Tab";
    case VK_SPACE: return "Space";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Escape";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_F4: return "F4";
    default: break;
  }
  // Virtual-key codes of letters and digits equal their ASCII characters, so they print as
  // themselves; any other unlisted key prints as its hex code.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  char text[16];
  std::snprintf(text, sizeof text, "VK_%02X", key);
  return text;
}

}  // namespace

const std::vector<GestureWeight>& Weights() {
  // Built once, in the order of Kinds(), so row n here is the row that KindAt counts through.
  static const std::vector<GestureWeight> weights = [] {
    std::vector<GestureWeight> all;
    for (const Kind& kind : Kinds()) all.push_back(kind.weight);
    return all;
  }();
  return weights;
}

Event EventAt(uint64_t seed, uint64_t index) {
  Draws draws(seed, index);
  const Kind& kind = KindAt(draws);
  return kind.make(draws);
}

std::string KindOf(uint64_t seed, uint64_t index) {
  Draws draws(seed, index);
  // A fresh Draws with the same seed and index gives the same first draw as in EventAt, so it
  // picks the same row.
  return KindAt(draws).weight.name;
}

std::string DescribeKeys(const std::vector<WORD>& keys) {
  std::string text;
  // Joins the names with "+" in press order: {VK_MENU, VK_SHIFT, '2'} gives "Alt+Shift+2".
  for (WORD key : keys) text += (text.empty() ? "" : "+") + KeyName(key);
  return text;
}

std::string Describe(const Event& event) {
  char text[96];
  switch (event.gesture) {
    case Gesture::ClickWindow:
    case Gesture::ClickControl:
      // Fractions print to three decimals, e.g. "click control #7 at (0.410, 0.770)"; the pick is
      // the raw draw, not yet reduced.
      std::snprintf(text, sizeof text, "click %s #%u at (%.3f, %.3f)",
                    event.gesture == Gesture::ClickWindow ? "window" : "control", event.pick, event.across,
                    event.down);
      return text;
    case Gesture::Keys:
      break;
  }
  return "keys " + DescribeKeys(event.keys);
}

}  // namespace soak
