// The real scorer in a real X server: real pointer and key events in, real screenshots out. The
// scorer is started by the command in TOLVANE_E2E_COMMAND (arguments separated by spaces), so the
// same tests can drive this build's program or the Windows one under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// The command that starts the scorer, and the program's pictures that the panel is read with.
class ScorerCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(command.empty()) << "TOLVANE_E2E_COMMAND names no command to start the scorer";
        if (const auto why = testsupport::WhyTheKernelCannotStart(command.front()))
            GTEST_SKIP() << *why;
    }

    const std::vector<std::string> command = ScorerCommand();
    testsupport::ProgramPictures pictures;
};

class ScorerE2E : public ScorerCommandTest {
  protected:
    testsupport::XvfbServer x{kScreenW, kScreenH};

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

// The screen as the program draws it at scale k: the top-left pixel of each k x k block.
testsupport::Picture EveryKthPixel(const testsupport::Picture& screen, int k) {
    testsupport::Picture logical{screen.width / k, screen.height / k, {}};
    for (int y = 0; y < logical.height; ++y) {
        for (int x = 0; x < logical.width; ++x)
            logical.pixels.push_back(screen.At(x * k, y * k));
    }
    return logical;
}

// The k x k blocks of a rectangle (screen pixels, on block boundaries) that hold two colours.
int MixedBlocks(const testsupport::Picture& screen, int k, int left, int top, int right,
                int bottom) {
    int mixed = 0;
    for (int by = top; by < bottom; by += k) {
        for (int bx = left; bx < right; bx += k) {
            bool same = true;
            for (int y = by; y < by + k; ++y) {
                for (int x = bx; x < bx + k; ++x)
                    same = same && screen.At(x, y) == screen.At(bx, by);
            }
            mixed += same ? 0 : 1;
        }
    }
    return mixed;
}

// The pointer's picture as a screenshot-like picture, for the block check.
testsupport::Picture EveryPointerPixel(const testsupport::PointerImage& pointer) {
    return {pointer.width, pointer.height, pointer.argb};
}

struct Bounds {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The smallest rectangle holding every pixel of the area that differs between the screenshots.
std::optional<Bounds> ChangedBounds(const testsupport::Picture& before,
                                    const testsupport::Picture& now, const Bounds& area) {
    std::optional<Bounds> changed;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (now.At(x, y) == before.At(x, y))
                continue;
            if (!changed)
                changed = Bounds{x, y, x + 1, y + 1};
            changed = Bounds{std::min(changed->left, x), std::min(changed->top, y),
                             std::max(changed->right, x + 1), std::max(changed->bottom, y + 1)};
        }
    }
    return changed;
}

// The scorer on a desktop whose resources say Xft.dpi: 192 (a scale of 2), set before it starts.
class ScaledE2E : public ScorerCommandTest {
  protected:
    void StartScreen(int width, int height) {
        screen.emplace(width, height);
        ASSERT_TRUE(screen->MergeResources("Xft.dpi: 192")) << "xrdb failed";
    }
    PanelReading ReadScaled(int k, int clientX, int clientY) {
        return testsupport::ReadPanel(pictures, EveryKthPixel(screen->Screenshot(), k), clientX,
                                      clientY);
    }
    void ExpectScaled(int k, int clientX, int clientY,
                      const std::function<bool(const PanelReading&)>& condition, const char* what) {
        PanelReading last;
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                last = ReadScaled(k, clientX, clientY);
                return condition(last);
            },
            10s))
            << what << "; last reading: left score [" << last.leftScore << "] right score ["
            << last.rightScore << "] slot1 [" << last.slots[1] << "]";
    }
    void TypeOn(const std::string& keys) {
        for (char c : keys)
            screen->PressKey(std::string(1, c).c_str());
        screen->PressKey("Return");
    }

    std::optional<testsupport::XvfbServer> screen;
};

bool Shows(const PanelReading& r, const std::string& left, const std::string& right) {
    return Value(r.leftScore) == left && Value(r.rightScore) == right;
}

// 1920 x 1080 at 192 dpi: the logical screen is 960 x 540, the board window at (160, 30) on it,
// so at (320, 60)-(1600, 1020) on the screen, every board pixel a 2 x 2 block of one colour.
TEST_F(ScaledE2E, ShowsTheBoardInTwoByTwoBlocksOnAFullHdScreenAt192Dpi) {
    StartScreen(1920, 1080);
    testsupport::ScorerProcess scorer(command, screen->DisplayName());
    constexpr int k = 2, clientX = 161, clientY = 31;  // logical
    ExpectScaled(
        k, clientX, clientY, [](const PanelReading& r) { return Shows(r, "501", "501"); },
        "501 : 501 in 2 x 2 blocks");

    const testsupport::Picture shot = screen->Screenshot();
    const std::uint32_t black = 0x000000, purple = 0x800080;
    EXPECT_EQ(shot.At(10, 10), black);
    EXPECT_EQ(shot.At(1919, 1079), black);
    EXPECT_EQ(shot.At(319, 500), black);
    EXPECT_EQ(shot.At(321, 500), black) << "the window border, two pixels wide";
    EXPECT_EQ(shot.At(322, 62), purple) << "top-left of the board picture";
    EXPECT_EQ(shot.At(1597, 100), purple) << "last client column";
    EXPECT_EQ(shot.At(1598, 100), black) << "right border";
    EXPECT_EQ(shot.At(1600, 100), black);
    EXPECT_EQ(shot.At(500, 59), black);
    EXPECT_EQ(shot.At(500, 1017), purple) << "last client row";
    EXPECT_EQ(shot.At(500, 1020), black);
    EXPECT_EQ(MixedBlocks(shot, k, 0, 0, 1920, 1080), 0) << "smoothed or misplaced pixels";

    // Another window over part of the board and gone again: the board shows there again.
    screen->CoverForAMoment(700, 300, 400, 300);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            return ChangedBounds(shot, screen->Screenshot(), {700, 300, 1100, 600}) == std::nullopt;
        },
        5s))
        << "the part covered by another window was not drawn again";

    // The pointer over the board: its 32 x 32 picture in 2 x 2 blocks, the hot spot with it.
    screen->MoveTo(900, 500);
    testsupport::PointerImage pointer;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            pointer = screen->Pointer();
            return pointer.width == 64;
        },
        5s))
        << "the pointer is " << pointer.width << " x " << pointer.height;
    EXPECT_EQ(pointer.height, 64);
    EXPECT_EQ(pointer.hotX % k, 0) << pointer.hotX;
    EXPECT_EQ(pointer.hotY % k, 0) << pointer.hotY;
    EXPECT_EQ(MixedBlocks(EveryPointerPixel(pointer), k, 0, 0, pointer.width, pointer.height), 0);

    // A press anywhere in a block is that board pixel: the far corner of the triple 20's block...
    screen->Click((clientX + 320) * k + 1, (clientY + 130) * k + 1);
    ExpectScaled(
        k, clientX, clientY,
        [](const PanelReading& r) {
            return r.slots[1] == "y3 yx y2 y0" && Value(r.leftScore) == "441";
        },
        "triple 20 in the first left slot");
    TypeOn("60");
    for (const char* total : {"0", "180", "0", "180", "0", "41", "0"})
        TypeOn(total);
    ExpectScaled(
        k, clientX, clientY, [](const PanelReading& r) { return Shows(r, "40", "501"); },
        "40 : 501");

    // ...and the near corner of the double 20's: the winner's box, centred on the screen.
    const testsupport::Picture before = screen->Screenshot();
    screen->Click((clientX + 320) * k, (clientY + 60) * k);
    const Bounds middle{560, 300, 1360, 780};
    std::optional<Bounds> box;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            box = ChangedBounds(before, screen->Screenshot(), middle);
            return box && box->right - box->left > 200;
        },
        5s))
        << "the winner's box did not appear in the middle of the screen";
    // The box may change while it is drawn: the bounds of the finished one.
    std::this_thread::sleep_for(300ms);
    const testsupport::Picture withBox = screen->Screenshot();
    box = ChangedBounds(before, withBox, middle);
    ASSERT_TRUE(box);
    EXPECT_NEAR((box->left + box->right) / 2.0, 960.0, 2.0) << box->left << "-" << box->right;
    EXPECT_NEAR((box->top + box->bottom) / 2.0, 540.0, 2.0) << box->top << "-" << box->bottom;
    EXPECT_EQ(MixedBlocks(withBox, k, 0, 0, 1920, 1080), 0) << "the box is not in whole blocks";

    screen->PressKey("Return");
    ExpectScaled(
        k, clientX, clientY,
        [](const PanelReading& r) {
            return Shows(r, "501", "501") && r.rightScore.find('R') != std::string::npos;
        },
        "a new leg with the right player to throw");
    screen->PressKey("e");
    EXPECT_EQ(scorer.WaitForExit(5s), std::optional<int>(0));
}

// 1366 x 768 at 192 dpi: 683 x 384 logical pixels would not hold the board, so the scale is 1.
TEST_F(ScaledE2E, StaysAtScale1WhereTheBoardWouldNotFitAtTwo) {
    StartScreen(1366, 768);
    testsupport::ScorerProcess scorer(command, screen->DisplayName());
    constexpr int clientX = 364, clientY = 145;  // the board window at (363, 144)
    ExpectScaled(
        1, clientX, clientY, [](const PanelReading& r) { return Shows(r, "501", "501"); },
        "501 : 501 at scale 1");
    const testsupport::Picture shot = screen->Screenshot();
    EXPECT_EQ(shot.At(362, 300), 0x000000u);
    EXPECT_EQ(shot.At(363, 300), 0x000000u) << "the window border";
    EXPECT_EQ(shot.At(clientX, clientY), 0x800080u) << "top-left of the board picture";
    EXPECT_EQ(shot.At(clientX + 637, clientY + 20), 0x800080u) << "last client column";
    EXPECT_EQ(shot.At(clientX + 638, clientY + 20), 0x000000u) << "right border";
    screen->MoveTo(clientX + 300, clientY + 300);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return screen->Pointer().width == 32; }, 5s))
        << "the pointer is " << screen->Pointer().width << " wide";
    screen->Click(clientX + 320, clientY + 130);
    ExpectScaled(
        1, clientX, clientY, [](const PanelReading& r) { return Shows(r, "441", "501"); },
        "triple 20 scored at scale 1");
    screen->PressKey("e");
    EXPECT_EQ(scorer.WaitForExit(5s), std::optional<int>(0));
}

// Without Xft.dpi a whole GDK_SCALE is the desktop's scale; any other value counts as none.
TEST_F(ScaledE2E, TakesAWholeGdkScaleWhereTheDesktopSetsNoXftDpi) {
    struct Case {
        const char* gdkScale;
        int expected;
    };
    for (const Case c : {Case{"2", 2}, Case{"1.5", 1}, Case{"two", 1}}) {
        SCOPED_TRACE(std::string("GDK_SCALE=") + c.gdkScale);
        screen.emplace(1920, 1080);
        const testsupport::EnvGuard gdkScale("GDK_SCALE", c.gdkScale);
        testsupport::ScorerProcess scorer(command, screen->DisplayName());
        // The board window's client area starts one logical pixel inside it.
        const int clientX = ((1920 / c.expected - 640) / 2 + 1) * c.expected;
        const int clientY = ((1080 / c.expected - 480) / 2 + 1) * c.expected;
        ExpectScaled(
            c.expected, clientX / c.expected, clientY / c.expected,
            [](const PanelReading& r) { return Shows(r, "501", "501"); }, "501 : 501");
        const testsupport::Picture shot = screen->Screenshot();
        EXPECT_EQ(shot.At(clientX, clientY), 0x800080u) << "top-left of the board picture";
        EXPECT_EQ(shot.At(clientX - 1, clientY - 1), 0x000000u) << "the window border";
        screen->PressKey("e");
        EXPECT_EQ(scorer.WaitForExit(5s), std::optional<int>(0));
    }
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
