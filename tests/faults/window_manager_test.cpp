// The real executable in a private X server, faced with what a window manager and a desktop do:
// a close request, termination signals whatever is open, and the keyboard focus taken by another
// window and given back. Each way of closing must end the program as cleanly as the E key:
// status 0, nothing on either output stream (so, in a sanitized build, no leak report either).
#include <gtest/gtest.h>
#include <signal.h>

#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/faults/xvfb_scorer.h"
#include "tests/support/reaction_bound.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBoxCaption = 0x000080;

// The scorer and the windows of its X server.
class WindowManager : public XvfbScorer {
  protected:
    // The scorers' top-level X windows, found by their caption, bottom first.
    std::vector<Window> ScorerWindows() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> found;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (std::string(name) == "Tolvane")
                    found.push_back(children[i]);
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }
    // The scorer's top-level X window (the first one's, if there are two).
    Window ScorerWindow() {
        const std::vector<Window> windows = ScorerWindows();
        return windows.empty() ? 0 : windows.front();
    }
    Window FocusedWindow() {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        return focus;
    }

  public:
    // What a window manager sends when the user closes the window: WM_DELETE_WINDOW.
    void SendDeleteWindow() {
        const Window window = ScorerWindow();
        ASSERT_NE(window, 0u) << "no X window named Tolvane";
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
    }
};

class Closing;

struct CloseCase {
    const char* name;
    void (*request)(Closing&);
};

class Closing : public WindowManager, public ::testing::WithParamInterface<CloseCase> {
  public:
    void PressE() { x.PressKey("e"); }
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

const CloseCase kCloseCases[] = {
    {"key E", [](Closing& c) { c.PressE(); }},
    {"WM_DELETE_WINDOW", [](Closing& c) { c.SendDeleteWindow(); }},
};

TEST_P(Closing, EndsTheProgramAsCleanlyAsExit) {
    x.Click(kClientX + 320, kClientY + 130);  // a dart, so that a snapshot is held
    ExpectLeftScore("441");
    GetParam().request(*this);
    ExpectCleanExit(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Requests, Closing, ::testing::ValuesIn(kCloseCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

class Signalling;

// A termination signal, or the window manager's close request.
struct SignalCase {
    const char* name;
    void (*send)(Signalling&);
};

struct MomentCase {
    const char* name;
    void (*bringAbout)(Signalling&);
};

class Signalling : public WindowManager,
                   public ::testing::WithParamInterface<std::tuple<SignalCase, MomentCase>> {
  public:
    ChildProcess& Scorer() { return *scorer; }
    void Idle() {
        x.Click(kClientX + 320, kClientY + 130);  // a dart, so that a snapshot is held
        ExpectLeftScore("441");
    }
    // 180, 0, 180, 0 and 141 typed: the left player wins and the winner's box opens.
    void WinnersBoxOpen() {
        for (const char* total : {"180", "0", "180", "0", "141"}) {
            for (const char* digit = total; *digit; ++digit)
                x.PressKey(std::string(1, *digit).c_str());
            x.PressKey("Return");
        }
        ASSERT_TRUE(testsupport::WaitUntil([this] { return BoxShown(); }, 20s))
            << "the winner's box did not appear";
    }
    // Three darts at once: their clicks play one after the other for about 0.2 s.
    void ClicksPlaying() {
        for (int dart = 0; dart < 3; ++dart)
            x.Click(kClientX + 320, kClientY + 200);
        std::this_thread::sleep_for(40ms);
    }

  private:
    // The box's caption bar somewhere on the screen's middle column.
    bool BoxShown() {
        const testsupport::Picture screen = x.Screenshot();
        for (int y = 0; y < kScreenH; ++y) {
            if (screen.At(kScreenW / 2, y) == kBoxCaption)
                return true;
        }
        return false;
    }
};

void PrintTo(const std::tuple<SignalCase, MomentCase>& c, std::ostream* os) {
    *os << std::get<0>(c).name << " " << std::get<1>(c).name;
}

template <int number>
void Send(Signalling& s) {
    kill(s.Scorer().Pid(), number);
}

const SignalCase kSignals[] = {{"SIGTERM", Send<SIGTERM>},
                               {"SIGINT", Send<SIGINT>},
                               {"SIGHUP", Send<SIGHUP>},
                               {"WM_DELETE_WINDOW", [](Signalling& s) { s.SendDeleteWindow(); }}};
const MomentCase kMoments[] = {
    {"idle", [](Signalling& s) { s.Idle(); }},
    {"with the winner's box open", [](Signalling& s) { s.WinnersBoxOpen(); }},
    {"while clicks play", [](Signalling& s) { s.ClicksPlaying(); }},
};

TEST_P(Signalling, EndsTheProgramAsCleanlyAsExitWithinASecond) {
    const auto& [signal, moment] = GetParam();
    moment.bringAbout(*this);
    if (HasFatalFailure())
        return;
    const auto sent = std::chrono::steady_clock::now();
    signal.send(*this);
    const std::string how = std::string(signal.name) + " " + moment.name;
    ExpectCleanExit(how);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_LT(took.count(), testsupport::ReactionBoundMs(1000))
        << how << ": ended " << took.count() << " ms after the signal";
}

INSTANTIATE_TEST_SUITE_P(Signals, Signalling,
                         ::testing::Combine(::testing::ValuesIn(kSignals),
                                            ::testing::ValuesIn(kMoments)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_moment" +
                                    std::to_string(param.index % std::size(kMoments));
                         });

TEST_F(WindowManager, KeysReachTheBoardAgainWhenTheFocusComesBack) {
    const Window scorerWindow = ScorerWindow();
    ASSERT_NE(scorerWindow, 0u) << "no X window named Tolvane";
    // Another program's window takes the keyboard focus.
    const Window other =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0, 0, 0);
    XSelectInput(display, other, KeyPressMask);
    XMapWindow(display, other);
    XSync(display, False);
    XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    x.PressKey("7");
    x.PressKey("7");
    int otherKeys = 0;
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        otherKeys += event.type == KeyPress ? 1 : 0;
    }
    EXPECT_EQ(otherKeys, 2) << "the keys went to the window with the focus";

    // The focus comes back: 4 and Return reach the board; had the 7s arrived, 774 would be refused
    // after 77 and 77 committed instead.
    XSetInputFocus(display, scorerWindow, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    x.PressKey("4");
    x.PressKey("Return");
    ExpectLeftScore("497");
    x.PressKey("e");
    ExpectCleanExit("key E after the focus came back");
}

// A kiosk without a window manager: a second scorer starts over the first and is closed. SDL gave
// the second the focus with "none" to fall back to, so the X focus then goes to no window at all;
// the pointer is now over the first, which takes the focus back, and keys reach its board again
// without a click.
TEST_F(WindowManager, WithoutOneTheFocusComesBackAfterASecondScorerHasClosed) {
    std::unique_ptr<ChildProcess> first = std::move(scorer);
    const Window firstWindow = ScorerWindow();
    ASSERT_NE(firstWindow, 0u) << "no X window named Tolvane";
    StartScorer();  // the second, over the first
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            const std::vector<Window> windows = ScorerWindows();
            return windows.size() == 2 && FocusedWindow() == windows.back();
        },
        20s))
        << "the second scorer did not get the focus";
    x.PressKey("4");
    x.PressKey("Return");
    ExpectLeftScore("497");  // the second's board, on top
    x.PressKey("e");
    ExpectCleanExit("the second scorer's key E");
    ExpectLeftScore("501");  // the first's board shows again
    // Keys typed before the scorer has taken the focus would still find none.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return FocusedWindow() == firstWindow; }, 5s))
        << "the first scorer did not take the focus back";
    x.PressKey("8");
    x.PressKey("Return");
    ExpectLeftScore("493");

    // A click still takes it, should it be lost again.
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    x.Click(10, 10);  // the black area around the board: no command
    ASSERT_TRUE(testsupport::WaitUntil([&] { return FocusedWindow() == firstWindow; }, 5s))
        << "the click did not give the first scorer the focus";
    x.PressKey("e");
    scorer = std::move(first);
    ExpectCleanExit("the first scorer's key E after the click");
}

// Without a window manager, the scorer's window unmapped and mapped again (as a kiosk's session
// tool may do) with the focus gone meanwhile: keys reach the board again without a click.
TEST_F(WindowManager, WithoutOneTheFocusComesBackWhenTheWindowIsMappedAgain) {
    const Window window = ScorerWindow();
    ASSERT_NE(window, 0u) << "no X window named Tolvane";
    x.MoveTo(kScreenW - 1, kScreenH - 1);
    XUnmapWindow(display, window);
    XSync(display, False);
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XMapWindow(display, window);
    XSync(display, False);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return FocusedWindow() == window; }, 5s))
        << "the scorer did not take the focus back";
    x.PressKey("4");
    x.PressKey("Return");
    ExpectLeftScore("497");
    x.PressKey("e");
    ExpectCleanExit("key E after the window was mapped again");
}

}  // namespace
