// Writing the match and the rules' enumerations as text.
#include "tests/support/match_text.h"

#include <sstream>

namespace tolvane {

// Values go out as the raw numbers they are stored as, so a broken record shows itself: a
// typingTotal of 2 prints as 2. The slot loop starts at slot 0, so the first number after "slots"
// is the unused slot and the left side's darts are the next three.
std::string Describe(const MatchState& state) {
    std::ostringstream text;
    text << "left " << state.leftScore << " right " << state.rightScore << " totals "
         << state.leftTurnTotal << "/" << state.rightTurnTotal << " slots";
    for (const DartCode slot : state.dartSlots)
        text << ' ' << slot;
    text << " leftToThrow " << state.leftToThrow << " typingTotal " << state.typingTotal;
    return text.str();
}

std::string Describe(const Match& match) {
    std::ostringstream text;
    text << Describe(match.State()) << " darts";
    // The dart variables are kept apart from the record's slots; with both in the text, a dart
    // that differs between them can be seen.
    for (const DartCode dart : match.Darts())
        text << ' ' << dart;
    text << " history " << match.HistorySize();
    return text.str();
}

std::string_view NameOf(RingKind kind) {
    switch (kind) {
        case RingKind::OffBoard:
            return "off the board";
        case RingKind::DoubleRing:
            return "double ring";
        case RingKind::OuterSingle:
            return "outer single";
        case RingKind::TripleRing:
            return "triple ring";
        case RingKind::InnerSingle:
            return "inner single";
        case RingKind::SingleBull:
            return "single bull";
        case RingKind::DoubleBull:
            return "double bull";
    }
    // Reached by a value cast from a number outside the enumeration. With no default label in the
    // switch, a compiler can warn about an enumerator that has no case.
    return "no ring kind";
}

std::string_view NameOf(Side side) {
    return side == Side::Left ? "left" : "right";
}

std::string_view NameOf(DartOutcome outcome) {
    return outcome == DartOutcome::Won ? "won" : "applied";
}

std::string_view NameOf(CommandArea area) {
    switch (area) {
        case CommandArea::NoArea:
            return "no area";
        case CommandArea::NewLegArea:
            return "New Leg area";
        case CommandArea::OopsArea:
            return "Oops area";
        case CommandArea::ExitArea:
            return "Exit area";
    }
    return "no command area";
}

void PrintTo(const MatchState& state, std::ostream* out) {
    *out << Describe(state);
}

// The number tells apart the values outside the enumeration, which all get the same words from
// NameOf.
void PrintTo(RingKind kind, std::ostream* out) {
    *out << NameOf(kind) << " (" << static_cast<std::int32_t>(kind) << ')';
}

void PrintTo(Side side, std::ostream* out) {
    *out << NameOf(side);
}

void PrintTo(DartOutcome outcome, std::ostream* out) {
    *out << NameOf(outcome);
}

void PrintTo(CommandArea area, std::ostream* out) {
    *out << NameOf(area);
}

}  // namespace tolvane
