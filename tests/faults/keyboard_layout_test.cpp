// Keyboard layouts set with setxkbmap on the scorer's own Xvfb, keys sent as raw key codes with
// XTest (the keys a user presses, whatever they show): on layouts of other scripts the keys
// marked E, N and O act by their position; on Latin layouts letters act by what the key shows,
// and digits by their position on every layout.
#include <map>
#include <string>

#include "tests/faults/xvfb_scorer.h"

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
        // Xvfb starts with the US layout: the physical keys by what they show there.
        for (const char* keysym : {"e", "n", "o", "Return"})
            usKeys[keysym] = x.KeyCodeOf(keysym);
        for (char digit = '0'; digit <= '9'; ++digit)
            usKeys[std::string(1, digit)] = x.KeyCodeOf(std::string(1, digit).c_str());
    }

    void TypeOnDigitRow(const std::string& digits) {
        for (char digit : digits)
            x.PressKeyCode(usKeys.at(std::string(1, digit)));
        x.PressKeyCode(usKeys.at("Return"));
    }

    std::map<std::string, unsigned> usKeys;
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
        ASSERT_TRUE(x.SetLayout(c.layout, c.variant, c.group)) << name << ": setxkbmap failed";
        StartScorer();
        if (HasFatalFailure())
            return;
        const auto letter = [&](const char* keysym) {
            return c.lettersBySymbol ? x.KeyCodeOf(keysym) : usKeys.at(keysym);
        };
        // On a Latin layout the US keys of E, N and O show other symbols or the same letters:
        // the others must do nothing (on Dvorak they show '.', 'b' and 'r').
        if (c.lettersBySymbol) {
            for (const char* keysym : {"n", "o", "e"}) {
                if (x.KeyCodeOf(keysym) != usKeys.at(keysym))
                    x.PressKeyCode(usKeys.at(keysym));
            }
        }
        // 180 and Oops leave the left player at 501; 180 again passes the turn; New Leg lets the
        // right player throw first, who scores 100.
        TypeOnDigitRow("180");
        x.PressKeyCode(letter("o"));
        TypeOnDigitRow("180");
        x.PressKeyCode(letter("n"));
        TypeOnDigitRow("100");
        PanelReading last;
        const bool shown = WaitForPanel(
            [](const PanelReading& p) {
                return Value(p.leftScore) == "501" && Value(p.rightScore) == "401";
            },
            10s, &last);
        EXPECT_TRUE(shown) << name << ": 501 | 401 expected, read " << last.leftScore << " | "
                           << last.rightScore;
        x.PressKeyCode(letter("e"));
        ExpectCleanExit(name + ": E");
    }
}

}  // namespace
