// The one translation of an SDL key (symbol and physical key) into a virtual-key code.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace tolvane::platform {

// Letters by their symbol ('A' to 'Z'), the digit row by its physical key ('0' to '9' whatever
// the layout and Shift), keypad digits VK_NUMPAD0 to VK_NUMPAD9, keypad Enter as VK_RETURN, and
// the named keys to their usual codes; 0 for a key without a code.
UINT VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode);

}  // namespace tolvane::platform
