// How long a test lets the program take to react "at once": the bound that holds for the program as
// shipped, times the slack of this build (a sanitized build runs several times slower and would
// miss it while reacting just as promptly for its speed).
#pragma once

namespace testsupport {

constexpr long ReactionBoundMs(long shippedMs) {
    return shippedMs * TOLVANE_REACTION_SLACK;
}

template <class Duration>
constexpr Duration ReactionBound(Duration shipped) {
    return shipped * TOLVANE_REACTION_SLACK;
}

}  // namespace testsupport
