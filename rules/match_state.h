// The record of the running leg, the unit of the undo history, and the two sides it names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "rules/dart_code.h"

namespace tolvane {

// The two players, after the side of the screen where their numbers stand. The values are those
// of the record's flags: 1 for left, 0 for right.
enum class Side : std::int32_t { Right = 0, Left = 1 };

// Thirteen 32-bit values, copied whole only.
struct MatchState {
    std::int32_t leftScore, rightScore, leftTurnTotal, rightTurnTotal;
    std::array<DartCode, 7> dartSlots;  // [0] unused, 1-3 left, 4-6 right
    std::int32_t leftToThrow, typingTotal;
    friend bool operator==(const MatchState&, const MatchState&) = default;
};
static_assert(sizeof(MatchState) == 13 * 4, "MatchState is thirteen 32-bit values");
static_assert(std::is_standard_layout_v<MatchState>);

constexpr Side SideToThrow(const MatchState& state) {
    return state.leftToThrow != 0 ? Side::Left : Side::Right;
}

// The index in dartSlots of a side's first slot; its other two follow.
constexpr std::size_t FirstSlotOf(Side side) {
    return side == Side::Left ? 1 : 4;
}

}  // namespace tolvane
