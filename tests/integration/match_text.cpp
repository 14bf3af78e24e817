// Writing the thirteen values of the leg record in their order.
#include "tests/integration/match_text.h"

#include <sstream>

// Describe streams each value after its label into one line without a newline, the dart slots in
// array order, and PrintTo hands the same text to GoogleTest's failure output.
std::string Describe(const MatchState& state) {
    std::ostringstream text;
    text << "left " << state.leftScore << " right " << state.rightScore << " totals "
         << state.leftTurnTotal << "/" << state.rightTurnTotal << " slots";
    for (const DartCode slot : state.dartSlots)
        text << ' ' << slot;
    text << " leftToThrow " << state.leftToThrow << " typingTotal " << state.typingTotal;
    return text.str();
}

void PrintTo(const MatchState& state, std::ostream* os) {
    *os << Describe(state);
}
