// Displays on which SDL's video driver has no framebuffer of its own for the default window: a
// Wayland compositor without X (weston nested in Xvfb through its x11 backend, the scorer given no
// DISPLAY) and an X screen of 30 bits. The real executable must start there, draw its board, show
// what keys change, and end on E as cleanly as anywhere: status 0, nothing on either stream.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/faults/child_process.h"
#include "tests/faults/xvfb_scorer.h"
#include "tests/support/nested_weston.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kClientX = 193, kClientY = 145;  // the board's client area on this screen
constexpr std::uint32_t kPurple = 0x800080;

struct DisplayCase {
    const char* name;
    int depth;    // of the Xvfb screen
    bool weston;  // the scorer shows its window through weston, not on the X screen itself
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

const DisplayCase kCases[] = {
    {"weston through its x11 backend, no DISPLAY", 24, true},
    {"a 30-bit X screen", 30, false},
};

bool HasExited(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

class NoOwnFramebuffer : public ::testing::TestWithParam<DisplayCase> {
  protected:
    // Starts weston where the case has it; the scorer's environment for the case's display.
    std::vector<EnvChange> ScorerEnvironment() {
        std::vector<EnvChange> environment{{"SDL_AUDIODRIVER", "dummy"}};
        if (!GetParam().weston) {
            environment.insert(environment.end(),
                               {{"DISPLAY", x.DisplayName()}, {"SDL_VIDEODRIVER", "x11"}});
            return environment;
        }
        weston.emplace(x.DisplayName(), kScreenW, kScreenH);
        environment.insert(environment.end(),
                           {{"DISPLAY", std::nullopt},
                            {"XDG_RUNTIME_DIR", weston->RuntimeDir()},
                            {"WAYLAND_DISPLAY", testsupport::NestedWeston::kSocket},
                            {"SDL_VIDEODRIVER", "wayland"}});
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        return environment;
    }
    // The scorer starts, draws its board, shows what keys change and ends on E as cleanly as
    // anywhere.
    void ExpectStartsDrawsShowsKeysAndEndsOnE() {
        const DisplayCase& c = GetParam();
        ChildProcess scorer(TOLVANE_EXECUTABLE, ScorerEnvironment());
        const bool drawn = testsupport::WaitUntil(
            [&] {
                return x.Screenshot().At(kClientX, kClientY) == kPurple || HasExited(scorer.Pid());
            },
            20s);
        if (!drawn || HasExited(scorer.Pid())) {
            kill(scorer.Pid(), SIGTERM);
            const ChildOutcome outcome = scorer.Finish(5s);
            FAIL() << c.name << ": the board did not appear; the scorer wrote [" << outcome.err
                   << "]";
        }
        // The pointer goes to the black area: keys reach the window under it, and weston draws it.
        x.MoveTo(5, 5);
        ExpectLeftScore("501", "at start");
        EXPECT_EQ(XvfbScorer::Value(Panel().rightScore), "501") << c.name;
        x.PressKey("4");
        x.PressKey("Return");
        ExpectLeftScore("497", "after 4 and Return");
        x.PressKey("e");
        const ChildOutcome outcome = scorer.Finish(10s);
        EXPECT_FALSE(outcome.timedOut) << c.name << ": still running 10 s after E";
        EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
    }

    testsupport::PanelReading Panel() {
        return testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY);
    }
    void ExpectLeftScore(const std::string& value, const char* when) {
        std::string last;
        const bool shown = testsupport::WaitUntil(
            [&] {
                last = Panel().leftScore;
                return XvfbScorer::Value(last) == value;
            },
            10s);
        EXPECT_TRUE(shown) << GetParam().name << ", " << when << ": left score " << value
                           << " expected, last read [" << last << "]";
    }

    testsupport::XvfbServer x{kScreenW, kScreenH, GetParam().depth};
    std::optional<testsupport::NestedWeston> weston;
    std::vector<EnvChange> extraEnvironment;  // for the scorer on weston
    testsupport::ProgramPictures pictures;
};

TEST_P(NoOwnFramebuffer, StartsDrawsTheBoardShowsKeysAndEndsOnE) {
    ExpectStartsDrawsShowsKeysAndEndsOnE();
}

// With SDL's framebuffer emulation forbidden from the environment, which outranks the program's
// own setting, SDL's renderer cannot back the window: on Wayland the scorer's own buffers do.
class EmulationForbidden : public NoOwnFramebuffer {
  protected:
    EmulationForbidden() { extraEnvironment.push_back({"SDL_FRAMEBUFFER_ACCELERATION", "0"}); }
};

TEST_P(EmulationForbidden, StartsThroughBuffersOfItsOwn) {
    ExpectStartsDrawsShowsKeysAndEndsOnE();
}

INSTANTIATE_TEST_SUITE_P(Displays, NoOwnFramebuffer, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });
INSTANTIATE_TEST_SUITE_P(Wayland, EmulationForbidden, ::testing::Values(kCases[0]),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
