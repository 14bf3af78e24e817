// The virtual-key mapping: one table of SDL keys (symbol and physical key) and the code expected,
// 0 for the keys that nothing reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/internal/key_map.h"
#include "platform/testing.h"

namespace {

using tolvane::platform::VirtualKeyFromSdl;

struct KeyCase {
    const char* name;
    TestKey key;
    UINT expected;
};

// The key in the 2 position of a French layout reports the symbol é (U+00E9), with or without
// Shift, while its physical key is the digit row's 2.
constexpr std::int32_t kEAcute = 0xE9;
constexpr std::int32_t kQuoteDouble = '"';

TEST(VirtualKeyMapping, MapsEachKindOfKey) {
    const KeyCase cases[] = {
        {"letter a", TestLetterKey('a'), 'A'},
        {"letter n", TestLetterKey('n'), 'N'},
        {"letter z", TestLetterKey('z'), 'Z'},
        {"letter by symbol: a on the physical Q key",
         {TestLetterKey('a').keycode, TestLetterKey('q').scancode},
         'A'},
        {"digit row 0", TestDigitRowKey(0), '0'},
        {"digit row 1", TestDigitRowKey(1), '1'},
        {"digit row 9", TestDigitRowKey(9), '9'},
        {"Shift+2 on a US layout reports @", {'@', TestDigitRowKey(2).scancode}, '2'},
        {"the 2 key of a French layout", {kEAcute, TestDigitRowKey(2).scancode}, '2'},
        {"Shift+2 on a UK layout reports \"", {kQuoteDouble, TestDigitRowKey(2).scancode}, '2'},
        {"keypad 0", TestKeypadDigitKey(0), VK_NUMPAD0},
        {"keypad 5", TestKeypadDigitKey(5), VK_NUMPAD0 + 5},
        {"keypad 9", TestKeypadDigitKey(9), VK_NUMPAD9},
        {"keypad Enter", TestKeyNamed(TestNamedKey::KeypadEnter), VK_RETURN},
        {"Return", TestKeyNamed(TestNamedKey::Return), VK_RETURN},
        {"Escape", TestKeyNamed(TestNamedKey::Escape), VK_ESCAPE},
        {"Backspace", TestKeyNamed(TestNamedKey::Backspace), VK_BACK},
        {"Space", TestKeyNamed(TestNamedKey::Space), VK_SPACE},
        {"the second Return", {SDLK_RETURN2, SDL_SCANCODE_RETURN2}, VK_RETURN},
        {"the Back key", {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}, VK_BACK},
        // Keys that neither the program nor the message box reads have no code.
        {"Tab", TestKeyNamed(TestNamedKey::Tab), 0},
        {"left arrow", TestKeyNamed(TestNamedKey::Left), 0},
        {"right arrow", TestKeyNamed(TestNamedKey::Right), 0},
        {"up arrow", TestKeyNamed(TestNamedKey::Up), 0},
        {"down arrow", TestKeyNamed(TestNamedKey::Down), 0},
        {"F1", TestKeyNamed(TestNamedKey::F1), 0},
        {"F12", {SDLK_F12, SDL_SCANCODE_F12}, 0},
        {"left Shift", TestKeyNamed(TestNamedKey::LeftShift), 0},
        {"right Ctrl", {SDLK_RCTRL, SDL_SCANCODE_RCTRL}, 0},
        {"left Alt", {SDLK_LALT, SDL_SCANCODE_LALT}, 0},
        {"Page Up", {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP}, 0},
        {"Home", {SDLK_HOME, SDL_SCANCODE_HOME}, 0},
        {"Delete", {SDLK_DELETE, SDL_SCANCODE_DELETE}, 0},
        {"Caps Lock", {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK}, 0},
        {"Pause", {SDLK_PAUSE, SDL_SCANCODE_PAUSE}, 0},
        {"keypad plus", {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS}, 0},
        {"keypad full stop", {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD}, 0},
        {"a symbol without a code", {kEAcute, 0}, 0},
        {"nothing at all", {0, 0}, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyFromSdl(c.key.keycode, c.key.scancode), c.expected)
            << c.name << " (keycode " << c.key.keycode << ", scancode " << c.key.scancode << ")";
    }
}

}  // namespace
