// The one translation of an SDL key (symbol, physical key and modifiers) into a virtual-key code.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace tolvane::platform {

// Letters by their symbol ('A' to 'Z'); a letter key whose symbol is a character beyond the Latin
// script (a Russian or Greek layout) by its physical key; the digit row by its physical key ('0' to
// '9' whatever the layout and Shift), keypad digits VK_NUMPAD0 to VK_NUMPAD9, Return and keypad
// Enter as VK_RETURN, Backspace, Escape and Space; 0 for every other key, which nothing reads.
UINT VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode);

// A virtual key as the system reports it (Windows): the same codes, 0 for the keys nothing reads.
UINT VirtualKeyFromSystem(UINT vk);

// A key pressed while Alt, Super or Meta is held (SDL's modifier bits): a system key, which is
// not a WM_KEYDOWN, or the desktop's. Shift, Ctrl, Caps Lock and Num Lock do not count.
bool IsSystemKey(std::uint16_t modifiers);

}  // namespace tolvane::platform
