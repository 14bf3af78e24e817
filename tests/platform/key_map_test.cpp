// The virtual-key mapping: one table of SDL keys (symbol and physical key) and the code expected,
// 0 for the keys that nothing reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/key_map.h"
#include "tests/seam/testing.h"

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

// A letter key's symbol on other layouts, with the physical key (on a US layout) it sits on.
TestKey OnLetterKey(std::int32_t symbol, char physical) {
    return {symbol, TestLetterKey(physical).scancode};
}

TEST(VirtualKeyMapping, MapsEachKindOfKey) {
    const KeyCase cases[] = {
        {"letter a", TestLetterKey('a'), 'A'},
        {"letter n", TestLetterKey('n'), 'N'},
        {"letter z", TestLetterKey('z'), 'Z'},
        {"letter by symbol: a on the physical Q key",
         {TestLetterKey('a').keycode, TestLetterKey('q').scancode},
         'A'},
        // Layouts of other scripts: the key acts by its position, as on a US layout.
        {"Russian \u0443 on the E key", OnLetterKey(0x443, 'e'), 'E'},
        {"Russian \u0442 on the N key", OnLetterKey(0x442, 'n'), 'N'},
        {"Russian \u0449 on the O key", OnLetterKey(0x449, 'o'), 'O'},
        {"Ukrainian \u0456 on the S key", OnLetterKey(0x456, 's'), 'S'},
        {"Greek \u03b5 on the E key", OnLetterKey(0x3B5, 'e'), 'E'},
        {"Greek \u03bd on the N key", OnLetterKey(0x3BD, 'n'), 'N'},
        {"Hebrew \u05e7 on the E key", OnLetterKey(0x5E7, 'e'), 'E'},
        {"Hebrew \u05dd on the O key", OnLetterKey(0x5DD, 'o'), 'O'},
        {"Armenian \u0567 on the E key", OnLetterKey(0x567, 'e'), 'E'},
        {"Thai \u0e33 on the E key", OnLetterKey(0xE33, 'e'), 'E'},
        // Latin layouts act by the symbol, whatever key shows it.
        {"AZERTY: z on the W key", OnLetterKey('z', 'w'), 'Z'},
        {"AZERTY: , on the M key", OnLetterKey(',', 'm'), 0},
        {"QWERTZ: y on the Z key", OnLetterKey('y', 'z'), 'Y'},
        {"Dvorak: . on the E key", OnLetterKey('.', 'e'), 0},
        {"Dvorak: o on the S key", OnLetterKey('o', 's'), 'O'},
        {"Dvorak: r on the O key", OnLetterKey('r', 'o'), 'R'},
        {"Turkish F: \u011f on the E key", OnLetterKey(0x11F, 'e'), 0},
        {"Vietnamese \u1ea1 on the E key", OnLetterKey(0x1EA1, 'e'), 0},
        {"a dead key on the E key", {SDLK_SCANCODE_MASK, TestLetterKey('e').scancode}, 0},
        // Keys other than letters keep their rule on such layouts.
        {"Russian \u0445 on the [ key", {0x445, SDL_SCANCODE_LEFTBRACKET}, 0},
        {"Russian \u0451 on the ` key", {0x451, SDL_SCANCODE_GRAVE}, 0},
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

// The virtual keys of the system's key messages keep their code when something reads them.
TEST(VirtualKeyMapping, KeepsTheSystemsVirtualKeysThatAreRead) {
    const std::pair<UINT, UINT> cases[] = {
        {'A', 'A'},
        {'E', 'E'},
        {'Z', 'Z'},
        {'0', '0'},
        {'2', '2'},
        {'9', '9'},
        {VK_NUMPAD0, VK_NUMPAD0},
        {VK_NUMPAD9, VK_NUMPAD9},
        {VK_RETURN, VK_RETURN},
        {VK_BACK, VK_BACK},
        {VK_ESCAPE, VK_ESCAPE},
        {VK_SPACE, VK_SPACE},
        // Keys nothing reads: Shift, Tab, Home (keypad 7 with Num Lock off), F1, the OEM keys
        // (0xBA ';' and 0xDE '\'' on a US layout), F11 (the code of 'z') and codes between the
        // digits, letters and keypad digits.
        {0x10, 0},
        {0x09, 0},
        {0x24, 0},
        {0x70, 0},
        {0xBA, 0},
        {0xDE, 0},
        {'z', 0},
        {'/', 0},
        {':', 0},
        {'@', 0},
        {'[', 0},
        {VK_NUMPAD9 + 1, 0},
    };
    for (const auto& [system, expected] : cases)
        EXPECT_EQ(tolvane::platform::VirtualKeyFromSystem(system), expected)
            << "system key " << system;
}

}  // namespace
