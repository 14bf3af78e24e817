// Finds the command area under a position.
#include "geometry/command_areas.h"

namespace tolvane {

CommandArea FindCommandArea(std::int32_t x, std::int32_t y) {
    if (y < kCommandAreaTop) {
        return CommandArea::NoArea;
    }
    for (const CommandAreaBounds& bounds : kCommandAreas) {
        if (x >= bounds.left && x <= bounds.right) {
            return bounds.area;
        }
    }
    return CommandArea::NoArea;
}

}  // namespace tolvane
