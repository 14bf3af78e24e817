// Expected records written by named fields, for the tables of the match tests:
//   Record({.leftScore = 80, .leftTurnTotal = 20, .leftSlots = {120, 1316, 1216}})
// A field left out has its value at the start of a leg with the left player to throw.
#pragma once

#include <array>
#include <cstdint>

#include "rules/match_state.h"

namespace tolvane {

struct RecordFields {
    std::int32_t leftScore = 501;
    std::int32_t rightScore = 501;
    std::int32_t leftTurnTotal = 0;
    std::int32_t rightTurnTotal = 0;
    std::array<DartCode, 3> leftSlots{};   // dart slots 1 to 3
    std::array<DartCode, 3> rightSlots{};  // dart slots 4 to 6
    Side toThrow = Side::Left;
    bool typingTotal = false;
};

// The record with those fields; slot 0 is 0, as it always is.
constexpr MatchState Record(const RecordFields& fields) {
    const auto& l = fields.leftSlots;
    const auto& r = fields.rightSlots;
    return MatchState{.leftScore = fields.leftScore,
                      .rightScore = fields.rightScore,
                      .leftTurnTotal = fields.leftTurnTotal,
                      .rightTurnTotal = fields.rightTurnTotal,
                      .dartSlots = {kNoDart, l[0], l[1], l[2], r[0], r[1], r[2]},
                      .leftToThrow = static_cast<std::int32_t>(fields.toThrow),
                      .typingTotal = fields.typingTotal ? 1 : 0};
}

}  // namespace tolvane
