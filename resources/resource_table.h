// The program's own resources, compiled into the executable: pictures, the click sound, the
// cursor and the icon, found by type and numeric id. Reads no file at run time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Resource types: complete BMP files (with their file header), a RIFF WAVE file, a CUR file and
// an ICO file.
inline constexpr std::string_view kBitmapResourceType = "BITMAP";
inline constexpr std::string_view kWaveResourceType = "WAVE";
inline constexpr std::string_view kCursorResourceType = "CURSOR";
inline constexpr std::string_view kIconResourceType = "ICON";

// The bytes of the resource, or an empty span when the program has no such resource.
std::span<const std::uint8_t> FindProgramResource(std::string_view type, std::int32_t id);
