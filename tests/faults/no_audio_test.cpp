// Without an audio device every command still works and the program stays silent: each click and
// beep is attempted, returns 0, and nothing is written to standard error. (What a click costs
// without a device is measured in click_cost_bench.cpp, not here.)
#include <unistd.h>

#include <array>
#include <cstdio>

#include "tests/integration/scorer_fixture.h"
#include "tests/support/env_guard.h"

namespace {

// Standard error goes to a temporary file for the life of the object.
class StandardErrorCapture {
  public:
    // The descriptor is swapped rather than the stream, so text written straight to descriptor 2,
    // by a library for instance, is caught too. The flush comes before dup2 so that anything
    // already buffered still goes to the real standard error.
    StandardErrorCapture() : file(std::tmpfile()), saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file), STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        Restore();
        std::fclose(file);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture: Restore() flushes the last text into the file and puts the old descriptor
    // back, and only then is the file read from its start. Anything printed afterwards is no
    // longer caught.
    std::string Text() {
        Restore();
        std::rewind(file);
        std::string text;
        // An int, so that EOF stays distinct from a byte of value 0xFF.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

  private:
    // Runs at most once in effect: saved becomes -1, so the destructor's call after Text() does
    // nothing.
    void Restore() {
        if (saved < 0)
            return;
        // Must come before dup2, or text still buffered would go to the real standard error
        // instead of the file.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    std::FILE* file;
    int saved;
};

// The guard is a member, so it is constructed before SetUp() runs and destroyed after TearDown().
class NoAudioDevice : public ScorerFixture {
  protected:
    // SDL has no audio driver of this name, so no device can be opened.
    testsupport::EnvGuard noDevice{"SDL_AUDIODRIVER", "none"};
};

// One input and the state expected after it; throwerTotal belongs to the player to throw once the
// step is done.
struct Step {
    const char* name;
    void (*input)(NoAudioDevice&);
    int clicks, beeps;  // sound calls the step makes
    std::int32_t leftScore, rightScore, leftToThrow, typingTotal, throwerTotal;
};

// The steps share one fixture and build on each other, so their order matters: Enter commits the
// 60 typed in the step before it, giving 501 - 60 = 441.
const Step kSteps[] = {
    {"a dart", [](NoAudioDevice& f) { f.Click(320, 130); }, 1, 0, 441, 501, 1, 0, 60},
    {"Oops by click", [](NoAudioDevice& f) { f.Click(500, 450); }, 1, 0, 501, 501, 1, 0, 0},
    {"Oops with nothing to undo", [](NoAudioDevice& f) { f.Click(500, 450); }, 1, 1, 501, 501, 1, 0,
     0},
    {"digit row 6 and keypad 0",
     [](NoAudioDevice& f) {
         f.Digits("6");
         f.Key(TestKeypadDigitKey(0));
     },
     2, 0, 501, 501, 1, 1, 60},
    {"Enter commits", [](NoAudioDevice& f) { f.Key(TestKeyNamed(TestNamedKey::Return)); }, 1, 0,
     441, 501, 0, 0, 0},
    {"Backspace undoes the commit",
     [](NoAudioDevice& f) { f.Key(TestKeyNamed(TestNamedKey::Backspace)); }, 1, 0, 501, 501, 1, 1,
     60},
    {"Escape and O undo both digits",
     [](NoAudioDevice& f) {
         f.Key(TestKeyNamed(TestNamedKey::Escape));
         f.Key(TestLetterKey('o'));
     },
     2, 0, 501, 501, 1, 0, 0},
    {"N starts the second leg, silently", [](NoAudioDevice& f) { f.Key(TestLetterKey('n')); }, 0, 0,
     501, 501, 0, 0, 0},
    {"the New Leg area starts the third", [](NoAudioDevice& f) { f.Click(50, 460); }, 0, 0, 501,
     501, 1, 0, 0},
    {"typed totals down to 141",
     [](NoAudioDevice& f) {
         // Two turns of 180 leave 501 - 360 = 141. Each digit and each Return clicks once: 4 + 2 +
         // 4 + 2 = 12.
         for (const char* total : {"180", "0", "180", "0"})
             f.TypeTotal(total);
     },
     12, 0, 141, 501, 1, 0, 0},
    {"141 typed wins and the fourth leg starts with the right player",
     [](NoAudioDevice& f) { f.TypeTotal("141"); }, 4, 0, 501, 501, 0, 0, 0},
};

TEST_F(NoAudioDevice, EveryCommandWorksSilentlyAndPrintsNothing) {
    std::vector<std::string> boxes;
    // Queues the Return that closes the winner's box; the step expects 4 clicks, three digits and
    // one Return, so this one adds none.
    AfxSetMessageBoxObserver([&boxes](const MessageBoxView& view) {
        boxes.emplace_back(view.text);
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    StandardErrorCapture standardError;
    for (const Step& step : kSteps) {
        // The counts run on through the whole test, so each step is judged by the difference.
        const int clicksBefore = Clicks(), beepsBefore = Beeps();
        step.input(*this);
        const tolvane::MatchState& s = State();
        const std::int32_t throwerTotal = s.leftToThrow ? s.leftTurnTotal : s.rightTurnTotal;
        EXPECT_EQ(Clicks() - clicksBefore, step.clicks) << step.name;
        EXPECT_EQ(Beeps() - beepsBefore, step.beeps) << step.name;
        EXPECT_EQ(
            (std::array{s.leftScore, s.rightScore, s.leftToThrow, s.typingTotal, throwerTotal}),
            (std::array{step.leftScore, step.rightScore, step.leftToThrow, step.typingTotal,
                        step.throwerTotal}))
            << step.name << ": left score, right score, leftToThrow, typingTotal, thrower's total";
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Player left wins"});
    // Covers the beeps as well as the clicks.
    for (const SoundCall& call : sounds) {
        EXPECT_EQ(call.result, FALSE) << "a sound was played without an audio device";
    }
    EXPECT_EQ(standardError.Text(), "") << "nothing may be printed for the missing device";
}

}  // namespace
