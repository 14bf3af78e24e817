// The running program on the dummy driver: what the panel shows after real clicks, keys, ticks and
// paint requests, the sounds made, the winner's box and the close request.
#include <set>

#include "geometry/board_segments.h"
#include "tests/integration/scorer_fixture.h"

namespace tolvane {
namespace {

using Reading = testsupport::PanelReading;

// Both are 0xRRGGBB, the layout of testsupport::Picture pixels. A COLORREF keeps red in its low
// byte instead, so the two can't be compared without conversion.
constexpr std::uint32_t kPurple = 0x800080, kYellow = 0xFFFF00;

class Scorer : public ScorerFixture {
  protected:
    // Left at 100 to throw, right at 501, with typed totals (each turn passes).
    void LeftToHundred() {
        // The left player goes 501 - 180 = 321, - 180 = 141, - 41 = 100. The zeros are the right
        // player's turns, and the last one hands the throw back to the left.
        for (const char* total : {"180", "0", "180", "0", "41", "0"})
            TypeTotal(total);
        ASSERT_EQ(State().leftScore, 100);
        ASSERT_EQ(State().leftToThrow, 1);
    }
    // Ticks until the blink phase is the one wanted.
    void Phase(int phase) {
        // One tick is enough because the phase alternates between 0 and 1. In phase 0 the score of
        // the player to throw is yellow, in phase 1 red, so a test fixes the phase before it reads
        // colours.
        if (board->blinkPhase != phase)
            Tick();
    }
};

// A reading lists cells as a colour letter and a character: R5 is a red 5, y0 a yellow 0, c3 a
// cyan 3, and _ an empty cell. Scores use capital colour letters, totals and slots small ones.
TEST_F(Scorer, StartsWithBothScoresAndTheLeftScoreBlinkingRed) {
    Reading r = Panel();
    EXPECT_EQ(r.leftScore, "R5 R0 R1");  // phase 1 after start-up
    EXPECT_EQ(r.rightScore, "Y5 Y0 Y1");
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(r.slots[slot], "_ _ _ _") << "slot " << slot;
    // The first paint, right after the first leg was drawn, leaves the totals to the first tick.
    EXPECT_EQ(r.leftTotal, "_ _ _");
    EXPECT_EQ(r.rightTotal, "_ _ _");
    Tick();
    r = Panel();
    EXPECT_EQ(r.leftScore, "Y5 Y0 Y1");
    EXPECT_EQ(r.leftTotal, "_ _ y0");
    EXPECT_EQ(r.rightTotal, "_ _ y0");
}

// With 100 left the advice is triple 20 (60) and then double 20 (40). It shows in cyan during
// phase 0 and disappears in phase 1, while a dart already thrown stays yellow in both.
TEST_F(Scorer, TheRoadOfOneDart) {
    LeftToHundred();
    Phase(0);
    Reading r = Panel();
    EXPECT_EQ(r.leftScore, "Y1 Y0 Y0");
    EXPECT_EQ(r.slots[1], "c3 cx c2 c0") << "advice triple 20";
    EXPECT_EQ(r.slots[2], "c2 cx c2 c0") << "advice double 20";
    EXPECT_EQ(r.slots[3], "_ _ _ _");
    Tick();
    r = Panel();
    EXPECT_EQ(r.leftScore, "R1 R0 R0");
    EXPECT_EQ(r.slots[1], "_ _ _ _") << "advice hidden in phase 1";
    EXPECT_EQ(r.slots[2], "_ _ _ _");

    // Counting from here keeps sounds made by the earlier typed totals out of the check.
    const int clicksBefore = Clicks();
    Click(320, 130);  // the triple 20
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    r = Panel();
    EXPECT_EQ(r.leftScore, "_ R4 R0");
    EXPECT_EQ(r.slots[1], "y3 yx y2 y0");
    EXPECT_EQ(r.slots[2], "_ _ _ _");
    EXPECT_EQ(r.leftTotal, "_ y6 y0");
    // The dart landed in phase 1, where advice is hidden. This tick returns to phase 0, so the new
    // advice for 40 appears in the second slot, next to the dart thrown.
    Tick();
    r = Panel();
    EXPECT_EQ(r.leftScore, "_ Y4 Y0");
    EXPECT_EQ(r.slots[1], "y3 yx y2 y0");
    EXPECT_EQ(r.slots[2], "c2 cx c2 c0") << "double 20 advised for the 40 left";
    EXPECT_EQ(r.rightScore, "Y5 Y0 Y1");
}

TEST_F(Scorer, SlotsShowEachKindOfDart) {
    struct Case {
        const char* name;
        int x, y;
        const char* cells;
    };
    // The four cells are multiplier, x, tens and units. A single leaves the first two empty, a
    // number below 10 leaves the tens empty, and a miss is a lone x in the last cell. The double
    // bull reads as 2 x 25.
    const Case cases[] = {
        {"miss", 10, 10, "_ _ _ yx"},
        {"double 3 below the board", 300, 450, "y2 yx _ y3"},
        {"single bull", 320, 280, "_ _ y2 y5"},
        {"double bull", 320, 257, "y2 yx y2 y5"},
        {"single 20", 320, 200, "_ _ y2 y0"},
        {"triple 6", 450, 257, "y3 yx _ y6"},
    };
    for (const Case& c : cases) {
        Key(TestLetterKey('n'));  // a new leg: the slot to fill is again the first
        // A new leg can hand the first throw to the other player. The left player's darts start at
        // slot 1 and the right player's at slot 4.
        const int slot = State().leftToThrow ? 1 : 4;
        Click(c.x, c.y);
        EXPECT_EQ(Panel().slots[slot], c.cells) << c.name;
    }
}

TEST_F(Scorer, ATypedTotalBlinksCyanAndCommits) {
    Digits("6");
    Phase(1);
    EXPECT_EQ(Panel().leftTotal, "_ _ c6");
    Tick();
    EXPECT_EQ(Panel().leftTotal, "_ _ y6");
    Key(TestKeypadDigitKey(0));
    EXPECT_EQ(Panel().leftTotal, "_ y6 y0");
    Key(TestKeyNamed(TestNamedKey::KeypadEnter));
    // Enter has subtracted 60 from 501 and passed the turn. Fixing phase 0 here makes the
    // following tick land in phase 1, where the red score shows who is to throw.
    Phase(0);
    const Reading r = Panel();
    EXPECT_EQ(r.leftScore, "Y4 Y4 Y1");
    EXPECT_EQ(r.leftTotal, "_ _ y0");
    Tick();
    EXPECT_EQ(Panel().rightScore, "R5 R0 R1") << "the right player is to throw";
}

TEST_F(Scorer, KeysActByVirtualKeyOnly) {
    struct Case {
        const char* name;
        TestKey key;
        int typingAfter;  // typingTotal after the key, having typed 1 first
        int totalAfter;
    };
    // A digit is appended to the 1 already typed, so 2 gives 1 * 10 + 2 = 12 and keypad 7 gives
    // 17. Undoing the sole digit also ends typing, hence 0 and 0, whereas an ignored key leaves
    // typing on.
    const Case cases[] = {
        {"A is ignored", TestLetterKey('a'), 1, 1},
        {"F1 is ignored", TestKeyNamed(TestNamedKey::F1), 1, 1},
        {"Left arrow is ignored", TestKeyNamed(TestNamedKey::Left), 1, 1},
        {"Shift is ignored", TestKeyNamed(TestNamedKey::LeftShift), 1, 1},
        {"digit row 2", TestDigitRowKey(2), 1, 12},
        {"keypad 7", TestKeypadDigitKey(7), 1, 17},
        {"O undoes the digit", TestLetterKey('o'), 0, 0},
        {"Escape undoes the digit", TestKeyNamed(TestNamedKey::Escape), 0, 0},
        {"Backspace undoes the digit", TestKeyNamed(TestNamedKey::Backspace), 0, 0},
    };
    for (const Case& c : cases) {
        // The new leg drops what the case before typed. Without it, the 1 left by an ignored key
        // would become 11.
        Key(TestLetterKey('n'));
        Digits("1");
        Key(c.key);
        const bool left = State().leftToThrow != 0;
        EXPECT_EQ(State().typingTotal, c.typingAfter) << c.name;
        EXPECT_EQ(left ? State().leftTurnTotal : State().rightTurnTotal, c.totalAfter) << c.name;
    }
}

TEST_F(Scorer, HeldBackspaceUndoesOneActionPerRepeatThenBeeps) {
    Click(320, 200);
    Click(320, 200);
    // Each repeat arrives once the one before has been handled, as while the program is idle.
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Backspace));
    Pump();
    // The second argument marks the key-down as a repeat of a held key. Two single 20s were
    // thrown, so the first press and this repeat bring 461 back to 481 and then 501, and the next
    // repeat has nothing left to undo.
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Backspace), true);
    Pump();
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Backspace), true);
    Pump();
    EXPECT_EQ(State().leftScore, 501);
    EXPECT_EQ(State().dartSlots[1], 0);
    EXPECT_EQ(Beeps(), 1) << "the third undo finds the history empty";
}

TEST_F(Scorer, OopsWithNothingToUndoClicksThenBeeps) {
    Click(50, 460);  // New Leg: no sound
    EXPECT_EQ(Clicks(), 0);
    Click(500, 450);  // Oops
    // The button's own click sound comes before the failed undo's beep. The size is asserted first
    // because the lines below index the list.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].kind, SoundCall::Kind::PlaySound);
    EXPECT_EQ(sounds[1].kind, SoundCall::Kind::Beep);
    EXPECT_EQ(sounds[1].flags, 0u);
}

TEST_F(Scorer, PointerLabelNamesTheSegmentOrCommand) {
    // The yellow pixels of the label strip (x 220-419, y 0-29) as a set of positions.
    auto labelInk = [this] {
        // Comparing the positions of yellow pixels shows whether the text changed without having
        // to recognise its letters.
        const testsupport::Picture b = Board();
        std::set<std::pair<int, int>> ink;
        for (int y = 0; y < 30; ++y) {
            for (int x = 220; x < 420; ++x) {
                if (b.At(x, y) == kYellow)
                    ink.insert({x, y});
            }
        }
        return ink;
    };
    EXPECT_TRUE(labelInk().empty()) << "the strip is empty until the pointer moves";
    MoveTo(320, 130);
    const auto triple20 = labelInk();
    ASSERT_FALSE(triple20.empty());
    // The starting values lie outside the strip, so the first pixel replaces both. The set was
    // asserted non-empty above, otherwise the midpoint would come from these values.
    int minX = 999, maxX = 0;
    for (const auto& [x, y] : triple20)
        minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_NEAR((minX + maxX) / 2.0, 320.0, 3.0) << "centred on x 320";
    MoveTo(321, 131);
    EXPECT_EQ(labelInk(), triple20) << "same segment, same text";
    MoveTo(500, 445);
    const auto oops = labelInk();
    EXPECT_FALSE(oops.empty());
    EXPECT_NE(oops, triple20) << "Oops replaces the segment text";
    MoveTo(320, 445);
    EXPECT_NE(labelInk(), oops) << "below the board outside the areas the segment shows again";
    EXPECT_EQ(State().leftScore, 501) << "moving the pointer changes nothing in the match";
}

TEST_F(Scorer, PaintRequestRedrawsPictureScoresAndSlotsButNotTotals) {
    Click(320, 130);  // triple 20: left total 60
    // The expected score is 501 - 60 = 441 in yellow, which needs phase 0. No tick may come
    // between the paint and the reading, since a tick would draw the totals again.
    Phase(0);
    AfxPushExpose();
    Pump();
    const testsupport::Picture b = Board();
    EXPECT_EQ(b.At(320, 257), 0x008000u) << "the double bull of the picture";
    EXPECT_EQ(b.At(150, 20), kPurple) << "the top strip";
    Reading r = Panel();
    EXPECT_EQ(r.leftScore, "Y4 Y4 Y1");
    EXPECT_EQ(r.slots[1], "y3 yx y2 y0");
    EXPECT_EQ(r.leftTotal, "_ _ _") << "totals return with the next tick";
    Tick();
    EXPECT_EQ(Panel().leftTotal, "_ y6 y0");
    // The fallback 1 differs from black, which is 0, so a pixel that can't be read fails the
    // check.
    EXPECT_EQ(AfxReadScreenPixel(5, 5).value_or(1), RGB(0, 0, 0)) << "black around the board";
}

TEST_F(Scorer, WinnerBoxAnnouncesAndSwallowsInputWhileOpen) {
    LeftToHundred();
    TypeTotal("60");  // left 40
    TypeTotal("0");
    ASSERT_EQ(State().leftScore, 40);

    std::string caption, text;
    bool boxVisible = false;
    // The observer runs inside the Click below, while the box is open. That Click can't return
    // until the box closes, so the observer itself has to queue the Return key.
    AfxSetMessageBoxObserver([&](const MessageBoxView& view) {
        caption = view.caption;
        text = view.text;
        // The box stands on the screen: its pixels are no longer the board picture's.
        const testsupport::Picture& picture = pictures.Get(129);
        int differing = 0, inside = 0;
        for (int y = view.box.top; y < view.box.bottom; y += 3) {
            for (int x = view.box.left; x < view.box.right; x += 3) {
                // The box is given in screen coordinates, so the client origin is subtracted to
                // find the matching picture pixel. Samples outside the compared part of the
                // picture are skipped.
                const int bx = x - clientX, by = y - clientY;
                if (bx < 0 || by < 40 || bx >= 638 || by >= 478)
                    continue;
                ++inside;
                const COLORREF c = AfxReadScreenPixel(x, y).value_or(0);
                // Red moves from the low byte to the high one to match the picture: COLORREF
                // 0x0000FF becomes 0xFF0000.
                const std::uint32_t rgb = (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
                                          (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
                                          GetBValue(c);
                differing += rgb != picture.At(bx, by);
            }
        }
        // Requiring at least one sample keeps a box that misses the picture from passing, and more
        // than half must differ.
        boxVisible = inside > 0 && differing > inside / 2;
        // A click on the triple 20 and a key while the box is open, then Return closes it.
        AfxPushLeftButtonDown(clientX + 320, clientY + 130);
        AfxPushKeyDown(TestDigitRowKey(5));
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    Click(320, 60);  // the double 20
    EXPECT_EQ(caption, "We've got winner");
    EXPECT_EQ(text, "Player left wins");
    EXPECT_TRUE(boxVisible);
    // Input that had outlived the box would reach the board here, so the checks below would notice
    // it.
    Pump();
    EXPECT_EQ(State().leftScore, 501);
    EXPECT_EQ(State().rightScore, 501);
    EXPECT_EQ(State().leftToThrow, 0) << "the right player starts the second leg";
    EXPECT_EQ(State().dartSlots[4], 0) << "the click sent while the box was open did nothing";
    EXPECT_EQ(State().typingTotal, 0) << "the key sent while the box was open did nothing";
    EXPECT_EQ(board->match.HistorySize(), 0u);
    Phase(0);
    EXPECT_EQ(Panel().rightScore, "Y5 Y0 Y1") << "the panel is drawn again after the box";
}

// The turn passes inside the winning third dart; the box still names the player who threw it.
TEST_F(Scorer, AWinByTheRightPlayersThirdDartNamesTheRightPlayer) {
    // The right player goes 501 - 180 - 180 - 81 = 60, and the left player's final zero passes the
    // throw. Two single 20s and a double 10 then finish exactly on the third dart.
    for (const char* total : {"0", "180", "0", "180", "0", "81", "0"})
        TypeTotal(total);
    ASSERT_EQ(State().rightScore, 60);
    ASSERT_EQ(State().leftToThrow, 0);
    // Checking the point first makes a change in the board geometry fail here, instead of as a
    // missing winner's box later.
    const HitResult doubleTen = HitTest(507, 318);
    ASSERT_EQ(MakeDartCode(doubleTen.ringKind, doubleTen.number), 210);

    std::string caption, text;
    AfxSetMessageBoxObserver([&](const MessageBoxView& view) {
        caption = view.caption;
        text = view.text;
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
    Click(320, 200);  // single 20
    Click(320, 200);
    Click(507, 318);  // double 10
    Pump();
    EXPECT_EQ(text, "Player right wins");
    EXPECT_EQ(caption, "We've got winner");
    EXPECT_EQ(State().rightScore, 501) << "a new leg after the box";
    EXPECT_EQ(board->match.HistorySize(), 0u);
}

TEST_F(Scorer, FocusComesBackToTheBoard) {
    AfxPushFocusGained();
    Pump();
    EXPECT_EQ(AfxGetFocus(), board);
    // The digit goes through the ordinary key path, so a total of 7 shows that the focused board
    // really receives keys.
    Digits("7");
    EXPECT_EQ(State().leftTurnTotal, 7);
}

}  // namespace
}  // namespace tolvane
