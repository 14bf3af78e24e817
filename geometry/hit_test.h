// Board geometry in client pixels: which ring and number lie under a position, and which command
// area along the bottom edge. Pure functions; the board picture is drawn from these constants.
#pragma once

#include <array>
#include <cstdint>

#include "rules/dart_code.h"

inline constexpr std::int32_t BoardCentreX = 320;
inline constexpr std::int32_t BoardCentreY = 257;

// Ring radii in pixels from the centre. A band holds its inner radius and not its outer one, so
// a distance equal to a radius belongs to the band outside it.
inline constexpr std::int32_t DoubleRingOuterRadius = 207;  // the edge of the scoring board
inline constexpr std::int32_t DoubleRingInnerRadius = 187;
inline constexpr std::int32_t TripleRingOuterRadius = 138;
inline constexpr std::int32_t TripleRingInnerRadius = 118;
inline constexpr std::int32_t SingleBullOuterRadius = 33;
inline constexpr std::int32_t DoubleBullOuterRadius = 16;

// Board numbers of the 20 sectors of 18 degrees each, clockwise on screen, starting with the
// sector centred straight above the centre.
inline constexpr std::array<std::int32_t, 20> SectorNumber = {
    20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

// The ring kind (0 off the board to 6 double bull) and the sector's number, which every
// position has, also where the kind (0, 5, 6) makes it meaningless.
struct HitResult {
    RingKind ringKind;
    std::int32_t number;
};
HitResult HitTest(std::int32_t x, std::int32_t y);

enum class CommandArea { NoArea, NewLegArea, OopsArea, ExitArea };

// The command labels printed along the bottom edge: inclusive x bounds, every y from the top.
struct CommandAreaBounds {
    CommandArea area;
    std::int32_t left, right;
};
inline constexpr std::int32_t CommandAreaTop = 440;
inline constexpr std::array<CommandAreaBounds, 3> CommandAreas{{
    {CommandArea::NewLegArea, 4, 88},
    {CommandArea::OopsArea, 483, 556},
    {CommandArea::ExitArea, 580, 632},
}};

CommandArea FindCommandArea(std::int32_t x, std::int32_t y);
