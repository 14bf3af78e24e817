// The real scorer in a real X server: real pointer and key events in, real screenshots out. The
// scorer is started by the command in TOLVANE_E2E_COMMAND (arguments separated by spaces), so the
// same tests can drive this build's program or the Windows one under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/env_guard.h"
#include "tests/support/exec_check.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testsupport::PanelReading;

constexpr int kScreenW = 1024, kScreenH = 768;
// The board window's rectangle starts at (192, 144); its client area one pixel further in.
constexpr int kClientX = 193, kClientY = 145;

// "_ R4 Y4 Y1"-style cells without their colours: "441". "?" when a cell is unreadable.
std::string Value(const std::string& cells) {
    if (cells.find('?') != std::string::npos)
        return "?";
    std::string digits;
    for (char c : cells) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

std::vector<std::string> ScorerCommand() {
    const char* command = std::getenv("TOLVANE_E2E_COMMAND");
    std::vector<std::string> words;
    std::istringstream in(command ? command : "");
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Pixels that differ between two screenshots in a rectangle, looking at every fourth one.
int ChangedPixels(const testsupport::Picture& before, const testsupport::Picture& now, int left,
                  int top, int right, int bottom) {
    int changed = 0;
    for (int py = top; py < bottom; py += 4) {
        for (int px = left; px < right; px += 4)
            changed += now.At(px, py) != before.At(px, py);
    }
    return changed;
}

class ScorerE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(command.empty()) << "TOLVANE_E2E_COMMAND names no command to start the scorer";
        if (const auto why = testsupport::WhyTheKernelCannotStart(command.front()))
            GTEST_SKIP() << *why;
    }

    const std::vector<std::string> command = ScorerCommand();
    testsupport::XvfbServer x{kScreenW, kScreenH};
    testsupport::ProgramPictures pictures;

    PanelReading Read() {
        return testsupport::ReadPanel(pictures, x.Screenshot(), kClientX, kClientY);
    }
    void ClickClient(int cx, int cy) { x.Click(kClientX + cx, kClientY + cy); }

    // Waits until the panel satisfies the condition; the failure shows the last reading.
    void Expect(const std::function<bool(const PanelReading&)>& condition, const char* what,
                std::chrono::milliseconds timeout = 10s) {
        PanelReading last;
        const bool ok = testsupport::WaitUntil(
            [&] {
                last = Read();
                return condition(last);
            },
            timeout);
        EXPECT_TRUE(ok) << what << "; last reading: left score [" << last.leftScore
                        << "] right score [" << last.rightScore << "] slot1 [" << last.slots[1]
                        << "] slot4 [" << last.slots[4] << "] left total [" << last.leftTotal
                        << "] right total [" << last.rightTotal << "]";
    }
    void ExpectScores(const std::string& left, const std::string& right,
                      std::chrono::milliseconds timeout = 10s) {
        Expect(
            [&](const PanelReading& r) {
                return Value(r.leftScore) == left && Value(r.rightScore) == right;
            },
            ("scores " + left + " : " + right).c_str(), timeout);
    }
    void Type(const std::string& keys) {
        for (char c : keys)
            x.PressKey(std::string(1, c).c_str());
        x.PressKey("Return");
    }
};

TEST_F(ScorerE2E, PlaysALegByMouseAndKeyboardAndExits) {
    testsupport::ScorerProcess scorer(command, x.DisplayName());
    ExpectScores("501", "501");

    // The board window sits at (192, 144) to (832, 624), its client area one pixel in, black
    // around.
    const testsupport::Picture screen = x.Screenshot();
    const std::uint32_t black = 0x000000, purple = 0x800080;
    EXPECT_EQ(screen.At(10, 10), black);
    EXPECT_EQ(screen.At(kScreenW - 1, kScreenH - 1), black);
    EXPECT_EQ(screen.At(191, 300), black);
    EXPECT_EQ(screen.At(192, 300), black) << "the window border";
    EXPECT_EQ(screen.At(kClientX, kClientY), purple) << "top-left of the board picture";
    EXPECT_EQ(screen.At(kClientX + 637, kClientY + 20), purple) << "last client column";
    EXPECT_EQ(screen.At(kClientX + 638, kClientY + 20), black) << "right border";
    EXPECT_EQ(screen.At(500, 143), black);
    EXPECT_EQ(screen.At(500, 625), black);

    // A click on the triple 20 shows in the left slot and score.
    ClickClient(320, 130);
    Expect(
        [](const PanelReading& r) {
            return r.slots[1] == "y3 yx y2 y0" && Value(r.leftScore) == "441" &&
                   r.leftTotal == "_ y6 y0";
        },
        "triple 20 in the first left slot");

    // Typing 6, 0, Enter gives the clicked dart back and commits 60 instead: 441, right to throw.
    Type("60");
    Expect(
        [](const PanelReading& r) {
            return Value(r.leftScore) == "441" && r.slots[1] == "_ _ _ _" &&
                   r.rightScore.find('R') != std::string::npos;
        },
        "60 committed, the right score blinking");

    // Bring the left player to 40 by typed totals, the right player scoring nothing.
    Type("0");    // right: 0
    Type("180");  // left: 261
    Type("0");
    Type("180");  // left: 81
    Type("0");
    Type("41");  // left: 40
    Type("0");
    ExpectScores("40", "501");

    // The double 20 finishes: the winner's box appears over the board.
    const testsupport::Picture before = x.Screenshot();
    ClickClient(320, 60);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return ChangedPixels(before, x.Screenshot(), 400, 330, 624, 440) > 200; }, 5s))
        << "the winner's box did not appear in the middle of the screen";

    // A click while the box is open must register nothing; Return closes the box.
    ClickClient(320, 130);
    x.PressKey("Return");
    // Next leg: the right player starts, nothing thrown.
    Expect(
        [](const PanelReading& r) {
            return Value(r.leftScore) == "501" && Value(r.rightScore) == "501" &&
                   r.slots[1] == "_ _ _ _" && r.slots[4] == "_ _ _ _" &&
                   r.leftScore.find('R') == std::string::npos &&
                   r.rightScore.find('R') != std::string::npos;
        },
        "a new leg with the right player to throw and no dart from the click sent meanwhile");

    x.PressKey("e");
    EXPECT_EQ(scorer.WaitForExit(5s), std::optional<int>(0));
}

// On a French layout the digit row shows &, é, ", ... and types digits all the same; letters act by
// what their key shows. Keys go in as raw key codes, the digits by their place on a US keyboard.
TEST_F(ScorerE2E, TheDigitRowTypesDigitsOnAFrenchLayout) {
    std::map<char, unsigned> digitRow;
    for (char digit : std::string("0128"))
        digitRow[digit] = x.KeyCodeOf(std::string(1, digit).c_str());
    const unsigned enter = x.KeyCodeOf("Return");
    ASSERT_TRUE(x.SetLayout("fr", "", 0)) << "setxkbmap fr failed";
    const auto type = [&](const std::string& digits) {
        for (char digit : digits)
            x.PressKeyCode(digitRow.at(digit));
        x.PressKeyCode(enter);
    };
    testsupport::ScorerProcess scorer(command, x.DisplayName());
    ExpectScores("501", "501");
    type("180");
    type("20");
    ExpectScores("321", "481");
    x.PressKey("o");
    ExpectScores("321", "501");
    x.PressKey("e");
    EXPECT_EQ(scorer.WaitForExit(5s), std::optional<int>(0));
}

// A leg with clicks, typed totals, an undo and a win, then E, under valgrind: the process must end
// normally with no memory lost (leaks inside the system's D-Bus and ALSA libraries, which SDL
// starts, are suppressed by name; nothing that passes through the program's code is).
TEST_F(ScorerE2E, PlaysALegAndExitsWithoutLeaks) {
    std::vector<std::string> underValgrind = {
        "valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite", "--error-exitcode=99",
        "--suppressions=" TOLVANE_VALGRIND_SUPPRESSIONS};
    underValgrind.insert(underValgrind.end(), command.begin(), command.end());
    testsupport::ScorerProcess scorer(underValgrind, x.DisplayName());
    const auto slow = 60s;  // valgrind runs the program many times slower
    ExpectScores("501", "501", slow);
    ClickClient(320, 130);
    ExpectScores("441", "501", slow);
    x.PressKey("BackSpace");
    ExpectScores("501", "501", slow);
    for (const char* total : {"180", "0", "180", "0"})
        Type(total);
    ExpectScores("141", "501", slow);
    Type("141");  // wins without a double: the box stands while the left score shows 0
    ExpectScores("0", "501", slow);
    x.PressKey("Return");
    ExpectScores("501", "501", slow);
    x.PressKey("e");
    EXPECT_EQ(scorer.WaitForExit(60s), std::optional<int>(0));
}

// A GUI program on Windows has no standard error: a start-up failure (here a video driver that
// does not exist) is shown in a message box, and the program ends with status 1 once it is closed.
class WindowsE2E : public ScorerE2E {};

TEST_F(WindowsE2E, AStartUpFailureIsShownInAMessageBoxAndEndsWithStatus1) {
    const testsupport::EnvGuard driver("SDL_VIDEODRIVER", "tolvane-no-such-driver");
    const testsupport::Picture before = x.Screenshot();
    testsupport::ScorerProcess scorer(command, x.DisplayName());
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return ChangedPixels(before, x.Screenshot(), 0, 0, kScreenW, kScreenH) > 100; }, 20s))
        << "no message box appeared";
    EXPECT_TRUE(scorer.Running()) << "the program ended without waiting for its box to be closed";
    x.PressKey("Return");
    EXPECT_EQ(scorer.WaitForExit(10s), std::optional<int>(1));
}

}  // namespace
