// Keys as the focus window receives them: system keys (Alt, Super, Meta) never arrive as
// WM_KEYDOWN, other modifiers make no difference, auto-repeats queued behind a busy handler merge
// into one WM_KEYDOWN with their count, and a key-down that SDL's X11 driver takes for a repeat
// although the key was released in between is a new press.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/types.h"
#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using Mod = TestModifiers;

const TestKey kBackspace = TestKeyNamed(TestNamedKey::Backspace);

TEST_F(PlatformTest, KeysHeldWithAltSuperOrMetaAreNoKeyDownsOtherModifiersChangeNothing) {
    struct ModifierCase {
        const char* name;
        TestKey key;
        Mod modifiers;
        const char* logged;  // "" when nothing arrives
    };
    const ModifierCase cases[] = {
        {"Alt+E", TestLetterKey('e'), Mod::LeftAlt, ""},
        {"right Alt+N", TestLetterKey('n'), Mod::RightAlt, ""},
        {"Alt+5", TestDigitRowKey(5), Mod::LeftAlt, ""},
        {"Alt+keypad 5", TestKeypadDigitKey(5), Mod::LeftAlt | Mod::NumLock, ""},
        {"Alt+Return", TestKeyNamed(TestNamedKey::Return), Mod::LeftAlt, ""},
        {"Super+E (also Meta)", TestLetterKey('e'), Mod::LeftSuper, ""},
        {"Super+Backspace", kBackspace, Mod::LeftSuper, ""},
        {"Ctrl+Alt+E", TestLetterKey('e'), Mod::LeftCtrl | Mod::LeftAlt, ""},
        {"Shift+Alt+O", TestLetterKey('o'), Mod::LeftShift | Mod::LeftAlt, ""},
        {"E alone", TestLetterKey('e'), Mod::None, "child WM_KEYDOWN 69 x1"},
        {"Shift+E", TestLetterKey('e'), Mod::LeftShift, "child WM_KEYDOWN 69 x1"},
        {"Ctrl+E", TestLetterKey('e'), Mod::LeftCtrl, "child WM_KEYDOWN 69 x1"},
        {"Caps Lock on, E", TestLetterKey('e'), Mod::CapsLock, "child WM_KEYDOWN 69 x1"},
        {"Shift+2 with @ on the key",
         {'@', TestDigitRowKey(2).scancode},
         Mod::LeftShift,
         "child WM_KEYDOWN 50 x1"},
        {"Num Lock on, keypad 5", TestKeypadDigitKey(5), Mod::NumLock, "child WM_KEYDOWN 101 x1"},
        {"Ctrl+Shift+Backspace", kBackspace, Mod::LeftCtrl | Mod::LeftShift,
         "child WM_KEYDOWN 8 x1"},
    };
    for (const ModifierCase& c : cases) {
        AfxPushKeyDown(c.key, false, c.modifiers);
        Pump();
        AfxPushKeyDown(c.key, true, c.modifiers);
        Pump();
        const MessageLog expected =
            *c.logged ? MessageLog{c.logged, std::string(c.logged) + " repeated"} : MessageLog{};
        EXPECT_EQ(TakeLog(), expected) << c.name << ": the press, then one repeat of it";
    }
}

// Keys act on key-downs only: SDL's text input, which would hand keys to an input method, is off
// once the windows exist and stays off after keys have been handled.
TEST_F(PlatformTest, TextInputStaysOff) {
    EXPECT_FALSE(SDL_IsTextInputActive()) << "once the windows exist";
    AfxPushKeyDown(TestLetterKey('n'));
    AfxPushKeyUp(TestLetterKey('n'));
    Pump();
    EXPECT_EQ(TakeLog(), MessageLog{"child WM_KEYDOWN 78 x1"});
    EXPECT_FALSE(SDL_IsTextInputActive()) << "after a key";
    EXPECT_FALSE(SDL_HasEvent(SDL_TEXTINPUT));
}

// Everything a case queues is pushed before the loop handles any of it, as when the program is
// busy playing a click.
struct QueuedCase {
    const char* name;
    std::function<void()> push;
    MessageLog expected;
};

class KeyInput : public PlatformTest {
  protected:
    void ExpectEach(const std::vector<QueuedCase>& cases) {
        for (const QueuedCase& c : cases) {
            c.push();
            Pump();
            const MessageLog got = TakeLog();
            EXPECT_EQ(got, c.expected) << c.name << "; got: " << Joined(got);
            // A release between cases, so no case starts with a key still held.
            AfxPushKeyUp(kBackspace);
            Pump();
        }
    }
    static void Repeats(int count, TestKey key = kBackspace) {
        for (int i = 0; i < count; ++i)
            AfxPushKeyDown(key, true);
    }
};

TEST_F(KeyInput, QueuedAutoRepeatsMergeIntoOneKeyDownWithTheirCount) {
    ExpectEach({
        {"a press and four repeats",
         [] {
             AfxPushKeyDown(kBackspace);
             Repeats(4);
         },
         {"child WM_KEYDOWN 8 x5"}},
        {"repeats only, the press handled long ago",
         [] { Repeats(3); },
         {"child WM_KEYDOWN 8 x3 repeated"}},
        {"pointer moves between the repeats wait until after them",
         [] {
             Repeats(1);
             AfxPushMouseMove(150, 100);
             Repeats(2);
         },
         {"child WM_KEYDOWN 8 x3 repeated", "child WM_MOUSEMOVE (49,49)"}},
        {"a click ends the run: nothing acts out of order",
         [] {
             Repeats(2);
             AfxPushLeftButtonDown(150, 100);
             Repeats(1);
         },
         {"child WM_KEYDOWN 8 x2 repeated", "child WM_LBUTTONDOWN (49,49)",
          "child WM_KEYDOWN 8 x1 repeated"}},
        {"another key ends the run",
         [] {
             Repeats(2);
             AfxPushKeyDown(TestDigitRowKey(7));
             Repeats(1);
         },
         {"child WM_KEYDOWN 8 x2 repeated", "child WM_KEYDOWN 55 x1",
          "child WM_KEYDOWN 8 x1 repeated"}},
        {"a release ends the run, the next press starts one",
         [] {
             AfxPushKeyDown(kBackspace);
             Repeats(1);
             AfxPushKeyUp(kBackspace);
             AfxPushKeyDown(kBackspace);
             Repeats(2);
         },
         {"child WM_KEYDOWN 8 x2", "child WM_KEYDOWN 8 x3"}},
        {"new presses are never merged",
         [] {
             for (int i = 0; i < 3; ++i)
                 AfxPushKeyDown(TestDigitRowKey(0));
         },
         {"child WM_KEYDOWN 48 x1", "child WM_KEYDOWN 48 x1", "child WM_KEYDOWN 48 x1"}},
    });
}

// X key codes of a standard PC keyboard under X11.
constexpr unsigned kX0 = 19, kXBackspace = 22, kX1 = 10;

TEST_F(KeyInput, AKeyDownAfterAnXReleaseOfItsKeyIsANewPressWhateverSdlSays) {
    // Each case gives the X events and, after each, what SDL's X11 driver reports for it.
    ExpectEach({
        {"0 0 sent at once: SDL drops the first release and calls the second press a repeat",
         [] {
             AfxPushXKeyEvent(true, kX0);
             AfxPushKeyDown(TestDigitRowKey(0));
             AfxPushXKeyEvent(false, kX0);
             AfxPushXKeyEvent(true, kX0);
             AfxPushKeyDown(TestDigitRowKey(0), true);
             AfxPushXKeyEvent(false, kX0);
             AfxPushKeyUp(TestDigitRowKey(0));
         },
         {"child WM_KEYDOWN 48 x1", "child WM_KEYDOWN 48 x1"}},
        {"1 0 1: the release of 1 dropped behind its next press, another key between",
         [] {
             AfxPushXKeyEvent(true, kX1);
             AfxPushKeyDown(TestDigitRowKey(1));
             AfxPushXKeyEvent(false, kX1);
             AfxPushXKeyEvent(true, kX0);
             AfxPushKeyDown(TestDigitRowKey(0));
             AfxPushXKeyEvent(false, kX0);
             AfxPushKeyUp(TestDigitRowKey(0));
             AfxPushXKeyEvent(true, kX1);
             AfxPushKeyDown(TestDigitRowKey(1), true);
         },
         {"child WM_KEYDOWN 49 x1", "child WM_KEYDOWN 48 x1", "child WM_KEYDOWN 49 x1"}},
        {"a held key: the server sends presses without releases, and they merge",
         [] {
             AfxPushXKeyEvent(true, kXBackspace);
             AfxPushKeyDown(kBackspace);
             for (int i = 0; i < 3; ++i) {
                 AfxPushXKeyEvent(true, kXBackspace);
                 AfxPushKeyDown(kBackspace, true);
             }
         },
         {"child WM_KEYDOWN 8 x4"}},
        {"the release of another key changes nothing",
         [] {
             AfxPushXKeyEvent(true, kXBackspace);
             AfxPushKeyDown(kBackspace, true);
             AfxPushXKeyEvent(false, kX1);
             AfxPushXKeyEvent(true, kXBackspace);
             AfxPushKeyDown(kBackspace, true);
         },
         {"child WM_KEYDOWN 8 x2 repeated"}},
    });
}

}  // namespace
}  // namespace platform_test
