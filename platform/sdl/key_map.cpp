// Key translation: physical position for digits (so Shift+2 is 2 on any layout), symbol for
// letters and the few named keys that the program and the message box read. A letter key whose
// symbol belongs to another script (Cyrillic, Greek, Hebrew...) acts by its position, as the
// virtual keys of such layouts are those of the US layout.
#include "platform/sdl/key_map.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace tolvane::platform {
namespace {

// Return, Backspace and Escape act in the program; Return, Escape and Space close the message box.
// SDL's second Return and the Back key of some keyboards count as Return and Backspace.
constexpr std::array<std::pair<SDL_Keycode, UINT>, 7> kNamedKeys{{
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_AC_BACK, VK_BACK},
}};

// Latin letters, accented ones included, are below U+0370 (after them come Greek and the other
// scripts) or in the Latin Extended Additional block of Vietnamese. Keycodes of keys without a
// character carry SDLK_SCANCODE_MASK and are none of these.
bool IsBeyondLatin(std::int32_t keycode) {
    if ((keycode & SDLK_SCANCODE_MASK) != 0 || keycode < 0x370)
        return false;
    const bool latinExtendedAdditional = keycode >= 0x1E00 && keycode <= 0x1EFF;
    return !latinExtendedAdditional;
}

}  // namespace

UINT VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode) {
    // The digit row is SDL_SCANCODE_1 ... SDL_SCANCODE_9, SDL_SCANCODE_0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + static_cast<UINT>(scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return VK_NUMPAD0 + 1 + static_cast<UINT>(scancode - SDL_SCANCODE_KP_1);
    }
    if (scancode == SDL_SCANCODE_KP_0)
        return VK_NUMPAD0;
    if (scancode == SDL_SCANCODE_KP_ENTER)
        return VK_RETURN;
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 'A' + static_cast<UINT>(keycode - SDLK_a);
    // A letter key of a Latin layout that shows punctuation (Dvorak's '.' on the E key) is not E.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && IsBeyondLatin(keycode))
        return 'A' + static_cast<UINT>(scancode - SDL_SCANCODE_A);
    for (const auto& [sdlKey, vk] : kNamedKeys) {
        if (sdlKey == keycode)
            return vk;
    }
    return 0;
}

UINT VirtualKeyFromSystem(UINT vk) {
    const bool letter = vk >= 'A' && vk <= 'Z';
    const bool digit = vk >= '0' && vk <= '9';
    const bool keypadDigit = vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9;
    const bool named = vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE;
    return letter || digit || keypadDigit || named ? vk : 0;
}

bool IsSystemKey(std::uint16_t modifiers) {
    // SDL reports the Meta keys of X11 as GUI keys, like Super and the Windows key.
    return (modifiers & (KMOD_ALT | KMOD_GUI)) != 0;
}

}  // namespace tolvane::platform
