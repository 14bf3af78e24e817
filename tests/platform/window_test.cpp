// Windows on the dummy driver: geometry and border, message tables and default processing, mouse
// and key routing, focus, timers, paint requests, destruction and the end of the message loop.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "platform/app.h"
#include "platform/message_table.h"
#include "tests/platform/platform_fixture.h"
#include "tests/seam/testing.h"
#include "tests/support/env_guard.h"
#include "tests/support/exec_check.h"

namespace platform_test {
namespace {

using tolvane::platform::PackKeyData;
using tolvane::platform::PackPoint;

TEST_F(PlatformTest, ChildRectangleBorderAndClientArea) {
    CRect rect;
    // The main window fills the whole screen, so screen coordinates and its client coordinates
    // coincide. Later tests rely on this when they expect the main window to report the pointer
    // position unchanged.
    mainWnd->GetWindowRect(&rect);
    EXPECT_EQ(rect, screen);
    child->GetWindowRect(&rect);
    EXPECT_EQ(rect, kChildRect);
    // The client rectangle starts at (0, 0) whatever the window's position. The outer size is 300
    // x 200, and one border pixel on each side leaves 298 x 198.
    child->GetClientRect(&rect);
    EXPECT_EQ(rect, (CRect{0, 0, 298, 198})) << "the one-pixel border lies inside the rectangle";
    mainWnd->GetClientRect(&rect);
    EXPECT_EQ(rect, (CRect{0, 0, screen.Width(), screen.Height()}));

    struct PixelCase {
        const char* where;
        int x, y;
        COLORREF expected;
    };
    // Right and bottom edges are exclusive: the child spans x 100 to 399 and y 50 to 249. Column
    // 399 is therefore still border, 400 already belongs to the main window, and the last client
    // pixel is (398, 248).
    const PixelCase cases[] = {
        {"border, top-left corner", 100, 50, RGB(0, 0, 0)},
        {"border, bottom-right corner", 399, 249, RGB(0, 0, 0)},
        {"border, left edge", 100, 150, RGB(0, 0, 0)},
        {"border, top edge", 250, 50, RGB(0, 0, 0)},
        {"client, first pixel", 101, 51, kChildColor},
        {"client, last pixel", 398, 248, kChildColor},
        {"main window outside the child", 99, 49, kMainColor},
        {"main window right of the child", 400, 100, kMainColor},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.where << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(PlatformTest, MovedChildIsPaintedWhereItWentAndUncoveredWhereItWas) {
    // The new place has the same 300 x 200 size and overlaps the old one. (101, 51) lies in the
    // old rectangle but outside the new one, so it shows whether the uncovered part was repainted.
    // (201, 151) and (498, 348) are the first and last client pixels at the new place.
    const CRect moved{200, 150, 500, 350};
    ASSERT_TRUE(child->MoveWindow(moved));
    // Painting waits for the loop, so the pixels can be compared only after the queue has been
    // worked off.
    Pump();
    CRect rect;
    child->GetWindowRect(&rect);
    EXPECT_EQ(rect, moved);
    EXPECT_EQ(Pixel(101, 51), kMainColor) << "where the child was is the main window's again";
    EXPECT_EQ(Pixel(201, 151), kChildColor);
    EXPECT_EQ(Pixel(498, 348), kChildColor);
    EXPECT_FALSE(mainWnd->MoveWindow(CRect{0, 0, 10, 10}))
        << "the top-level window follows the desktop";
}

TEST_F(PlatformTest, MessagesReachTheTableHandlersWithTheirParameters) {
    struct MessageCase {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* logged;
    };
    // Each row pairs packed parameters with the text the recording window logs after unpacking
    // them. The negative point checks that the sign of both coordinates survives the packing, and
    // the count of 3 with flags 0x4000 must come out as "x3 repeated".
    const MessageCase cases[] = {
        {WM_TIMER, 7, 0, "child WM_TIMER 7"},
        {WM_KEYDOWN, 'A', PackKeyData(1, 0), "child WM_KEYDOWN 65 x1"},
        {WM_KEYDOWN, VK_BACK, PackKeyData(3, 0x4000), "child WM_KEYDOWN 8 x3 repeated"},
        {WM_MOUSEMOVE, 0, PackPoint(12, 34), "child WM_MOUSEMOVE (12,34)"},
        {WM_MOUSEMOVE, 0, PackPoint(-5, -7), "child WM_MOUSEMOVE (-5,-7)"},
        {WM_LBUTTONDOWN, 0, PackPoint(637, 477), "child WM_LBUTTONDOWN (637,477)"},
        {WM_SETFOCUS, 0, 0, "child WM_SETFOCUS from none"},
    };
    for (const MessageCase& c : cases) {
        // Sending calls the handler before it returns, so the log can be read without pumping.
        // Taking the log also empties it, which lets each row expect exactly one entry.
        AfxSendMessage(child.get(), c.message, c.wParam, c.lParam);
        EXPECT_EQ(TakeLog(), MessageLog{c.logged}) << "message 0x" << std::hex << c.message;
    }
    AfxSendMessage(child.get(), 0x0400, 1, 2);
    EXPECT_TRUE(TakeLog().empty()) << "a message without an entry goes to default processing";
    EXPECT_TRUE(child->HasWindow());
}

// A window whose WM_CLOSE handler may or may not pass the message on to default processing.
class CloseHandlingWnd : public CWnd {
  public:
    explicit CloseHandlingWnd(bool callDefault) : callDefault_(callDefault) {}
    void OnClose() {
        ++closes;
        // Default() takes no arguments: it works on the message being handled at the moment, so it
        // has to be called from within the handler. For WM_CLOSE it destroys the window, and
        // without the call the window stays open.
        if (callDefault_)
            Default();
    }
    int closes = 0;

  protected:
    MessageTable GetMessageMap() const override;

  private:
    static const MessageEntry kMessages[];
    bool callDefault_;
};
// The program binds no WM_CLOSE handler, so the table has no signature for it: the entry is made
// by hand.
const MessageEntry CloseHandlingWnd::kMessages[] = {
    {WM_CLOSE, [](CWnd& wnd, WPARAM, LPARAM) { static_cast<CloseHandlingWnd&>(wnd).OnClose(); }}};
MessageTable CloseHandlingWnd::GetMessageMap() const {
    return kMessages;
}

TEST_F(PlatformTest, DefaultProcessingOfCloseDestroysTheWindow) {
    struct CloseCase {
        const char* name;
        bool callDefault;
        bool destroyed;
    };
    const CloseCase cases[] = {{"handler passes on to Default", true, true},
                               {"handler keeps the window", false, false}};
    for (const CloseCase& c : cases) {
        // Each case gets a new window, because the first case destroys its own. The handler has to
        // run once in both cases, so the outcome depends on the call to Default alone.
        CloseHandlingWnd wnd(c.callDefault);
        ASSERT_TRUE(
            wnd.Create(windowClass, "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, mainWnd.get(), 2));
        // A posted message waits in the queue; the handler runs in the Pump that follows, not
        // here.
        EXPECT_TRUE(PostMessage(&wnd, WM_CLOSE, 0, 0));
        Pump();
        EXPECT_EQ(wnd.closes, 1) << c.name;
        EXPECT_EQ(wnd.HasWindow(), !c.destroyed) << c.name;
        EXPECT_EQ(wnd.Default(), 0) << "Default outside a handler does nothing";
    }
    // The child has no entry for WM_CLOSE, so the message falls through to default processing.
    // Since it is sent and not posted, the window is gone as soon as the call returns.
    AfxSendMessage(child.get(), WM_CLOSE);
    EXPECT_FALSE(child->HasWindow()) << "a window without a WM_CLOSE entry is destroyed";
}

TEST_F(PlatformTest, CloseRequestsDestroyChildrenFirstAndEndTheLoop) {
    struct CloseRequest {
        const char* name;
        std::function<void(CWnd*)> send;
    };
    const CloseRequest requests[] = {
        {"PostMessage WM_CLOSE", [](CWnd* wnd) { PostMessage(wnd, WM_CLOSE, 0, 0); }},
        {"window-manager close", [](CWnd*) { AfxPushWindowClose(); }},
        {"SDL quit", [](CWnd*) { AfxPushQuit(); }},
    };
    // The main window hears WM_DESTROY first, while its child still exists. The child then goes
    // through its whole destruction, and after that the main window gets WM_NCDESTROY and
    // PostNcDestroy. All three kinds of request must give this same order.
    const MessageLog expected = {"main WM_DESTROY",     "child WM_DESTROY",  "child WM_NCDESTROY",
                                 "child PostNcDestroy", "main WM_NCDESTROY", "main PostNcDestroy"};
    for (const CloseRequest& request : requests) {
        // The first request uses the windows the fixture has already made. Each request destroys
        // them, so the later rounds build them again before they start.
        if (!mainWnd->HasWindow())
            SetUp();
        // The timer has to exist before the close, or the refused tick further down would prove
        // nothing about timers ending with their window.
        ASSERT_EQ(child->SetTimer(1, 333, nullptr), 1u);
        request.send(mainWnd.get());
        // Run handles the request queued just before and returns once the main window is
        // destroyed. If a request failed to end the loop, the test would hang here instead of
        // failing.
        EXPECT_EQ(app.Run(), 0) << request.name;
        EXPECT_EQ(TakeLog(), expected) << request.name;
        EXPECT_EQ(app.m_pMainWnd, nullptr) << request.name;
        EXPECT_FALSE(mainWnd->HasWindow()) << request.name;
        EXPECT_FALSE(child->HasWindow()) << request.name;
        EXPECT_FALSE(AfxQueueTimerTick(child.get(), 1)) << "the timer ends with its window";
        EXPECT_FALSE(PostMessage(child.get(), WM_TIMER, 1, 0)) << "no window to post to";
    }
}

// A main window that deletes itself after its last message, as the program's does.
class SelfDeletingWnd : public CWnd {
  public:
    // The flag is held by reference, so the caller's bool must outlive the window.
    explicit SelfDeletingWnd(bool& deleted) : deleted_(deleted) {}
    ~SelfDeletingWnd() override { deleted_ = true; }

  protected:
    // The object must come from new, and nothing may touch its members after this call. It is the
    // last step of destruction, so no later message needs the object.
    void PostNcDestroy() override { delete this; }

  private:
    bool& deleted_;
};

TEST(PlatformLifetime, StartsAndStopsRepeatedlyInOneProcess) {
    // A second and third round show that stopping leaves nothing behind that would keep the
    // platform from starting again.
    for (int round = 0; round < 3; ++round) {
        bool deleted = false;
        {
            // The application object lives in the inner block, so its destructor has run by the
            // time the checks after the block look for leftovers.
            CWinApp app;
            ASSERT_EQ(AfxGetApp(), &app);
            ASSERT_TRUE(AfxWinInit()) << "round " << round << ": " << AfxGetLastError();
            const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
            const int width = GetSystemMetrics(SM_CXSCREEN);
            ASSERT_GT(width, 0) << "round " << round << ": " << AfxGetLastError();
            // No delete follows in the test: the window frees itself in PostNcDestroy, and the
            // pointer dangles once Run has returned.
            auto* wnd = new SelfDeletingWnd(deleted);
            ASSERT_TRUE(wnd->CreateEx(0, cls, "again", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                      GetSystemMetrics(SM_CYSCREEN), nullptr, 0))
                << "round " << round << ": " << AfxGetLastError();
            app.m_pMainWnd = wnd;
            wnd->UpdateWindow();
            AfxPumpPendingMessages();
            EXPECT_TRUE(AfxReadScreenPixel(0, 0).has_value()) << "round " << round;
            PostMessage(wnd, WM_CLOSE, 0, 0);
            EXPECT_EQ(app.Run(), 0);
            EXPECT_TRUE(deleted) << "round " << round << ": PostNcDestroy deleted the object";
            EXPECT_EQ(app.m_pMainWnd, nullptr);
        }
        EXPECT_EQ(AfxGetApp(), nullptr);
        // With 0 as its argument SDL_WasInit returns the mask of all subsystems that are running,
        // so 0 means that none is left.
        EXPECT_EQ(SDL_WasInit(0), 0u) << "round " << round << ": SDL is still running";
    }
}

// The objects outlive the application object: its end destroys their windows with the usual
// messages and leaves them without a handle, so their own destructors have nothing left to do.
TEST(PlatformLifetime, TheApplicationObjectDestroysTheWindowsLeftOpen) {
    // The log and both windows are declared outside the block of the application object. They have
    // to outlive it, because its destructor still sends them messages that write to the log.
    MessageLog log;
    RecordingWnd mainWnd("main", log, kMainColor);
    RecordingWnd child("child", log, kChildColor);
    {
        CWinApp app;
        ASSERT_TRUE(AfxWinInit()) << AfxGetLastError();
        const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
        ASSERT_TRUE(mainWnd.CreateEx(0, cls, "left open", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                                     nullptr, 0))
            << AfxGetLastError();
        ASSERT_TRUE(child.Create(cls, "", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, &mainWnd, 1));
        app.m_pMainWnd = &mainWnd;
        // The context is left unreleased on purpose: the end of the application object has to cope
        // with one still in use.
        ASSERT_NE(child.GetDC(), nullptr) << "a context never given back goes with the session";
        // Creation has logged messages of its own. Clearing the log as the last step of the block
        // leaves just what the application object's destructor causes.
        log.clear();
    }
    EXPECT_EQ(log, (MessageLog{"main WM_DESTROY", "child WM_DESTROY", "child WM_NCDESTROY",
                               "child PostNcDestroy", "main WM_NCDESTROY", "main PostNcDestroy"}));
    EXPECT_FALSE(mainWnd.HasWindow());
    EXPECT_FALSE(child.HasWindow());
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(PlatformLifetime, NoWindowBeforeThePlatformIsStarted) {
    CWinApp app;
    // An application object exists here but AfxWinInit has not been called. The metric is then 0
    // and the process goes on, unlike a call with no application object at all.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    CWnd wnd;
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    EXPECT_FALSE(wnd.CreateEx(0, cls, "x", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, 0));
    // The reason is copied before further platform calls are made, and it has to name the missing
    // step.
    const std::string reason = AfxGetLastError();
    EXPECT_NE(reason.find("AfxWinInit"), std::string::npos) << reason;
    EXPECT_EQ(SDL_WasInit(0), 0u) << "nothing of SDL starts before AfxWinInit";
}

// What a dying child wrote, without the lines an emulator running it adds of its own (qemu-user
// reports the signal that ended it: "qemu: uncaught target signal 6 (Aborted) - core dumped").
std::string WithoutEmulatorLines(const std::string& output) {
    // The text is taken line by line and each kept line gets a newline again, so a last line
    // without one gains it: "a" becomes "a\n". Empty input gives an empty string.
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // The prefix counts only at the start of a line; a line that mentions "qemu: " further on
        // is kept.
        if (!line.starts_with("qemu: "))
            kept += line + "\n";
    }
    return kept;
}

TEST(WithoutEmulatorLines, DropsOnlyTheEmulatorsOwnLines) {
    const struct {
        const char* output;
        const char* kept;
    } cases[] = {
        {"tolvane: gone\n", "tolvane: gone\n"},
        {"tolvane: gone\nqemu: uncaught target signal 6 (Aborted) - core dumped\n",
         "tolvane: gone\n"},
        {"qemu: uncaught target signal 11 (Segmentation fault) - core dumped\n", ""},
        {"a line naming qemu: kept\n", "a line naming qemu: kept\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutEmulatorLines(c.output), c.kept) << c.output;
}

// The program's application object lives as long as the process, so a platform call without one
// is a fault of the caller: it must end the process with a clear line, not touch freed state.
TEST(PlatformLifetimeDeathTest, ACallWithoutAnApplicationObjectEndsTheProcessWithOneLine) {
    // The threadsafe style runs the test program afresh for the child process. Where the system
    // cannot start it, the test is skipped, as a failure would say nothing about the platform.
    if (const auto why = testsupport::WhyTheKernelCannotStartThisProgram())
        GTEST_SKIP() << "the death test starts this program again, but " << *why;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death has to come from the missing application object, so none may be left over from an
    // earlier test in this process.
    ASSERT_EQ(AfxGetApp(), nullptr);
    // The filter runs on the child's error output before the comparison. The comparison is for
    // equality, so any further line from the program itself makes the test fail.
    EXPECT_DEATH(GetSystemMetrics(SM_CXSCREEN),
                 ::testing::ResultOf(WithoutEmulatorLines,
                                     ::testing::StrEq("tolvane: a platform call was made without "
                                                      "an application object\n")));
}

TEST(PlatformLifetime, MissingVideoDriverFailsCreationWithAReason) {
    // The driver name must be in the environment before AfxWinInit starts SDL. The guard is
    // declared before the application object and therefore outlives it.
    const testsupport::EnvGuard driver("SDL_VIDEODRIVER", "tolvane-no-such-driver");
    CWinApp app;
    EXPECT_FALSE(AfxWinInit());
    // The text is kept because the failed window creation below sets or repeats the last error,
    // and the two are compared.
    const std::string startFailure = AfxGetLastError();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    CWnd wnd;
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    EXPECT_FALSE(wnd.CreateEx(0, cls, "x", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, 0));
    EXPECT_FALSE(wnd.HasWindow());
    const std::string reason = AfxGetLastError();
    EXPECT_EQ(reason, startFailure) << "the window cannot be made for the reason the start failed";
    EXPECT_NE(reason.find("SDL_Init"), std::string::npos) << reason;
    EXPECT_NE(reason.find("tolvane-no-such-driver"), std::string::npos) << reason;
    EXPECT_EQ(app.Run(), 0) << "no main window: the loop ends at once";
}

TEST_F(PlatformTest, MouseGoesToTheTopmostWindowUnderThePointer) {
    // The sibling is created after the child and so lies above it. They overlap from x 300 to 399
    // and y 150 to 249, where the pointer must find the sibling.
    RecordingWnd sibling("sibling", log, RGB(0, 0, 128));
    ASSERT_TRUE(sibling.Create(windowClass, "", WS_CHILD | WS_VISIBLE, {300, 150, 500, 350},
                               mainWnd.get(), 3));
    Pump();
    // Creating and painting the sibling writes entries too; they are dropped so that the cases see
    // mouse messages alone.
    TakeLog();
    struct PointCase {
        int x, y;
        const char* logged;  // empty: no message
    };
    // Positions arrive in client coordinates. The child's client area starts at (101, 51), inside
    // its border, so (298, 248) becomes (197, 197). The sibling has no border, so (350, 200)
    // becomes (50, 50). Border pixels belong to the child but not to its client area: no message
    // is logged, and the main window behind does not get one either.
    const PointCase cases[] = {
        {50, 40, "main WM_MOUSEMOVE (50,40)"},
        {101, 51, "child WM_MOUSEMOVE (0,0)"},
        {298, 248, "child WM_MOUSEMOVE (197,197)"},
        {100, 50, ""},                               // the child's border
        {399, 100, ""},                              // the child's border, beside the sibling
        {350, 200, "sibling WM_MOUSEMOVE (50,50)"},  // the sibling lies on top of the child
        {450, 300, "sibling WM_MOUSEMOVE (150,150)"},
        {600, 400, "main WM_MOUSEMOVE (600,400)"},
    };
    for (const PointCase& c : cases) {
        AfxPushMouseMove(c.x, c.y);
        Pump();
        const MessageLog expected = *c.logged ? MessageLog{c.logged} : MessageLog{};
        EXPECT_EQ(TakeLog(), expected) << "pointer at (" << c.x << ", " << c.y << ")";
    }
    // 110 - 101 and 60 - 51 give (9, 9). The release leaves no entry in the log.
    AfxPushLeftButtonDown(110, 60);
    AfxPushLeftButtonUp(110, 60);
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_LBUTTONDOWN (9,9)"});
}

TEST_F(PlatformTest, KeysGoToTheFocusWindowIncludingRepeats) {
    // Letters arrive as their upper-case code, so 'n' is logged as 78, and the 7 of the digit row
    // as 55. The shift key leaves no entry, which is why four keys give three lines.
    AfxPushKeyDown(TestLetterKey('n'));
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Backspace), true);
    AfxPushKeyDown(TestDigitRowKey(7));
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::LeftShift));
    Pump();
    EXPECT_EQ(TakeLog(), (MessageLog{"child WM_KEYDOWN 78 x1", "child WM_KEYDOWN 8 x1 repeated",
                                     "child WM_KEYDOWN 55 x1"}));
    // The main window normally hands the focus on to the child. This has to be switched off first,
    // or SetFocus would end with the child again.
    mainWnd->forwardFocusTo = nullptr;
    mainWnd->SetFocus();
    TakeLog();
    // A keypad digit has a code of its own: keypad 3 is 99, while the 3 of the digit row would be
    // 51.
    AfxPushKeyDown(TestKeypadDigitKey(3));
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"main WM_KEYDOWN 99 x1"});
}

TEST_F(PlatformTest, FocusMovesWithKillAndSetFocus) {
    EXPECT_EQ(AfxGetFocus(), child.get());
    EXPECT_EQ(child->SetFocus(), child.get()) << "focusing the focus window returns it";
    EXPECT_TRUE(TakeLog().empty()) << "and sends nothing";

    // The main window passes the focus on while it handles its own WM_SETFOCUS. One call therefore
    // gives two complete changes, and in each the loser hears of it before the winner.
    const MessageLog passedOn = {"child WM_KILLFOCUS to main", "main WM_SETFOCUS from child",
                                 "main WM_KILLFOCUS to child", "child WM_SETFOCUS from main"};
    // The return value is the window that had the focus before the call. That it is also the one
    // holding it afterwards comes from the main window passing it back.
    EXPECT_EQ(mainWnd->SetFocus(), child.get());
    EXPECT_EQ(TakeLog(), passedOn) << "the main window passes the focus on";
    EXPECT_EQ(AfxGetFocus(), child.get());

    AfxPushFocusGained();
    Pump();
    EXPECT_EQ(TakeLog(), passedOn) << "the SDL window gaining the focus focuses the main window";

    child->ShowWindow(SW_HIDE);
    mainWnd->SetFocus();
    EXPECT_FALSE(Logged(TakeLog(), "child WM_SETFOCUS from main")) << "a hidden child keeps none";
    EXPECT_EQ(AfxGetFocus(), mainWnd.get());
}

TEST_F(PlatformTest, TimerTicksArriveAsTimerMessagesAtMostOneWaiting) {
    EXPECT_EQ(child->SetTimer(1, 333, nullptr), 1u);
    // A tick is accepted if the timer exists and no earlier tick of it is still waiting. Handling
    // the message in Pump makes room for the next one.
    EXPECT_TRUE(AfxQueueTimerTick(child.get(), 1));
    EXPECT_FALSE(AfxQueueTimerTick(child.get(), 1)) << "a second tick may not wait";
    EXPECT_FALSE(AfxQueueTimerTick(child.get(), 2)) << "no such timer";
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_TIMER 1"});
    EXPECT_TRUE(AfxQueueTimerTick(child.get(), 1)) << "after the tick was handled";
    Pump();
    TakeLog();

    // Any non-null pointer will do as the callback argument: SetTimer answers 0, which means that
    // no timer was set.
    int dummy = 0;
    EXPECT_EQ(child->SetTimer(2, 10, &dummy), 0u) << "timer callbacks are refused";
    CWnd windowless;
    EXPECT_EQ(windowless.SetTimer(1, 10, nullptr), 0u);
}

TEST_F(PlatformTest, RealTimerTicksWhileTheLoopIsBusyBecomeOneMessage) {
    // Ticks from the clock are let through here, while the other timer tests queue theirs by hand
    // to stay independent of timing.
    AfxSuspendTimerTicks(false);
    ASSERT_EQ(mainWnd->SetTimer(5, 10, nullptr), 5u);
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // fifteen intervals
        Pump();
        // About fifteen intervals have passed without the loop running, yet just one message may
        // arrive. Repeating this shows that the timer goes on after its waiting tick was handled.
        EXPECT_EQ(TakeLog(), MessageLog{"main WM_TIMER 5"}) << "round " << round;
    }
}

TEST_F(PlatformTest, ATickWaitingForADestroyedWindowIsDropped) {
    ASSERT_EQ(child->SetTimer(1, 333, nullptr), 1u);
    // The tick has to be in the queue before the window is destroyed, so that the message outlives
    // its receiver.
    ASSERT_TRUE(AfxQueueTimerTick(child.get(), 1));
    child->DestroyWindow();
    Pump();
    // Destruction writes entries of its own, so the log is searched for the timer message instead
    // of being expected empty.
    const MessageLog entries = TakeLog();
    EXPECT_FALSE(Logged(entries, "child WM_TIMER 1")) << Joined(entries);
}

TEST_F(PlatformTest, PaintRequestsPaintParentsFirstOnceEach) {
    AfxPushExpose();
    Pump();
    // The parent comes first because the child lies on top of it: painted the other way round, the
    // parent could cover the child's pixels.
    EXPECT_EQ(TakeLog(), (MessageLog{"main WM_PAINT", "child WM_PAINT"}));

    // Two requests before the loop runs merge into one, so UpdateWindow brings a single WM_PAINT.
    AfxInvalidate(child.get());
    AfxInvalidate(child.get());
    EXPECT_TRUE(TakeLog().empty()) << "a paint request waits for the loop";
    child->UpdateWindow();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_PAINT"}) << "UpdateWindow paints at once";
    child->UpdateWindow();
    Pump();
    EXPECT_TRUE(TakeLog().empty()) << "nothing left to paint";

    // On Windows a window that does not validate its area is sent WM_PAINT over and over. Here the
    // request counts as served once the message was delivered, so Pump can come to an end.
    child->onPaint = [] {};  // neither paints nor validates
    AfxInvalidate(child.get());
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_PAINT"}) << "asked once, not forever";
}

TEST_F(PlatformTest, HidingAChildRepaintsItsParentThere) {
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded.
    EXPECT_TRUE(child->ShowWindow(SW_HIDE)) << "it was visible";
    EXPECT_FALSE(child->IsWindowVisible());
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"main WM_PAINT"});
    EXPECT_EQ(Pixel(200, 150), kMainColor);
    // The hidden child no longer takes part in finding the window under the pointer, so the main
    // window gets the position in its own coordinates.
    AfxPushMouseMove(200, 150);
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"main WM_MOUSEMOVE (200,150)"});

    EXPECT_FALSE(child->ShowWindow(SW_SHOWNORMAL)) << "it was hidden";
    EXPECT_TRUE(child->IsWindowVisible());
    Pump();
    // Showing the child again paints the child alone; the main window beneath it has nothing to
    // redraw.
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_PAINT"});
    EXPECT_EQ(Pixel(200, 150), kChildColor);
}

TEST_F(PlatformTest, HidingTheMainWindowHidesItsChildren) {
    EXPECT_TRUE(mainWnd->ShowWindow(SW_HIDE));
    // Visibility depends on the parent as well. The child's own state stays as it was, so showing
    // the main window again is enough to bring the child back.
    EXPECT_FALSE(child->IsWindowVisible()) << "shown itself, but its parent is hidden";
    AfxPushMouseMove(200, 150);
    Pump();
    const MessageLog whileHidden = TakeLog();
    EXPECT_TRUE(whileHidden.empty()) << "no window under the pointer: " << Joined(whileHidden);

    EXPECT_FALSE(mainWnd->ShowWindow(SW_SHOW));
    EXPECT_TRUE(child->IsWindowVisible());
    Pump();
    EXPECT_EQ(TakeLog(), (MessageLog{"main WM_PAINT", "child WM_PAINT"}));
}

TEST_F(PlatformTest, AChildCannotHaveChildren) {
    RecordingWnd grandchild("grandchild", log, RGB(128, 0, 0));
    EXPECT_FALSE(
        grandchild.Create(windowClass, "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, child.get(), 9));
    EXPECT_FALSE(grandchild.HasWindow());
    const std::string reason = AfxGetLastError();
    EXPECT_NE(reason.find("a child window cannot have children"), std::string::npos) << reason;

    // The refused window would have covered the screen from (101, 51) to (150, 100). The point
    // (110, 60) lies inside that area, so the pixel and the mouse message both show whether any
    // part of it stayed behind.
    Pump();
    const MessageLog afterRefusal = TakeLog();
    EXPECT_TRUE(afterRefusal.empty()) << "nothing to paint: " << Joined(afterRefusal);
    EXPECT_EQ(Pixel(110, 60), kChildColor);
    AfxPushMouseMove(110, 60);
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_MOUSEMOVE (9,9)"}) << "the child is still on top";
}

}  // namespace
}  // namespace platform_test
