// The real executable loses its X server, as at logout (SIGTERM to the server) or in a crash
// (SIGKILL), while idle, while the clicks of darts play and while the winner's box is open. Every
// time it must end within 2 s of the server's end with status 1 and one line on standard error:
// never hang or spin on the dead connection. SDL's dummy audio driver plays in real time, so each
// click takes as long as with a sound card.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/faults/child_process.h"
#include "tests/support/exec_check.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kClientX = 193, kClientY = 145;  // the board's client area on this screen
constexpr std::uint32_t kPurple = 0x800080;
constexpr std::uint32_t kBoxCaptionBar = 0x000080;
constexpr auto kDeadline = 2s;
constexpr const char* kLostLine = "tolvane: lost the connection to the display\n";

enum class Moment { Idle, ClicksPlaying, WinnerBoxOpen };

// How long after the moment is reached the server is ended, and with which signal.
struct Ending {
    std::chrono::milliseconds after;
    int signal;
};

struct LossCase {
    const char* name;
    Moment moment;
    std::vector<Ending> endings;  // one run each, every one with a fresh server and scorer
    // Standard descriptors the scorer starts with closed, as a shell's 2>&- leaves them: the X
    // connection must not become standard error, and the one line cannot be written then.
    std::vector<int> closedStreams = {};
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

// The delays spread the server's end over the 333 ms blink period, so that it finds the scorer
// waiting for input, drawing a tick, or with SDL's timer thread waking the wait through its own
// connection.
const std::vector<Ending> kOverABlinkPeriod{{0ms, SIGTERM},   {40ms, SIGKILL},  {90ms, SIGTERM},
                                            {150ms, SIGKILL}, {210ms, SIGTERM}, {260ms, SIGKILL},
                                            {330ms, SIGTERM}, {700ms, SIGKILL}};

const LossCase kCases[] = {
    {"idle", Moment::Idle, kOverABlinkPeriod},
    // The first dart has been drawn, so the clicks of the four after it are still to be heard.
    {"clicks playing",
     Moment::ClicksPlaying,
     {{0ms, SIGTERM},
      {0ms, SIGKILL},
      {20ms, SIGTERM},
      {40ms, SIGKILL},
      {60ms, SIGTERM},
      {90ms, SIGKILL},
      {120ms, SIGTERM},
      {150ms, SIGKILL}}},
    {"winner's box open", Moment::WinnerBoxOpen, kOverABlinkPeriod},
    {"idle, standard error closed",
     Moment::Idle,
     {{0ms, SIGTERM}, {90ms, SIGKILL}, {210ms, SIGTERM}},
     {STDERR_FILENO}},
    {"idle, all three standard streams closed",
     Moment::Idle,
     {{0ms, SIGTERM}, {150ms, SIGKILL}},
     {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
};

bool HasExited(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// User and system CPU time of a running process, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the parenthesised name: state is the 3rd, utime the 14th, stime the 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// What a process that outlived its deadline is doing: spinning, or waiting.
std::string DescribeStuck(pid_t pid) {
    const long before = CpuTicks(pid);
    std::this_thread::sleep_for(500ms);
    const long used = CpuTicks(pid) - before;
    const long percent = used * 100 * 2 / sysconf(_SC_CLK_TCK);  // over half a second
    return "still running " + std::to_string(kDeadline.count()) +
           " s after the server ended, using " + std::to_string(percent) + " % of a core";
}

class LostDisplay : public ::testing::TestWithParam<LossCase> {
  protected:
    void SetUp() override {
        if (const auto why = testsupport::WhyTheKernelCannotStart(TOLVANE_EXECUTABLE))
            GTEST_SKIP() << *why;
    }

    // One run: a fresh server and scorer, the moment reached, the server ended; the failures name
    // the run.
    void Run(const Ending& ending, const std::string& run) {
        testsupport::XvfbServer x{kScreenW, kScreenH};
        ChildProcess scorer(TOLVANE_EXECUTABLE,
                            {{"DISPLAY", x.DisplayName()},
                             {"SDL_VIDEODRIVER", "x11"},
                             {"SDL_AUDIODRIVER", "dummy"}},
                            GetParam().closedStreams);
        ASSERT_TRUE(testsupport::WaitUntil(
            [&x] { return x.Screenshot().At(kClientX, kClientY) == kPurple; }, 20s))
            << run << ": the board did not appear";
        ASSERT_NO_FATAL_FAILURE(Reach(x, GetParam().moment, run));
        std::this_thread::sleep_for(ending.after);
        x.End(ending.signal);

        const bool ended =
            testsupport::WaitUntil([&] { return HasExited(scorer.Pid()); }, kDeadline);
        const std::string stuck = ended ? "" : DescribeStuck(scorer.Pid());
        const ChildOutcome outcome = scorer.Finish(ended ? 10s : 100ms);
        EXPECT_TRUE(ended) << run << ": " << stuck;
        EXPECT_EQ(outcome.exitStatus, std::optional<int>(1))
            << run << (outcome.signal ? ": ended by signal " + std::to_string(outcome.signal) : "");
        const bool errClosed = std::count(GetParam().closedStreams.begin(),
                                          GetParam().closedStreams.end(), STDERR_FILENO) > 0;
        EXPECT_EQ(outcome.err, errClosed ? "" : kLostLine) << run;
        EXPECT_EQ(outcome.out, "") << run;
    }

    void Reach(testsupport::XvfbServer& x, Moment moment, const std::string& run) {
        switch (moment) {
            case Moment::Idle:
                return;
            case Moment::ClicksPlaying: {
                for (int dart = 0; dart < 5; ++dart)
                    x.Click(kClientX + 320, kClientY + 130);  // triple 20 each
                // The left player's darts stay on show through the right player's turn.
                std::string last;
                ASSERT_TRUE(testsupport::WaitUntil(
                    [&] {
                        last = ReadPanel(x).slots[1];
                        return last == "y3 yx y2 y0";
                    },
                    20s))
                    << run << ": the first dart did not show, its slot reads [" << last << "]";
                return;
            }
            case Moment::WinnerBoxOpen:
                ASSERT_FALSE(BoxShown(x.Screenshot())) << run << ": a box before the leg was won";
                // Left 180, right 0, left 180, right 0, left 141: the left player wins.
                for (const char* total : {"180", "0", "180", "0", "141"}) {
                    for (const char* digit = total; *digit; ++digit)
                        x.PressKey(std::string(1, *digit).c_str());
                    x.PressKey("Return");
                }
                ASSERT_TRUE(testsupport::WaitUntil([&x] { return BoxShown(x.Screenshot()); }, 20s))
                    << run << ": the winner's box did not appear; left score ["
                    << ReadPanel(x).leftScore << "]";
                return;
        }
    }

    testsupport::PanelReading ReadPanel(testsupport::XvfbServer& x) {
        return testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY);
    }

    // The box's caption bar is the only dark blue the program draws.
    static bool BoxShown(const testsupport::Picture& screen) {
        return std::count(screen.pixels.begin(), screen.pixels.end(), kBoxCaptionBar) > 1000;
    }

    testsupport::ProgramPictures pictures;
};

TEST_P(LostDisplay, EndsAtOnceWithOneLine) {
    const LossCase& c = GetParam();
    for (std::size_t i = 0; i < c.endings.size(); ++i) {
        const Ending& ending = c.endings[i];
        const std::string run = std::string(c.name) + ", run " + std::to_string(i + 1) + ": " +
                                (ending.signal == SIGKILL ? "SIGKILL" : "SIGTERM") + " " +
                                std::to_string(ending.after.count()) + " ms after";
        Run(ending, run);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, LostDisplay, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
