// The basic types, message ids, key codes and flag values of the platform layer; no behaviour.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using UINT = unsigned int;
using DWORD = std::uint32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(COLORREF c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(COLORREF c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

// A rectangle from (left, top) inclusive to (right, bottom) exclusive.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};

// Opaque handles; the objects behind them belong to the platform layer.
namespace tolvane::platform {
struct Bitmap;
struct Cursor;
struct Icon;
struct Brush;
struct Module;
struct ResourceView;
struct ResourceMemory;
struct DeviceContext;
}  // namespace tolvane::platform

using HBITMAP = tolvane::platform::Bitmap*;
using HCURSOR = tolvane::platform::Cursor*;
using HICON = tolvane::platform::Icon*;
using HBRUSH = tolvane::platform::Brush*;
using HMODULE = tolvane::platform::Module*;
using HRSRC = const tolvane::platform::ResourceView*;
using HGLOBAL = const tolvane::platform::ResourceMemory*;
using HDC = tolvane::platform::DeviceContext*;

// The program's resources: the bytes of resource id of the given type ("BITMAP", "WAVE", "CURSOR",
// "ICON"), or an empty span when there is none. The bytes must stay as they are while an
// application object lives (the program's are static), since the layer hands out views of them.
using ResourceLookup = std::span<const std::uint8_t> (*)(std::string_view type, std::int32_t id);

// Window messages.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;

// Virtual-key codes of the keys the layer translates besides letters (their ASCII capitals) and
// main-keyboard digits ('0' to '9').
inline constexpr UINT VK_BACK = 8;
inline constexpr UINT VK_RETURN = 13;
inline constexpr UINT VK_ESCAPE = 27;
inline constexpr UINT VK_SPACE = 32;
inline constexpr UINT VK_NUMPAD0 = 96;
inline constexpr UINT VK_NUMPAD9 = 105;

// Window and class styles.
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_BORDER = 0x00800000u;
inline constexpr UINT CS_VREDRAW = 1;
inline constexpr UINT CS_HREDRAW = 2;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// GetSystemMetrics indexes.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// Message box type and result.
inline constexpr UINT MB_OK = 0;
inline constexpr int IDOK = 1;

// sndPlaySound flags.
inline constexpr UINT SND_NODEFAULT = 2;
inline constexpr UINT SND_MEMORY = 4;

// Raster operation of BitBlt: a plain copy.
inline constexpr DWORD SRCCOPY = 0x00CC0020u;

// Text alignment: left or centred, from the top.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;

// How messages carry their parameters, the same on both sides of the platform layer.
namespace tolvane::platform {

// lParam of mouse messages: x in the low 16 bits, y in the next 16, each signed.
constexpr LPARAM PackPoint(int x, int y) {
    const auto low = static_cast<std::uint16_t>(x);
    const auto high = static_cast<std::uint16_t>(y);
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) |
                               (static_cast<std::uint32_t>(high) << 16));
}
constexpr CPoint UnpackPoint(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}

// lParam of WM_KEYDOWN: the repeat count in the low 16 bits, the key flags in the high 16.
constexpr LPARAM PackKeyData(UINT repeat, UINT flags) {
    return static_cast<LPARAM>((repeat & 0xFFFFu) | ((flags & 0xFFFFu) << 16));
}
// Key flag set in a WM_KEYDOWN that repeats a key already held down.
inline constexpr UINT kKeyFlagRepeat = 0x4000;

}  // namespace tolvane::platform
