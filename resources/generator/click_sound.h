// The click that acknowledges a command: a complete 8-bit mono RIFF WAVE file of 1080 bytes.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> MakeClickSound();
