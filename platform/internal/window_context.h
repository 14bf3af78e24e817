// Drawing contexts of windows: where a window's drawing lands on the surface and how it is clipped.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace tolvane::platform {

class Session;

// A context drawing at the window's client origin, clipped to its visible client area and, for a
// paint, to the area being painted (client coordinates). Owned by the CDC it is attached to.
HDC CreateWindowContext(Session& session, std::uint32_t window, std::optional<CRect> paintArea);

}  // namespace tolvane::platform
