// The three command areas along the bottom edge of the board window, where "New Leg", "Oops" and
// "Exit" are printed on the board picture.
#pragma once

#include <array>
#include <cstdint>

namespace tolvane {

enum class CommandArea { NoArea, NewLegArea, OopsArea, ExitArea };

// Inclusive x bounds of an area; every y from kCommandAreaTop downwards belongs to it.
struct CommandAreaBounds {
    CommandArea area;
    std::int32_t left, right;
};
inline constexpr std::int32_t kCommandAreaTop = 440;
inline constexpr std::array<CommandAreaBounds, 3> kCommandAreas{{
    {CommandArea::NewLegArea, 4, 88},
    {CommandArea::OopsArea, 483, 556},
    {CommandArea::ExitArea, 580, 632},
}};

// The area that holds the position, or NoArea. All three lie outside the double ring.
CommandArea FindCommandArea(std::int32_t x, std::int32_t y);

}  // namespace tolvane
