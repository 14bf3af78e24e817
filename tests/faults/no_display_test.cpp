// Without a display the real executable must fail at once: a non-zero exit status and exactly one
// line on standard error that names the cause, nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/faults/child_process.h"
#include "tests/support/exec_check.h"

namespace {

using namespace std::chrono_literals;

struct NoDisplayCase {
    const char* name;
    std::optional<std::string> display;      // nothing: DISPLAY unset
    std::optional<std::string> videoDriver;  // nothing: SDL picks among the drivers that show
    const char* named;                       // what the line must name
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

const NoDisplayCase kCases[] = {
    {"DISPLAY unset", std::nullopt, "x11", "(DISPLAY is unset"},
    {"DISPLAY naming a server that does not exist", ":31987", "x11", "(DISPLAY=:31987"},
    {"no display and no driver named", std::nullopt, std::nullopt, "(DISPLAY is unset"},
    // Wayland asked for with no compositor to reach: the program's line, not libwayland's.
    {"SDL_VIDEODRIVER=wayland without a compositor", std::nullopt, "wayland",
     "no Wayland compositor"},
    // The console: this machine's tests run without a DRM device or with no right to one.
    {"the console asked for", std::nullopt, "KMSDRM", "; console: no "},
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, OneLineOnStandardErrorAndAFailingStatus) {
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    // No Wayland session either, as on a machine with no display at all.
    const ChildOutcome outcome = RunChild(TOLVANE_EXECUTABLE,
                                          {{"DISPLAY", GetParam().display},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"XDG_RUNTIME_DIR", std::nullopt},
                                           {"SDL_VIDEODRIVER", GetParam().videoDriver}},
                                          20s);
    ASSERT_FALSE(outcome.timedOut) << GetParam().name << ": still running after 20 s";
    ASSERT_TRUE(outcome.exitStatus) << GetParam().name << ": ended by a signal";
    EXPECT_NE(*outcome.exitStatus, 0) << GetParam().name;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
        << GetParam().name << ": standard error was [" << outcome.err << "]";
    EXPECT_TRUE(outcome.err.ends_with("\n")) << "[" << outcome.err << "]";
    EXPECT_TRUE(outcome.err.starts_with("tolvane: ")) << "[" << outcome.err << "]";
    EXPECT_NE(outcome.err.find("not available"), std::string::npos)
        << GetParam().name << ": the line must name the missing display, got [" << outcome.err
        << "]";
    EXPECT_NE(outcome.err.find(GetParam().named), std::string::npos)
        << GetParam().name << ": the line must name [" << GetParam().named << "], got ["
        << outcome.err << "]";
    EXPECT_EQ(outcome.out, "") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
