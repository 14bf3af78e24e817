// One file compiled into the executable: its key and its bytes. Nothing here reads a file at run
// time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct EmbeddedFile {
    std::string_view key;
    std::span<const std::uint8_t> bytes;
};
