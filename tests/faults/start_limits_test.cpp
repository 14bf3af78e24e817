// The real executable started with too few file descriptors or too little address space, on a
// real X server whose desktop asks for a scale above 1: a scale query that cannot connect says so
// in one line and the board comes at scale 1; a window surface that cannot be had for lack of
// memory ends the start with one line naming the cause and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/faults/child_process.h"
#include "tests/support/exec_check.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kPurple = 0x800080;  // the board's top-left corner

// The scorer run by the shell under a limit ("ulimit -n 5"), with no descriptor beyond the
// standard three.
std::unique_ptr<ChildProcess> StartLimited(const std::string& limit,
                                           const testsupport::XvfbServer& x) {
    return std::make_unique<ChildProcess>(
        "/bin/sh",
        std::vector<std::string>{"-c", "exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; " + limit +
                                           " && exec " TOLVANE_EXECUTABLE},
        std::vector<EnvChange>{{"DISPLAY", x.DisplayName()},
                               {"SDL_VIDEODRIVER", "x11"},
                               {"SDL_AUDIODRIVER", "dummy"}});
}

long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(StartLimits, AScaleQueryWithoutADescriptorSaysSoAndShowsTheBoardAtScaleOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the sanitizers test memory through a pipe of their own, which the limit leaves "
           "no descriptor for: they then report valid objects as invalid";
#endif
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    testsupport::XvfbServer x{1280, 960};  // 640 x 480 at scale 2
    ASSERT_TRUE(x.MergeResources("Xft.dpi: 192"));
    // Standard descriptors, SDL's two connections to the display and nothing to spare.
    const auto scorer = StartLimited("ulimit -n 5", x);
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return x.Screenshot().At((1280 - 640) / 2 + 1, (960 - 480) / 2 + 1) == kPurple; },
        20s))
        << "no board at scale 1";
    x.PressKey("e");
    const ChildOutcome outcome = scorer->Finish(30s);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(0));
    EXPECT_TRUE(outcome.err.starts_with("tolvane: cannot read the desktop's scale"))
        << "[" << outcome.err << "]";
    EXPECT_EQ(Lines(outcome.err), 1) << "[" << outcome.err << "]";
}

TEST(StartLimits, TooLittleMemoryForTheWindowEndsTheStartWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the address sanitizer's shadow memory cannot live under an address space limit";
#endif
    // A cross build's programs run under qemu-user (which the cross tests name in the
    // environment), whose code buffer alone is larger than the limit.
    if (std::getenv("QEMU_LD_PREFIX"))
        GTEST_SKIP() << "qemu-user cannot start under an address space limit of 50 MB";
    if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
        GTEST_SKIP() << *why;
    testsupport::XvfbServer x{1920, 1440};  // 640 x 480 at scale 3
    ASSERT_TRUE(x.MergeResources("Xft.dpi: 288"));
    // Enough to start, not for the window's 1920 x 1440 surface (about 11 MB) on top.
    const ChildOutcome outcome = StartLimited("ulimit -v 50000", x)->Finish(30s);
    EXPECT_EQ(outcome.exitStatus, std::optional<int>(1));
    EXPECT_TRUE(outcome.err.starts_with("tolvane: ")) << "[" << outcome.err << "]";
    EXPECT_NE(outcome.err.find("Out of memory"), std::string::npos) << "[" << outcome.err << "]";
    EXPECT_EQ(Lines(outcome.err), 1) << "[" << outcome.err << "]";
}

}  // namespace
