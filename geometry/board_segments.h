// Which ring and board number lie under a position of the board window's client area, by distance
// and angle from the board centre. Pure functions; the board picture is drawn to these constants.
#pragma once

#include <array>
#include <cstdint>

#include "rules/dart_code.h"

namespace tolvane {

inline constexpr std::int32_t kBoardCentreX = 320;
inline constexpr std::int32_t kBoardCentreY = 257;

// Ring radii in pixels from the centre. A band holds its inner radius and not its outer one, so
// a distance equal to a radius belongs to the band outside it.
inline constexpr std::int32_t kDoubleRingOuterRadius = 207;  // the edge of the scoring board
inline constexpr std::int32_t kDoubleRingInnerRadius = 187;
inline constexpr std::int32_t kTripleRingOuterRadius = 138;
inline constexpr std::int32_t kTripleRingInnerRadius = 118;
inline constexpr std::int32_t kSingleBullOuterRadius = 33;
inline constexpr std::int32_t kDoubleBullOuterRadius = 16;

// Board numbers of the 20 sectors of 18 degrees each, clockwise on screen, starting with the
// sector centred straight above the centre.
inline constexpr std::array<std::int32_t, 20> kSectorNumbers = {
    20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

// The ring and the sector's number, which every position has, also off the board and in the
// bulls, where the number means nothing.
struct HitResult {
    RingKind ringKind;
    std::int32_t number;
};
HitResult HitTest(std::int32_t x, std::int32_t y);

}  // namespace tolvane
