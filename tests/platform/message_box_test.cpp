// The modal message box: what it shows, what closes it, the input it swallows while open, the
// timer ticks and paint requests it keeps delivering behind it, and the repaint when it closes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/dc.h"
#include "platform/sdl/session.h"
#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

// Read 3 pixels in from the box's top left corner, this blue tells the tests that the box is on
// screen. It differs from the black and green of the two windows and from the red the tests paint,
// so none of those can pass for the box.
constexpr COLORREF kCaptionBar = RGB(0, 0, 128);

// Searches for the message name inside each entry, so input logged by either window counts. Paint
// and timer entries do not match, as they are allowed while the box is open.
bool AnyInput(const MessageLog& log) {
    return std::any_of(log.begin(), log.end(), [](const std::string& entry) {
        for (const char* input :
             {"WM_KEYDOWN", "WM_LBUTTONDOWN", "WM_MOUSEMOVE", "WM_SETFOCUS", "WM_KILLFOCUS"}) {
            if (entry.find(input) != std::string::npos)
                return true;
        }
        return false;
    });
}

// Keeps the order of the log, so a test can compare the key presses as a sequence without paint
// entries getting in the way.
MessageLog KeysOnly(const MessageLog& log) {
    MessageLog keys;
    std::copy_if(log.begin(), log.end(), std::back_inserter(keys), [](const std::string& entry) {
        return entry.find("WM_KEYDOWN") != std::string::npos;
    });
    return keys;
}

// Halves round towards zero; kChildRect, for example, gives ((100 + 400) / 2, (50 + 250) / 2) =
// (250, 150).
CPoint Centre(const CRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class MessageBoxTest : public PlatformTest {
  protected:
    void TearDown() override {
        // The observer holds a pointer to this fixture, so it is removed before anything is torn
        // down; left in place, a box opened by a later test would call into a destroyed object.
        AfxSetMessageBoxObserver({});
        PlatformTest::TearDown();
    }
    // Shows the box; while it is open, pushes what whileOpen pushes.
    int Show(std::function<void(const MessageBoxView&)> whileOpen) {
        // The observer stays set after Show returns, hence the copy of whileOpen. The box is
        // modal, so whileOpen has to push something that closes it, or MessageBox would not
        // return.
        AfxSetMessageBoxObserver([this, whileOpen](const MessageBoxView& view) {
            // The view and the pixel are stored before whileOpen runs, so timer handlers that fire
            // while the box is open can already use shown, and the pixel shows the screen before
            // any input was pushed.
            shown = view;
            captionPixel = Pixel(view.box.left + 3, view.box.top + 3);
            whileOpen(view);
        });
        return child->MessageBox("Player left wins", "We've got winner", MB_OK);
    }
    // Input that must never reach a window: a click and a key on the child, a pointer move, the
    // focus from the window manager.
    static void PushStrayInput() {
        AfxPushFocusGained();
        // (150, 100) lies inside the child's rectangle, 100 to 400 across and 50 to 250 down, so
        // the child is the window that would log this click if it got through.
        AfxPushMouseMove(150, 100);
        AfxPushLeftButtonDown(150, 100);
        AfxPushLeftButtonUp(150, 100);
        AfxPushKeyDown(TestLetterKey('n'));
        AfxPushKeyDown(TestDigitRowKey(5), true);
    }

    // Keeps its values after the box has closed, so tests can check the geometry and the pixels
    // under it once Show has returned.
    MessageBoxView shown{};
    COLORREF captionPixel = 0;
};

TEST_F(MessageBoxTest, ClosesOnReturnEscapeSpaceOrOkAndSwallowsEverythingElse) {
    struct Closer {
        const char* name;
        std::function<void(const MessageBoxView&)> push;
    };
    // Captures k by value because the returned function runs after this one has ended.
    const auto key = [](TestNamedKey k) {
        return [k](const MessageBoxView&) { AfxPushKeyDown(TestKeyNamed(k)); };
    };
    const Closer closers[] = {
        {"Return", key(TestNamedKey::Return)},
        {"keypad Enter", key(TestNamedKey::KeypadEnter)},
        {"Escape", key(TestNamedKey::Escape)},
        {"Space", key(TestNamedKey::Space)},
        {"click on OK",
         [](const MessageBoxView& view) {
             const CPoint ok = Centre(view.okButton);
             AfxPushLeftButtonDown(ok.x, ok.y);
             AfxPushLeftButtonUp(ok.x, ok.y);
         }},
        {"press off OK, release on it, then Return",
         [](const MessageBoxView& view) {
             const CPoint ok = Centre(view.okButton);
             // Presses in the box's bottom left corner. Were the release on OK enough to close the
             // box, the Return behind it would stay queued and reach the child in Pump, where
             // AnyInput finds it.
             AfxPushLeftButtonDown(view.box.left + 2, view.box.bottom - 2);
             AfxPushLeftButtonUp(ok.x, ok.y);
             AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
         }},
        {"press on OK, release off it, then Escape",
         [](const MessageBoxView& view) {
             const CPoint ok = Centre(view.okButton);
             AfxPushLeftButtonDown(ok.x, ok.y);
             // The mirror case: a press on OK alone must not close the box either, or the Escape
             // would be left over and logged by the child.
             AfxPushLeftButtonUp(view.box.left + 2, view.box.bottom - 2);
             AfxPushKeyDown(TestKeyNamed(TestNamedKey::Escape));
         }},
    };
    for (const Closer& closer : closers) {
        const int result = Show([&closer](const MessageBoxView& view) {
            // Goes ahead of the closing input, so the box has to work through all of it before it
            // can close.
            PushStrayInput();
            closer.push(view);
        });
        EXPECT_EQ(result, IDOK) << closer.name;
        // Input left in the queue shows up in the log only when it is dispatched; without this the
        // check below could miss it.
        Pump();
        const MessageLog entries = TakeLog();
        EXPECT_FALSE(AnyInput(entries)) << closer.name << ": input sent while open never acts";
        EXPECT_EQ(shown.caption, "We've got winner");
        EXPECT_EQ(shown.text, "Player left wins");
    }
}

TEST_F(MessageBoxTest, IsDrawnCentredWithCaptionBarAndOkButton) {
    Show([](const MessageBoxView&) { AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return)); });
    // left + right is twice the centre, which avoids a division. The 1 allows for an odd
    // remainder: a box 201 wide on a screen 640 wide runs from 219 to 420, and 639 is 1 short of
    // 640.
    EXPECT_LE(std::abs(shown.box.left + shown.box.right - screen.Width()), 1) << "centred across";
    EXPECT_LE(std::abs(shown.box.top + shown.box.bottom - screen.Height()), 1) << "centred down";
    EXPECT_TRUE(shown.box.left <= shown.okButton.left && shown.okButton.right <= shown.box.right &&
                shown.box.top <= shown.okButton.top && shown.okButton.bottom <= shown.box.bottom)
        << "OK lies inside the box";
    EXPECT_EQ(captionPixel, kCaptionBar) << "shown on screen before the box waits for input";
}

TEST_F(MessageBoxTest, KeepsTimerTicksGoingAndKeepsTheirDrawingOffTheBox) {
    ASSERT_EQ(mainWnd->SetTimer(1, 333, nullptr), 1u);
    COLORREF boxDuringTick = 0;
    int ticks = 0;
    mainWnd->onTimer = [&](UINT_PTR) {
        ++ticks;
        CDC* dc = mainWnd->GetDC();
        // Covers the whole screen, the box's area included, so only clipping can keep the box
        // intact.
        dc->FillSolidRect(0, 0, screen.Width(), screen.Height(), RGB(255, 0, 0));
        mainWnd->ReleaseDC(dc);
        // Read inside the handler, straight after the fill, so a box that was painted over and
        // redrawn later would still be caught.
        boxDuringTick = Pixel(shown.box.left + 3, shown.box.top + 3);
    };
    Show([this](const MessageBoxView&) {
        // The tick is queued by hand, so the test does not wait 333 ms, and ahead of the Return,
        // so it is due while the box is still open.
        EXPECT_TRUE(AfxQueueTimerTick(mainWnd.get(), 1));
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    EXPECT_EQ(ticks, 1) << "the tick was handled while the box was open";
    EXPECT_EQ(boxDuringTick, kCaptionBar) << "drawing behind the box leaves it alone";
    // Shows that the fill was really carried out; a platform that dropped all drawing behind the
    // box would pass the check above.
    EXPECT_EQ(Pixel(10, 10), RGB(255, 0, 0)) << "and lands everywhere else";
}

TEST_F(MessageBoxTest, RepaintsTheWindowsUnderItWhenClosed) {
    Show([](const MessageBoxView&) { AfxPushKeyDown(TestKeyNamed(TestNamedKey::Escape)); });
    // Drops what was logged while the box was open, so the next log holds only what Pump delivers
    // after the close.
    TakeLog();
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"main WM_PAINT"}) << "only the window under the box";
    // The corners and the centre of the box. right and bottom are exclusive, so the last pixel
    // inside is one less.
    for (const CPoint p : {CPoint{shown.box.left, shown.box.top}, Centre(shown.box),
                           CPoint{shown.box.right - 1, shown.box.bottom - 1}}) {
        EXPECT_EQ(Pixel(p.x, p.y), kMainColor) << "(" << p.x << ", " << p.y << ")";
    }
}

// Fills the whole window surface behind the platform's back, as a display that lost the window's
// contents does, then queues the window event that tells of it.
void WipeScreenAndPush(SDL_WindowEventID windowEvent) {
    tolvane::platform::Video& video =
        tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine()).video;
    SDL_Surface* surface = video.Surface();
    // Red is neither window's colour nor the caption's, so a spot that was not repainted stands
    // out.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = video.WindowId();
    // SDL stores the window event's kind in a single byte, hence the cast. SDL_PushEvent copies
    // the event, so a local one will do.
    event.window.event = static_cast<Uint8>(windowEvent);
    SDL_PushEvent(&event);
}

TEST_F(MessageBoxTest, RepaintsBehindAndRedrawsItselfAfterAnExposureOrASizeChange) {
    const std::pair<const char*, SDL_WindowEventID> cases[] = {
        {"exposure", SDL_WINDOWEVENT_EXPOSED}, {"size change", SDL_WINDOWEVENT_SIZE_CHANGED}};
    ASSERT_EQ(child->SetTimer(1, 333, nullptr), 1u);
    for (const auto& [name, windowEvent] : cases) {
        COLORREF boxAfterwards = 0;
        COLORREF mainAfterwards = 0;
        // Serves as a probe that reads the screen while the box is open. It is set anew in each
        // round because it writes to that round's locals.
        child->onTimer = [&](UINT_PTR) {
            boxAfterwards = Pixel(shown.box.left + 3, shown.box.top + 3);
            mainAfterwards = Pixel(10, 10);
        };
        Show([this, windowEvent](const MessageBoxView&) {
            WipeScreenAndPush(windowEvent);
            // The order matters: the window event first, then the tick that reads the result, then
            // the key that closes the box.
            EXPECT_TRUE(AfxQueueTimerTick(child.get(), 1));
            AfxPushKeyDown(TestKeyNamed(TestNamedKey::Space));
        });
        const MessageLog entries = TakeLog();
        EXPECT_TRUE(Logged(entries, "main WM_PAINT")) << name << ": " << Joined(entries);
        EXPECT_TRUE(Logged(entries, "child WM_PAINT")) << name << ": " << Joined(entries);
        EXPECT_EQ(mainAfterwards, kMainColor) << name << ": the windows behind are repainted";
        EXPECT_EQ(boxAfterwards, kCaptionBar) << name << ": and the box over them";
        Pump();
    }
}

// X key codes of a standard PC keyboard under X11.
constexpr unsigned kXEscape = 9, kXReturn = 36, kX1 = 10;

TEST_F(MessageBoxTest, OnlyTheAutoRepeatsOfTheClosingPressStayWithTheBox) {
    const TestKey escape = TestKeyNamed(TestNamedKey::Escape);
    const TestKey enter = TestKeyNamed(TestNamedKey::Return);
    struct HeldCase {
        const char* name;
        std::function<void()> push;  // all of it while the box is open, before it handles any
        MessageLog expected;         // the keys that reach the windows after the box has closed
    };
    const HeldCase cases[] = {
        {"Escape held: its repeats",
         [&] {
             // The first press closes the box; the two repeats are still queued then and must be
             // dropped, not passed to the child.
             AfxPushKeyDown(escape);
             AfxPushKeyDown(escape, true);
             AfxPushKeyDown(escape, true);
         },
         {}},
        {"Return held from before the box: its repeats leave it open, a fresh Escape closes it",
         [&] {
             // No fresh press comes before these repeats. If one of them closed the box, the
             // Escape would be left over and logged as "child WM_KEYDOWN 27 x1".
             AfxPushKeyDown(enter, true);
             AfxPushKeyDown(enter, true);
             AfxPushKeyUp(enter);
             AfxPushKeyDown(escape);
         },
         {}},
        {"Escape released and pressed again",
         [&] {
             AfxPushKeyDown(escape);
             AfxPushKeyDown(escape, true);
             // The release ends the hold, so the press after it is new and belongs to the child.
             AfxPushKeyUp(escape);
             AfxPushKeyDown(escape);
         },
         {"child WM_KEYDOWN 27 x1"}},
        {"X11 auto-repeat: presses without a release",
         [&] {
             AfxPushXKeyEvent(true, kXEscape);
             AfxPushKeyDown(escape);
             AfxPushXKeyEvent(true, kXEscape);
             AfxPushKeyDown(escape, true);
         },
         {}},
        {"X11, pressed again at once: SDL drops the release and reports a repeat",
         [&] {
             AfxPushXKeyEvent(true, kXEscape);
             AfxPushKeyDown(escape);
             // This X release is all that sets the case apart from the one before: the SDL events
             // are the same, a press and a repeat, yet here the second press must reach the child.
             AfxPushXKeyEvent(false, kXEscape);
             AfxPushXKeyEvent(true, kXEscape);
             AfxPushKeyDown(escape, true);
         },
         {"child WM_KEYDOWN 27 x1"}},
        {"X11, Return, 1, Return sent at once: the second Return is a new press",
         [&] {
             AfxPushXKeyEvent(true, kXReturn);
             AfxPushKeyDown(enter);
             AfxPushXKeyEvent(false, kXReturn);
             AfxPushXKeyEvent(true, kX1);
             AfxPushKeyDown(TestDigitRowKey(1));
             AfxPushXKeyEvent(false, kX1);
             AfxPushKeyUp(TestDigitRowKey(1));
             AfxPushXKeyEvent(true, kXReturn);
             // Flagged as a repeat although the X events show a release of Return in between, so
             // it counts as a press: the child gets 49 for the digit 1, then 13 for Return.
             AfxPushKeyDown(enter, true);
         },
         {"child WM_KEYDOWN 49 x1", "child WM_KEYDOWN 13 x1"}},
        {"system keys do not close it: Alt+Return, Super+Space, then Return does",
         [&] {
             // If either combination closed the box, the plain Return would reach the child and
             // the expected empty list would not match.
             AfxPushKeyDown(enter, false, TestModifiers::LeftAlt);
             AfxPushKeyDown(TestKeyNamed(TestNamedKey::Space), false, TestModifiers::LeftSuper);
             AfxPushKeyDown(enter);
         },
         {}},
    };
    for (const HeldCase& c : cases) {
        EXPECT_EQ(Show([&c](const MessageBoxView&) { c.push(); }), IDOK) << c.name;
        Pump();
        const MessageLog got = KeysOnly(TakeLog());
        EXPECT_EQ(got, c.expected) << c.name << "; got: " << Joined(got);
        // Every key up before the next case.
        AfxPushKeyUp(escape);
        AfxPushKeyUp(enter);
        // Handles the releases now, so they are not still queued when the next case opens its box.
        Pump();
    }
}

TEST_F(MessageBoxTest, ABoxOpenedWhileTheKeyThatClosedTheLastIsHeldIgnoresItsRepeats) {
    const TestKey escape = TestKeyNamed(TestNamedKey::Escape);
    // No release follows, so Escape still counts as held when the second box opens.
    Show([&escape](const MessageBoxView&) { AfxPushKeyDown(escape); });
    // Had a repeat of Escape closed this box, the key and Return after it would reach the child.
    Show([&escape](const MessageBoxView&) {
        AfxPushKeyDown(escape, true);
        AfxPushKeyDown(TestLetterKey('n'));
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    Pump();
    const MessageLog keys = KeysOnly(TakeLog());
    EXPECT_TRUE(keys.empty()) << "expected no key after the second box; got: " << Joined(keys);
}

struct CloseRequestCase {
    const char* name;
    void (*push)();
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const CloseRequestCase& c, std::ostream* os) {
    *os << c.name;
}

const CloseRequestCase kCloseRequests[] = {{"the window's close request", AfxPushWindowClose},
                                           {"SDL's quit event", AfxPushQuit}};

class MessageBoxCloseRequest : public MessageBoxTest,
                               public ::testing::WithParamInterface<CloseRequestCase> {};

TEST_P(MessageBoxCloseRequest, DismissesTheBoxAtOnceThenClosesTheWindows) {
    const CloseRequestCase& request = GetParam();
    const int result = Show([&request](const MessageBoxView&) {
        // The request goes first, so a box that ignored it would be closed by the Return and still
        // give IDOK; only the look at the queue below tells the two apart.
        request.push();
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    EXPECT_EQ(result, IDOK) << request.name;
    SDL_Event waiting;
    // SDL_PEEKEVENT leaves the event in the queue. One waiting key press means the box closed
    // without taking the Return, which Pump then has to keep from the windows.
    EXPECT_EQ(SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1)
        << request.name << ": the box must go at the request, not at the Return behind it";
    // The code that called MessageBox must still find its window on return; the windows go only
    // when pending messages are handled.
    EXPECT_TRUE(mainWnd->HasWindow()) << request.name << ": still there when MessageBox returns";
    Pump();
    EXPECT_FALSE(mainWnd->HasWindow()) << request.name << ": closed once the box is gone";
    EXPECT_FALSE(child->HasWindow()) << request.name;
    const MessageLog keys = KeysOnly(TakeLog());
    EXPECT_TRUE(keys.empty()) << request.name << ": got " << Joined(keys);
}

// Test names may hold only letters, digits and underscores, so the readable case names, with their
// spaces and apostrophes, cannot serve; the tests are called case0 and case1.
INSTANTIATE_TEST_SUITE_P(Requests, MessageBoxCloseRequest, ::testing::ValuesIn(kCloseRequests),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
}  // namespace platform_test
