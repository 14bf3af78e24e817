// Keys as a desktop sends them to the real executable under Xvfb, with a sound device that plays
// in real time: a key held down auto-repeats faster than each undo's click plays, and a tool
// types faster than any hand. Neither leaves work queued up nor loses a key.
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/faults/xvfb_scorer.h"
#include "tests/support/reaction_bound.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::PanelReading;

long MsBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// The panel without the blinking: the score of the player to throw is blank half of the time,
// and then keeps the value read before; a total being typed changes colour, so only its digits
// count.
struct SteadyPanel {
    std::string leftScore, rightScore, rest;
    friend bool operator==(const SteadyPanel&, const SteadyPanel&) = default;
};

SteadyPanel Steady(const PanelReading& p, const SteadyPanel& before) {
    SteadyPanel steady{XvfbScorer::Value(p.leftScore), XvfbScorer::Value(p.rightScore),
                       XvfbScorer::Value(p.leftTotal) + "|" + XvfbScorer::Value(p.rightTotal)};
    for (int i = 1; i <= 6; ++i)
        steady.rest += "|" + p.slots[i];
    if (steady.leftScore.empty())
        steady.leftScore = before.leftScore;
    if (steady.rightScore.empty())
        steady.rightScore = before.rightScore;
    return steady;
}

class DesktopKeys : public XvfbScorer {
  protected:
    // Twenty turns of a typed 1, each a digit and a commit: forty actions to undo.
    void TypeTwentyOnes() {
        for (int turn = 0; turn < 20; ++turn) {
            x.PressKey("1");
            x.PressKey("Return");
        }
        PanelReading last;
        ASSERT_TRUE(WaitForPanel(
            [](const PanelReading& p) {
                return Value(p.leftScore) == "491" && Value(p.rightScore) == "491";
            },
            20s, &last))
            << "both players at 491 expected, read " << last.leftScore << " | " << last.rightScore;
    }

    // Holds Backspace down for the time given (the server auto-repeats it) and returns when it
    // was let go.
    Clock::time_point HoldBackspace(std::chrono::milliseconds held) {
        const KeyCode backspace = XKeysymToKeycode(display, XStringToKeysym("BackSpace"));
        XTestFakeKeyEvent(display, backspace, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(held);
        XTestFakeKeyEvent(display, backspace, False, CurrentTime);
        XSync(display, False);
        return Clock::now();
    }
};

TEST_F(DesktopKeys, AfterAHeldKeyIsReleasedThePanelStopsChangingAtOnce) {
    TypeTwentyOnes();
    const Clock::time_point released = HoldBackspace(1500ms);
    const SteadyPanel atRelease = Steady(Panel(), {"491", "491", ""});
    SteadyPanel last = atRelease;
    Clock::time_point lastChange = released;
    int changes = 0;
    while (Clock::now() - released < 2s) {
        const SteadyPanel now = Steady(Panel(), last);
        if (!(now == last)) {
            lastChange = Clock::now();
            ++changes;
        }
        last = now;
    }
    const auto undone = [](const SteadyPanel& p) {
        return 2 * (std::atoi(p.leftScore.c_str()) + std::atoi(p.rightScore.c_str()) - 2 * 491);
    };
    EXPECT_GE(undone(atRelease), 4) << "the key repeated while held";
    EXPECT_LE(MsBetween(released, lastChange), testsupport::ReactionBoundMs(300))
        << "about " << undone(atRelease) << " actions undone by the release and "
        << undone(last) - undone(atRelease) << " more in " << changes
        << " panel changes after it, the last " << MsBetween(released, lastChange) << " ms after";
}

TEST_F(DesktopKeys, ADigitTypedRightAfterAHeldKeyShowsAtOnce) {
    TypeTwentyOnes();
    HoldBackspace(1500ms);
    x.PressKey("7");
    const Clock::time_point typed = Clock::now();
    // The digit stands last in the total of the player to throw (after a typed 1 when an undone
    // commit gave it back).
    PanelReading last;
    const bool shown = WaitForPanel(
        [](const PanelReading& p) {
            for (const std::string* total : {&p.leftTotal, &p.rightTotal}) {
                const std::string digits = Value(*total);
                if (!digits.empty() && digits.back() == '7')
                    return true;
            }
            return false;
        },
        20s, &last);
    const long took = MsBetween(typed, Clock::now());
    ASSERT_TRUE(shown) << "the 7 never showed; totals " << last.leftTotal << " | "
                       << last.rightTotal;
    EXPECT_LE(took, testsupport::ReactionBoundMs(300))
        << "the 7 showed " << took << " ms after it was typed";
}

TEST_F(DesktopKeys, KeysSentAtMachineSpeedAllActAcrossTheWinnerBox) {
    // SDL's X11 driver takes a key pressed again within 2 ms of its release for an auto-repeat;
    // how many such pairs arrive together depends on timing, so the line is sent several times.
    constexpr int kRuns = 10;
    const std::string command = "DISPLAY=" + x.DisplayName() +
                                " xdotool key --delay 0 1 8 0 Return 0 Return 1 8 0 Return 0 "
                                "Return 1 4 1 Return Return 1 0 0 Return";
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0)
            StartScorer();
        ASSERT_EQ(std::system(command.c_str()), 0) << "xdotool failed: is it installed?";
        // 180, 0, 180, 0 and 141 win the leg for the left player; the second Return closes the
        // winner's box and the right player, first to throw in the new leg, scores 100.
        PanelReading last;
        const bool shown = WaitForPanel(
            [](const PanelReading& p) {
                return Value(p.leftScore) == "501" && Value(p.rightScore) == "401";
            },
            10s, &last);
        EXPECT_TRUE(shown) << "run " << run + 1 << ": 501 | 401 expected, read " << last.leftScore
                           << " | " << last.rightScore << ", totals " << last.leftTotal << " | "
                           << last.rightTotal;
        x.PressKey("e");
        ExpectCleanExit("E after run " + std::to_string(run + 1));
    }
}

}  // namespace
