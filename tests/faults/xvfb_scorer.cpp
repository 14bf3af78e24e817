// Start-up, panel reading and the end of the scorer under Xvfb.
#include "tests/faults/xvfb_scorer.h"

#include <X11/Xlib.h>

#include "tests/support/exec_check.h"

namespace {

using namespace std::chrono_literals;

// SetUp connects the test to the X server before launching the scorer, and StartScorer waits for
// the purple corner pixel. After that, score checks poll: each reading decodes a new screenshot,
// and the digits are compared until they match or time runs out. ExpectCleanExit waits for the
// child's end and then checks its status and output.
constexpr std::uint32_t kPurple = 0x800080;  // the board's top-left corner

}  // namespace

void XvfbScorer::SetUp() {
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    display = XOpenDisplay(x.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    StartScorer();
}

void XvfbScorer::TearDown() {
    // GoogleTest calls TearDown even when SetUp skipped the test, and display is then still null.
    if (display)
        XCloseDisplay(display);
}

void XvfbScorer::StartScorer() {
    std::vector<EnvChange> environment{{"DISPLAY", x.DisplayName()}, {"SDL_VIDEODRIVER", "x11"}};
    // Read at each start, so a change to audio affects only scorers started after it.
    environment.insert(environment.end(), audio.begin(), audio.end());
    scorer = std::make_unique<ChildProcess>(TOLVANE_EXECUTABLE, environment);
    ASSERT_TRUE(testsupport::WaitUntil(
        [this] { return x.Screenshot().At(kClientX, kClientY) == kPurple; }, 20s))
        << "the board did not appear";
}

std::string XvfbScorer::Value(const std::string& cells) {
    std::string digits;
    // Colour letters and blanks drop out, so a blinking score reads the same in both phases: "R5
    // R0 R1" and "Y5 Y0 Y1" both give "501".
    for (char c : cells) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

testsupport::PanelReading XvfbScorer::Panel() {
    return testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY);
}

bool XvfbScorer::WaitForPanel(
    const std::function<bool(const testsupport::PanelReading&)>& condition,
    std::chrono::milliseconds timeout, testsupport::PanelReading* last) {
    return testsupport::WaitUntil(
        [&] {
            *last = Panel();
            return condition(*last);
        },
        timeout);
}

void XvfbScorer::ExpectLeftScore(const std::string& value) {
    testsupport::PanelReading last;
    const bool shown = WaitForPanel(
        [&](const testsupport::PanelReading& p) { return Value(p.leftScore) == value; }, 20s,
        &last);
    EXPECT_TRUE(shown) << "left score " << value << " expected, last read [" << last.leftScore
                       << "]";
}

void XvfbScorer::ExpectCleanExit(const std::string& how) {
    const ChildOutcome outcome = scorer->Finish(30s);
    EXPECT_FALSE(outcome.timedOut) << how << ": still running after 30 s";
    // An empty exitStatus fails here too, as it never equals an optional holding 0.
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << how;
    EXPECT_EQ(outcome.err, "") << how;
    EXPECT_EQ(outcome.out, "") << how;
}
