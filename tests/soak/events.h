// The seeded random user: which event comes next. An event is a pure function of the seed
// and its index, and says where to act only relative to what is on screen ("the third
// window, 40 % across"), so the same seed against the same program gives the same stream.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

enum class Gesture {
  ClickWindow,   // a point of one of the program's windows (its boxes included)
  ClickControl,  // a point of one of the visible controls of one of its windows
  Keys,          // a key or chord
};

struct Event {
  Gesture gesture = Gesture::Keys;
  uint32_t pick = 0;         // which window or control: taken modulo how many there are
  double across = 0;         // where in it, as fractions of its width and height: [0, 1)
  double down = 0;
  std::vector<WORD> keys;    // pressed in order, released in reverse
  bool operator==(const Event&) const = default;
};

// The event at `index` of the stream that `seed` names.
Event EventAt(uint64_t seed, uint64_t index);

// "click window #2 at (0.41, 0.77)", "keys Alt+L".
std::string Describe(const Event& event);
std::string DescribeKeys(const std::vector<WORD>& keys);

// The kinds of event and how often each comes, out of the sum of the weights.
struct GestureWeight {
  const char* name;
  int weight;
};
const std::vector<GestureWeight>& Weights();
// The name of the row of Weights() that produced the event.
std::string KindOf(uint64_t seed, uint64_t index);

// A 64-bit value that depends on every bit of its inputs (SplitMix64 finaliser).
uint64_t Mix(uint64_t value);

}  // namespace soak
