// The virtual-key mapping: one table of SDL keys (symbol and physical key) and the code expected.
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
        {"Tab", TestKeyNamed(TestNamedKey::Tab), VK_TAB},
        {"left arrow", TestKeyNamed(TestNamedKey::Left), VK_LEFT},
        {"right arrow", TestKeyNamed(TestNamedKey::Right), VK_RIGHT},
        {"up arrow", TestKeyNamed(TestNamedKey::Up), VK_UP},
        {"down arrow", TestKeyNamed(TestNamedKey::Down), VK_DOWN},
        {"F1", TestKeyNamed(TestNamedKey::F1), VK_F1},
        {"left Shift", TestKeyNamed(TestNamedKey::LeftShift), VK_SHIFT},
        {"a symbol without a code", {kEAcute, 0}, 0},
        {"nothing at all", {0, 0}, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyFromSdl(c.key.keycode, c.key.scancode), c.expected)
            << c.name << " (keycode " << c.key.keycode << ", scancode " << c.key.scancode << ")";
    }
}

}  // namespace
