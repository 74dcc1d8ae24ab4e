// The soak's decisions: the seeded choice of events, and the judging of each end against
// the ways out that the programs offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "ends.h"
#include "events.h"
#include "soak_run.h"

using namespace soak;
using ::testing::HasSubstr;

// ---- Events ----

TEST(Events, TheSameSeedGivesTheSameStream) {
  // EventAt is called twice with the same seed and index for each of the first thousand indices,
  // so any state kept between calls that changed a repeat draw would show here.
  for (uint64_t index = 0; index < 1000; ++index) {
    ASSERT_EQ(EventAt(77, index), EventAt(77, index)) << "event " << index;
  }
}

TEST(Events, AnEventDependsOnlyOnTheSeedAndItsIndex) {
  // Drawn backwards, the stream is the same as drawn forwards: nothing carries over.
  std::vector<Event> forwards, backwards(200);
  // Forwards draws indices 0 to 199 in order, while backwards fills the same slots from 199 down
  // to 0; if EventAt carried a running generator from call to call, the two vectors would differ.
  for (uint64_t index = 0; index < 200; ++index) forwards.push_back(EventAt(5, index));
  // `index-- > 0` tests before it decrements, so the body sees 199 down to 0 and the loop stops
  // without the unsigned index wrapping below zero.
  for (uint64_t index = 200; index-- > 0;) backwards[index] = EventAt(5, index);
  EXPECT_EQ(forwards, backwards);
}

TEST(Events, OtherSeedsGiveOtherStreams) {
  int same = 0;
  // Counts the indices at which seeds 1 and 2 happen to draw equal events; each comparison adds 0
  // or 1 to the sum.
  for (uint64_t index = 0; index < 1000; ++index) same += EventAt(1, index) == EventAt(2, index);
  // Key-only kinds without a random part repeat by chance: a few percent at most.
  EXPECT_LT(same, 100);
}

TEST(Events, KindsComeAsOftenAsTheirWeightsSay) {
  // With 20000 draws, the spread of a kind's measured share is at most sqrt(0.25 / 20000), about
  // 0.0035, well inside the 0.01 tolerance.
  constexpr int kCount = 20000;
  int total = 0;
  // The sum of all weights is the denominator of every expected share: a row of weight 3 in a
  // total of 60 should come up 5% of the time.
  for (const GestureWeight& weight : Weights()) total += weight.weight;
  std::map<std::string, int> seen;
  // operator[] starts each new kind name at zero, so `seen` ends with one key per kind that was
  // drawn.
  for (uint64_t index = 0; index < kCount; ++index) ++seen[KindOf(123, index)];
  for (const GestureWeight& weight : Weights()) {
    const double expected = static_cast<double>(weight.weight) / total;
    // Indexing by a row's name also inserts a zero for a row never drawn, so that row fails its
    // share check instead of being skipped.
    const double share = static_cast<double>(seen[weight.name]) / kCount;
    EXPECT_NEAR(share, expected, 0.01) << weight.name;
  }
  // The loop above has made every row's name a key, so any extra key is a kind that KindOf
  // returned but no row names.
  EXPECT_EQ(seen.size(), Weights().size()) << "a kind that no row of the weights names";
}

TEST(Events, TheProgramsKeysAreAmongThem) {
  std::set<std::string> chords;
  for (uint64_t index = 0; index < 5000; ++index) {
    const Event event = EventAt(9, index);
    // Gathers the text of every key chord drawn in 5000 events of seed 9, in the form DescribeKeys
    // gives.
    if (event.gesture == Gesture::Keys) chords.insert(DescribeKeys(event.keys));
  }
  // Each chord must be drawn at least once; names are spelled as DescribeKeys writes them, with
  // modifiers first and joined by '+'.
  for (const char* chord : {"Alt+L", "Alt+X", "Alt+Shift+2", "Shift+2", "Tab", "Space", "Enter", "Escape", "Left",
                            "Right", "Up", "Down", "Alt+F4", "Q", "Alt+Q"}) {
    EXPECT_TRUE(chords.count(chord)) << chord;
  }
}

TEST(Events, ClicksAimInsideTheirTargetAndKeysAreShortChords) {
  for (uint64_t index = 0; index < 5000; ++index) {
    const Event event = EventAt(31, index);
    // Key events carry one to three keys; every other gesture carries no keys and aims at
    // fractions in [0, 1) across and down its target.
    if (event.gesture == Gesture::Keys) {
      EXPECT_GE(event.keys.size(), 1u);
      EXPECT_LE(event.keys.size(), 3u);
    } else {
      EXPECT_TRUE(event.keys.empty());
      EXPECT_GE(event.across, 0.0);
      EXPECT_LT(event.across, 1.0);
      EXPECT_GE(event.down, 0.0);
      EXPECT_LT(event.down, 1.0);
    }
  }
}

TEST(Events, DescribeWhatTheyDo) {
  Event click;
  click.gesture = Gesture::ClickControl;
  click.pick = 7;
  click.across = 0.25;
  click.down = 0.5;
  // The pick is printed after '#', and the two fractions are printed to three decimals.
  EXPECT_EQ(Describe(click), "click control #7 at (0.250, 0.500)");
  Event keys;
  // Virtual-key codes are described by name: VK_MENU as Alt, VK_SHIFT as Shift, and the digit as
  // itself.
  keys.keys = {VK_MENU, VK_SHIFT, '2'};
  EXPECT_EQ(Describe(keys), "keys Alt+Shift+2");
}

// ---- Ends ----

namespace {

// A form is a ShownWindow whose first member is false, followed by its caption and the captions of
// its controls.
ShownWindow Form(const std::wstring& caption, std::vector<std::wstring> controls = {}) {
  return {false, caption, std::move(controls)};
}
// A box has the first member true, then its message text and its buttons, a single OK unless
// others are given.
ShownWindow Box(const std::wstring& text, std::vector<std::wstring> buttons = {L"OK"}) {
  return {true, text, std::move(buttons)};
}
// Act's members, as these helpers fill them: the keys pressed, whether it was a click, whether the
// click was on a box, and the control clicked, empty for a click that hit no named control;
// CloseButtonAct alone sets a fifth member.
Act KeysAct(std::vector<WORD> keys) { return {std::move(keys), false, false, L""}; }
Act ClickAct(bool onBox, const std::wstring& control) { return {{}, true, onBox, control}; }
Act CloseButtonAct() { return {{}, true, true, L"", true}; }

// A Scene lists the windows on screen, topmost first, then the caption of the control that holds
// the focus, empty when none does.
const Scene kForm1 = {{Form(L"Form1", {L"&Look at Another Window"})}, L""};
const Scene kForm3 = {{Form(L"Form3", {L"E&xit"}), Form(L"Form2"), Form(L"Form1")}, L""};
const Scene kForm3ExitFocused = {kForm3.windows, L"E&xit", true};
const Scene kForm2Greeting = {{Box(L"Wow, this is just too weird."), Form(L"Form1")}, L""};
const Scene kBlun = {{Form(L"Blun 2001", {L"About Blun 2001", L"Click me, please?"})}, L"About Blun 2001", true};
const Scene kBlunJustKidding = {{Box(L"(Just kidding)"), kBlun.windows[0]}, L"OK"};
const Scene kBlunHaHa = {{Box(L"Ha Ha, You Can't Quit!!!"), kBlun.windows[0]}, L"OK"};
// Gondrel's form lists no controls, yet the focus is on a control captioned "&@", which is the
// hidden button that the HiddenButton cases reach by Alt+Shift+2, @ or Enter.
const Scene kGondrel = {{Form(L"Form1")}, L"&@", true};
const Scene kGondrelWelcome = {{Box(L"Welcome,  see if you can discover how to exit.")}, L"OK"};
const Scene kGondrelCongratulations = {{Box(L"Congratulations!"), Form(L"Form1")}, L"OK"};

// One row of the end table: the program, the screen before the last event, that event and the
// process's exit code. `expected` is the EndKind that JudgeEnd must return, or nullopt when the
// end must be judged a failure.
struct EndCase {
  const char* what;
  ProgramId program;
  Scene before;
  Act act;
  DWORD exitCode;
  std::optional<EndKind> expected;  // nothing: a failure
};

// Each way out is paired with near misses: the same keys on the wrong window, with the focus
// elsewhere, or beside the button. Each is also paired with the right act followed by a non-zero
// exit code such as 0xC0000005 or 3, which must be judged a failure.
const std::vector<EndCase> kEndCases = {
    {"Exit clicked", ProgramId::Window, kForm3, ClickAct(false, L"E&xit"), 0, EndKind::ExitButton},
    {"Alt+X on Form3", ProgramId::Window, kForm3, KeysAct({VK_MENU, 'X'}), 0, EndKind::ExitButton},
    {"Space on the focused Exit", ProgramId::Window, kForm3ExitFocused, KeysAct({VK_SPACE}), 0, EndKind::ExitButton},
    {"Space with Exit not focused", ProgramId::Window, kForm3, KeysAct({VK_SPACE}), 0, std::nullopt},
    {"X alone while a button has the focus", ProgramId::Window, kForm3ExitFocused, KeysAct({'X'}), 0,
     EndKind::ExitButton},
    {"X alone with no button focused", ProgramId::Window, kForm3, KeysAct({'X'}), 0, std::nullopt},
    {"Alt+X on Form1", ProgramId::Window, kForm1, KeysAct({VK_MENU, 'X'}), 0, std::nullopt},
    {"Alt+F4 on Form1", ProgramId::Window, kForm1, KeysAct({VK_MENU, VK_F4}), 0, EndKind::FormClosed},
    {"Alt+F4 on a greeting box", ProgramId::Window, kForm2Greeting, KeysAct({VK_MENU, VK_F4}), 0, std::nullopt},
    {"Exit clicked, then a crash", ProgramId::Window, kForm3, ClickAct(false, L"E&xit"), 0xC0000005, std::nullopt},
    {"(Just kidding) OK clicked", ProgramId::Blun, kBlunJustKidding, ClickAct(true, L"OK"), 0, EndKind::QuitAfterYes},
    {"(Just kidding) escaped", ProgramId::Blun, kBlunJustKidding, KeysAct({VK_ESCAPE}), 0, EndKind::QuitAfterYes},
    {"(Just kidding) clicked beside OK", ProgramId::Blun, kBlunJustKidding, ClickAct(true, L""), 0, std::nullopt},
    {"Ha Ha dismissed", ProgramId::Blun, kBlunHaHa, KeysAct({VK_RETURN}), 0, std::nullopt},
    {"Alt+F4 on Blun's form", ProgramId::Blun, kBlun, KeysAct({VK_MENU, VK_F4}), 0, EndKind::FormClosed},
    {"Space on Blun's form", ProgramId::Blun, kBlun, KeysAct({VK_SPACE}), 0, std::nullopt},
    {"Alt+Shift+2", ProgramId::Gondrel, kGondrel, KeysAct({VK_MENU, VK_SHIFT, '2'}), 0, EndKind::HiddenButton},
    {"@ alone", ProgramId::Gondrel, kGondrel, KeysAct({VK_SHIFT, '2'}), 0, EndKind::HiddenButton},
    {"Enter on the hidden button", ProgramId::Gondrel, kGondrel, KeysAct({VK_RETURN}), 0, EndKind::HiddenButton},
    {"Space on the welcome", ProgramId::Gondrel, kGondrelWelcome, KeysAct({VK_SPACE}), 0, std::nullopt},
    {"Congratulations dismissed", ProgramId::Gondrel, kGondrelCongratulations, KeysAct({VK_SPACE}), 0,
     EndKind::Congratulated},
    {"Congratulations closed by its close button", ProgramId::Gondrel, kGondrelCongratulations, CloseButtonAct(), 0,
     EndKind::Congratulated},
    {"a click on the welcome's title bar", ProgramId::Gondrel, kGondrelWelcome, ClickAct(true, L""), 0, std::nullopt},
    {"a click on Gondrel's picture", ProgramId::Gondrel, kGondrel, ClickAct(false, L""), 0, std::nullopt},
    {"Alt+F4 on Gondrel's form", ProgramId::Gondrel, kGondrel, KeysAct({VK_MENU, VK_F4}), 0, EndKind::FormClosed},
    {"Alt+Shift+2 after a crash", ProgramId::Gondrel, kGondrel, KeysAct({VK_MENU, VK_SHIFT, '2'}), 3, std::nullopt},
};

// Names either side of a mismatch for the message, so that nullopt reads as "a failure".
std::string Show(const std::optional<EndKind>& end) { return end ? Describe(*end) : "a failure"; }

}  // namespace

TEST(Ends, AreJudgedByWhatWasOnScreenAndWhatTheLastEventDid) {
  std::ostringstream mismatches;
  // Every wrong row is gathered into one text rather than stopping at the first, and the final
  // check compares that text with the empty string.
  for (const EndCase& test : kEndCases) {
    const Judgement judgement = JudgeEnd(test.program, test.before, test.act, test.exitCode);
    if (judgement.end != test.expected) {
      mismatches << "  " << test.what << ": expected " << Show(test.expected) << ", got " << Show(judgement.end)
                 << " (" << judgement.failure << ")\n";
    }
    // A failure must always carry its reason; an empty reason counts as a mismatch of its own.
    if (!judgement.end && judgement.failure.empty()) {
      mismatches << "  " << test.what << ": a failure without a reason\n";
    }
  }
  EXPECT_EQ(mismatches.str(), "");
}

TEST(Ends, AFailureNamesTheExitCodeTheEventAndTheScreen) {
  // A crash's reason must give the exit code in hexadecimal and quote the clicked control's
  // caption.
  const Judgement crash = JudgeEnd(ProgramId::Window, kForm3, ClickAct(false, L"E&xit"), 0xC0000005);
  EXPECT_THAT(crash.failure, HasSubstr("0xC0000005"));
  EXPECT_THAT(crash.failure, HasSubstr("\"E&xit\""));
  // A stray key's reason must give the event's description and the window it met, written as form
  // "caption".
  const Judgement stray = JudgeEnd(ProgramId::Blun, kBlun, KeysAct({VK_SPACE}), 0);
  EXPECT_THAT(stray.failure, HasSubstr("keys Space"));
  EXPECT_THAT(stray.failure, HasSubstr("form \"Blun 2001\""));
}

TEST(Ends, TheRunTimesErrorReportIsABoxThatSaysSo) {
  // Only a box counts as the run time's report: the same words in a form's caption do not, and
  // neither does a box with other text.
  EXPECT_TRUE(IsRuntimeErrorReport(Box(L"Run-time error '91':\r\n\r\nObject variable not set")));
  EXPECT_FALSE(IsRuntimeErrorReport(Form(L"Run-time error")));
  EXPECT_FALSE(IsRuntimeErrorReport(Box(L"Congratulations!")));
}

TEST(Ends, ProgramsAreNamedBothWays) {
  // NameOf and ProgramNamed must undo each other over every program in kPrograms, and a name
  // outside them gives nullopt.
  for (ProgramId program : kPrograms) EXPECT_EQ(ProgramNamed(NameOf(program)), program);
  EXPECT_EQ(ProgramNamed("Notepad"), std::nullopt);
}

TEST(Summary, GivesTheSeedTheCountsTheEndsAndEachFailure) {
  Report report;
  report.program = ProgramId::Gondrel;
  report.seed = 4242;
  report.eventsSent = 300;
  report.starts = 31;
  // Each end kind appears in the summary as its description, then its count, then a semicolon.
  report.ends = {{EndKind::HiddenButton, 27}, {EndKind::Congratulated, 2}};
  // A Failure's members in order: the index of the event after which it showed, that event's
  // description, and what went wrong.
  report.failures = {{117, "keys Space", "not answering for 5 s"}};
  const std::string summary = Summarise(report);
  EXPECT_THAT(summary, HasSubstr("soak Gondrel: seed 4242, 300 events, 31 starts"));
  EXPECT_THAT(summary, HasSubstr("congratulations 2;"));
  EXPECT_THAT(summary, HasSubstr("hidden button 27;"));
  // The failure count comes first, then each failure on its own indented line as "after event N
  // (event): reason".
  EXPECT_THAT(summary, HasSubstr("failures: 1\n    after event 117 (keys Space): not answering for 5 s"));
}
