// Key translation: physical position for digits (so Shift+2 is 2 on any layout), symbol for
// letters and named keys.
#include "platform/internal/key_map.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace tolvane::platform {
namespace {

// Physical position is tried first, for digits and the keypad, then the symbol for letters and
// function keys, and this table is searched last, from front to back. Several SDL keys may share a
// code, as both Shift keys do, so the mapping cannot be reversed.
constexpr std::array<std::pair<SDL_Keycode, UINT>, 33> kNamedKeys{{
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_AC_BACK, VK_BACK},
}};

}  // namespace

UINT VirtualKeyFromSdl(std::int32_t keycode, std::int32_t scancode) {
    // The digit row is SDL_SCANCODE_1 ... SDL_SCANCODE_9, SDL_SCANCODE_0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // SDL_SCANCODE_4 is three past SDL_SCANCODE_1, giving '4'. Zero follows nine in SDL's
        // order, so it needs its own test.
        return '1' + static_cast<UINT>(scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0)
        return '0';
    // Deciding by scancode keeps NumLock out of it: keypad 7 gives VK_NUMPAD7, not VK_HOME.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return VK_NUMPAD0 + 1 + static_cast<UINT>(scancode - SDL_SCANCODE_KP_1);
    }
    if (scancode == SDL_SCANCODE_KP_0)
        return VK_NUMPAD0;
    if (scancode == SDL_SCANCODE_KP_ENTER)
        return VK_RETURN;
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 'A' + static_cast<UINT>(keycode - SDLK_a);
    // F5 gives VK_F1 + 4. The range ends at F12 because SDL's code for F13 does not follow it
    // directly.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return VK_F1 + static_cast<UINT>(keycode - SDLK_F1);
    }
    for (const auto& [sdlKey, vk] : kNamedKeys) {
        if (sdlKey == keycode)
            return vk;
    }
    return 0;
}

// One Alt or GUI bit is enough. Shift, Ctrl and the lock keys do not count, so Ctrl with a letter
// still reaches the focus window through RouteKey.
bool IsSystemKey(std::uint16_t modifiers) {
    // SDL reports the Meta keys of X11 as GUI keys, like Super and the Windows key.
    return (modifiers & (KMOD_ALT | KMOD_GUI)) != 0;
}

}  // namespace tolvane::platform
