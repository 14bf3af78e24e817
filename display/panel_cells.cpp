// Chooses the glyph of every panel cell: big digits for the scores (the score of the player to
// throw red in one blink phase), slot cells by dart class, advice in cyan hidden in one phase.
#include "display/panel_cells.h"

namespace tolvane {

namespace {

// The digits of one colour are consecutive glyphs, so base has to be the glyph of zero and digit
// has to lie in 0 to 9; nothing here checks either.
GlyphIndex Digit(GlyphIndex base, std::int32_t digit) {
    return static_cast<GlyphIndex>(base + digit);
}

bool ToThrow(const MatchState& state, Side side) {
    return SideToThrow(state) == side;
}

}  // namespace

std::array<GlyphIndex, 3> NumberCells(std::int32_t value, GlyphIndex digitBase, GlyphIndex blank) {
    const std::int32_t u = value % 10;
    // For 180, u is 0, t is 80 / 10 = 8 and h is (180 - 80 - 0) / 100 = 1.
    const std::int32_t t = ((value - u) % 100) / 10;
    const std::int32_t h = (value - 10 * t - u) / 100;
    // The tens cell is blank only when the hundreds are zero too, so 105 keeps its middle zero
    // while 7 shows as a lone digit. The units are drawn in every case, so a value of 0 still
    // shows.
    return {h == 0 ? blank : Digit(digitBase, h), h == 0 && t == 0 ? blank : Digit(digitBase, t),
            Digit(digitBase, u)};
}

std::array<GlyphIndex, 4> SlotCells(DartCode code, std::int32_t blinkPhase) {
    const bool advice = IsAdvice(code);
    // Taking the offset off first lets the class ranges below serve thrown darts and advice alike:
    // 1320 becomes 320 and is drawn as 3, cross, 20, but in cyan.
    if (advice)
        code -= kAdviceOffset;
    const GlyphIndex digits = advice ? SmallCyanDigit : SmallYellowDigit;
    const GlyphIndex cross = advice ? CyanCross : YellowCross;
    const std::int32_t n = code % 100;
    const GlyphIndex tens = n / 10 == 0 ? SmallBlank : Digit(digits, n / 10);
    const GlyphIndex units = Digit(digits, n % 10);
    const GlyphIndex two = Digit(digits, 2), five = Digit(digits, 5);

    // A code that matches no branch below, such as that of an empty slot, leaves the cells blank.
    std::array<GlyphIndex, 4> cells{SmallBlank, SmallBlank, SmallBlank, SmallBlank};
    if (code > 100 && code < 200) {
        cells = {SmallBlank, SmallBlank, tens, units};
    } else if (code > 200 && code < 300) {
        cells = {two, cross, tens, units};
    } else if (code > 300 && code < 400) {
        cells = {Digit(digits, 3), cross, tens, units};
    } else if (code == kSingleBull) {
        cells = {SmallBlank, SmallBlank, two, five};
    } else if (code == kDoubleBull) {
        cells = {two, cross, two, five};
    } else if (code == kMiss) {
        cells = {SmallBlank, SmallBlank, SmallBlank, YellowCross};
    }
    // Blanking comes last, so it overrides whatever the branches chose; a thrown dart ignores the
    // phase.
    if (advice && blinkPhase != 0)
        cells = {SmallBlank, SmallBlank, SmallBlank, SmallBlank};
    return cells;
}

GlyphIndex ScoreColour(const MatchState& state, Side side, std::int32_t blinkPhase) {
    return blinkPhase != 0 && ToThrow(state, side) ? BigRedDigit : BigYellowDigit;
}

GlyphIndex TurnTotalColour(const MatchState& state, Side side, std::int32_t blinkPhase) {
    // All three conditions must hold for cyan, so with typingTotal at zero both totals stay yellow
    // in either phase.
    return state.typingTotal != 0 && ToThrow(state, side) && blinkPhase != 0 ? SmallCyanDigit
                                                                             : SmallYellowDigit;
}

GlyphPosition SlotPosition(std::int32_t slot) {
    // Each slot takes four positions, and the right-hand slots skip one slot's width: slot 1
    // starts at 101, slot 3 at 109, slot 4 at 117 and slot 6 at 125.
    return 4 * (slot <= 3 ? slot : slot + 1) + 97;
}

}  // namespace tolvane
