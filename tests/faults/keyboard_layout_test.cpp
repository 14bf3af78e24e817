// Keyboard layouts set with setxkbmap on the scorer's own Xvfb, keys sent as raw key codes with
// XTest (the keys a user presses, whatever they show): on layouts of other scripts the keys
// marked E, N and O act by their position; on Latin layouts letters act by what the key shows,
// and digits by their position on every layout.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/faults/xvfb_scorer.h"

// Last: Xlib's macros (None, Bool, Status...) would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using testsupport::PanelReading;

struct LayoutCase {
    const char* layout;   // setxkbmap -layout
    const char* variant;  // setxkbmap -variant, "" for none
    int group;            // the group made active, 0 the first
    // Letters by the key that shows them on this layout; else by the key of the US layout.
    bool lettersBySymbol;
};

class KeyboardLayouts : public XvfbScorer {
  protected:
    // The scorer starts only once each case's layout is in place.
    void SetUp() override {
        display = XOpenDisplay(x.DisplayName().c_str());
        ASSERT_NE(display, nullptr);
        // Xvfb starts with the US layout: the physical keys by what they show there.
        for (const char* name : {"e", "n", "o", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            usKeys.push_back(KeyOf(name));
        usKeys.push_back(KeyOf("Return"));
    }

    KeyCode KeyOf(const char* keysym) { return XKeysymToKeycode(display, XStringToKeysym(keysym)); }

    void SetLayout(const LayoutCase& c) {
        std::string command = "setxkbmap -display " + x.DisplayName() + " -layout " + c.layout;
        if (*c.variant)
            command += std::string(" -variant ") + c.variant;
        ASSERT_EQ(std::system(command.c_str()), 0) << command << " failed: is x11-xkb-utils there?";
        ASSERT_TRUE(XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(c.group)));
        XSync(display, False);
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] {
                XkbStateRec state;
                return XkbGetState(display, XkbUseCoreKbd, &state) == Success &&
                       state.group == c.group;
            },
            5s))
            << c.layout << ": group " << c.group << " did not become active";
    }

    // The key of the US layout that shows the keysym.
    KeyCode UsKey(const char* keysym) {
        const std::string names = "eno0123456789";
        const std::string name = keysym;
        if (name == "Return")
            return usKeys.back();
        return usKeys[names.find(name)];
    }

    void Press(KeyCode code) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

    void TypeOnDigitRow(const char* digits) {
        for (const char* d = digits; *d; ++d)
            Press(UsKey(std::string(1, *d).c_str()));
        Press(UsKey("Return"));
    }

    std::vector<KeyCode> usKeys;
};

TEST_F(KeyboardLayouts, TheKeysMarkedENAndOActOnEveryLayout) {
    const LayoutCase cases[] = {
        {"ru", "", 0, false}, {"el", "", 0, false},      {"il", "", 0, false},
        {"ua", "", 0, false}, {"us,ru", "", 1, false},   {"fr", "", 0, true},
        {"de", "", 0, true},  {"us", "dvorak", 0, true}, {"us", "intl", 0, true},
    };
    for (const LayoutCase& c : cases) {
        const std::string name = std::string(c.layout) + (*c.variant ? "(" : "") + c.variant +
                                 (*c.variant ? ")" : "") + " group " + std::to_string(c.group + 1);
        SetLayout(c);
        if (HasFatalFailure())
            return;
        StartScorer();
        if (HasFatalFailure())
            return;
        const auto letter = [&](const char* keysym) {
            return c.lettersBySymbol ? KeyOf(keysym) : UsKey(keysym);
        };
        // On a Latin layout the US keys of E, N and O show other symbols or the same letters:
        // the others must do nothing (on Dvorak they show '.', 'b' and 'r').
        if (c.lettersBySymbol) {
            for (const char* keysym : {"n", "o", "e"}) {
                if (KeyOf(keysym) != UsKey(keysym))
                    Press(UsKey(keysym));
            }
        }
        // 180 and Oops leave the left player at 501; 180 again passes the turn; New Leg lets the
        // right player throw first, who scores 100.
        TypeOnDigitRow("180");
        Press(letter("o"));
        TypeOnDigitRow("180");
        Press(letter("n"));
        TypeOnDigitRow("100");
        PanelReading last;
        const bool shown = WaitForPanel(
            [](const PanelReading& p) {
                return Value(p.leftScore) == "501" && Value(p.rightScore) == "401";
            },
            10s, &last);
        EXPECT_TRUE(shown) << name << ": 501 | 401 expected, read " << last.leftScore << " | "
                           << last.rightScore;
        Press(letter("e"));
        ExpectCleanExit(name + ": E");
    }
}

}  // namespace
