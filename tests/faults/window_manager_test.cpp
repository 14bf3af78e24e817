// The real executable in a private X server, faced with what a window manager and a desktop do:
// a close request, a termination signal and the keyboard focus taken by another window and given
// back. Each way of closing must end the program as cleanly as the E key: status 0, nothing on
// either output stream (so, in a sanitized build, no leak report either).
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>

#include "tests/faults/child_process.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kClientX = 193, kClientY = 145;  // the board's client area on this screen
constexpr std::uint32_t kPurple = 0x800080;

// The digits of a panel reading without their colours: "_ R4 Y4 Y1" gives "441".
std::string Value(const std::string& cells) {
    std::string digits;
    for (char c : cells) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

class WindowManager : public ::testing::Test {
  protected:
    void SetUp() override {
        display = XOpenDisplay(x.DisplayName().c_str());
        ASSERT_NE(display, nullptr);
        scorer = std::make_unique<ChildProcess>(
            TOLVANE_EXECUTABLE, std::vector<EnvChange>{{"DISPLAY", x.DisplayName()},
                                                       {"SDL_VIDEODRIVER", "x11"},
                                                       {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_TRUE(testsupport::WaitUntil(
            [this] { return x.Screenshot().At(kClientX, kClientY) == kPurple; }, 20s))
            << "the board did not appear";
    }
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
    }

    // The scorer's top-level X window, found by its caption.
    Window ScorerWindow() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                found = std::string(name) == "Tolvane" ? children[i] : 0;
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // Waits until the left score shows the value; the failure names the last reading.
    void ExpectLeftScore(const std::string& value) {
        std::string last;
        const bool shown = testsupport::WaitUntil(
            [&] {
                last =
                    testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY).leftScore;
                return Value(last) == value;
            },
            20s);
        EXPECT_TRUE(shown) << "left score " << value << " expected, last read [" << last << "]";
    }

    void ExpectCleanExit(const char* how) {
        const ChildOutcome outcome = scorer->Finish(30s);
        EXPECT_FALSE(outcome.timedOut) << how << ": still running after 30 s";
        EXPECT_EQ(outcome.exitStatus, std::optional<int>(0)) << how;
        EXPECT_EQ(outcome.err, "") << how;
        EXPECT_EQ(outcome.out, "") << how;
    }

    testsupport::XvfbServer x{kScreenW, kScreenH};
    testsupport::ProgramPictures pictures;
    Display* display = nullptr;
    std::unique_ptr<ChildProcess> scorer;
};

class Closing;

struct CloseCase {
    const char* name;
    void (*request)(Closing&);
};

class Closing : public WindowManager, public ::testing::WithParamInterface<CloseCase> {
  public:
    void PressE() { x.PressKey("e"); }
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
    void Terminate() { kill(scorer->Pid(), SIGTERM); }
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

const CloseCase kCloseCases[] = {
    {"key E", [](Closing& c) { c.PressE(); }},
    {"WM_DELETE_WINDOW", [](Closing& c) { c.SendDeleteWindow(); }},
    {"SIGTERM", [](Closing& c) { c.Terminate(); }},
};

TEST_P(Closing, EndsTheProgramAsCleanlyAsExit) {
    x.Click(kClientX + 320, kClientY + 130);  // a dart, so that a snapshot is held
    ExpectLeftScore("441");
    GetParam().request(*this);
    ExpectCleanExit(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Requests, Closing, ::testing::ValuesIn(kCloseCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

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

}  // namespace
