// SIGTERM, SIGINT and SIGHUP end the message loop the way a close request does, whatever the
// program is doing: waiting for input, inside a handler, or showing a message box, which they
// dismiss.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using namespace std::chrono_literals;

// Ends the test process with a message when the loop has not ended in time, instead of hanging.
class Watchdog {
  public:
    explicit Watchdog(const std::string& what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, 20s, [this] { return finished_; })) {
                  std::fprintf(stderr, "%s: the message loop still runs after 20 s\n",
                               what.c_str());
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

const SignalCase kSignals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

const MessageLog kDestroyed = {"main WM_DESTROY",     "child WM_DESTROY",  "child WM_NCDESTROY",
                               "child PostNcDestroy", "main WM_NCDESTROY", "main PostNcDestroy"};

class TerminationSignal : public PlatformTest, public ::testing::WithParamInterface<SignalCase> {
  protected:
    // Runs the loop until it ends; the log from then on must be the windows' destruction.
    void RunAndExpectClosed(const char* when, MessageLog before = {}) {
        const Watchdog watchdog(std::string(GetParam().name) + " " + when);
        EXPECT_EQ(app.Run(), 0) << when;
        MessageLog expected = std::move(before);
        expected.insert(expected.end(), kDestroyed.begin(), kDestroyed.end());
        const MessageLog got = TakeLog();
        EXPECT_EQ(got, expected) << GetParam().name << " " << when << "; got: " << Joined(got);
        EXPECT_FALSE(mainWnd->HasWindow());
        EXPECT_FALSE(child->HasWindow());
    }
};

TEST_P(TerminationSignal, ArrivingWhileTheLoopWaitsClosesTheWindows) {
    // From another thread, so it may interrupt any thread of the process.
    std::thread sender([signal = GetParam().signal] {
        std::this_thread::sleep_for(100ms);
        kill(getpid(), signal);
    });
    RunAndExpectClosed("while waiting");
    sender.join();
}

TEST_P(TerminationSignal, ArrivingInsideAHandlerClosesTheWindowsAfterIt) {
    child->onTimer = [](UINT_PTR) { raise(GetParam().signal); };
    ASSERT_EQ(child->SetTimer(1, 333, nullptr), 1u);
    ASSERT_TRUE(AfxQueueTimerTick(child.get(), 1));
    // Input queued behind the signal is not handled first.
    AfxPushKeyDown(TestLetterKey('n'));
    RunAndExpectClosed("inside a handler", {"child WM_TIMER 1"});
}

TEST_P(TerminationSignal, DismissesTheMessageBoxThenClosesTheWindows) {
    int boxResult = 0;
    child->onTimer = [this, &boxResult](UINT_PTR) {
        boxResult = child->MessageBox("Player left wins", "We've got winner", MB_OK);
    };
    AfxSetMessageBoxObserver([](const MessageBoxView&) { raise(GetParam().signal); });
    ASSERT_EQ(child->SetTimer(1, 333, nullptr), 1u);
    ASSERT_TRUE(AfxQueueTimerTick(child.get(), 1));
    RunAndExpectClosed("with the box open", {"child WM_TIMER 1"});
    AfxSetMessageBoxObserver({});
    EXPECT_EQ(boxResult, IDOK);
}

TEST(TerminationSignals, GetTheirFormerHandlersBackWhenThePlatformShutsDown) {
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    struct sigaction during {};
    {
        CWinApp app;
        ASSERT_TRUE(AfxWinInit()) << AfxGetLastError();
        CWnd main;
        const char* windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
        ASSERT_TRUE(
            main.CreateEx(0, windowClass, "Test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, 0));
        app.m_pMainWnd = &main;
        PostMessage(&main, WM_CLOSE, 0, 0);
        EXPECT_EQ(app.Run(), 0);
        sigaction(SIGHUP, nullptr, &during);
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_NE(during.sa_handler, before.sa_handler) << "caught once the loop has run";
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "given back by the shutdown";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::ValuesIn(kSignals),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform_test
