// The numeric ids by which the program finds its pictures, click sound, cursor and icon.
#pragma once

#include <cstdint>

// The 640 x 480 board picture: the dartboard, its number ring, the command labels and the sum
// marks on the purple background.
inline constexpr std::int32_t kBoardPictureId = 129;

// 20 x 30 small digits: the id of digit d is the id of digit 0 plus d.
inline constexpr std::int32_t kSmallYellowDigit0Id = 132;
inline constexpr std::int32_t kSmallCyanDigit0Id = 143;
// 20 x 30 multiplication crosses, standing in the lower half of their cell.
inline constexpr std::int32_t kYellowCrossId = 142;
inline constexpr std::int32_t kCyanCrossId = 153;

// 40 x 60 big digits: the id of digit d is the id of digit 0 plus d.
inline constexpr std::int32_t kBigYellowDigit0Id = 154;
inline constexpr std::int32_t kBigRedDigit0Id = 164;

// Plain purple cells that erase a glyph back to the board's background.
inline constexpr std::int32_t kBigBlankId = 174;
inline constexpr std::int32_t kSmallBlankId = 175;

// The click that acknowledges a dart, an undo, a typed digit and a committed total (type "WAVE").
inline constexpr std::int32_t kClickSoundId = 136;

// The dart pointer (type "CURSOR") and the program's icon (type "ICON").
inline constexpr std::int32_t kDartCursorId = 130;
inline constexpr std::int32_t kProgramIconId = 128;
// The same dart in true colour at 16, 24, 32, 48 and 256 pixels, in the Windows executable only:
// Explorer shows an executable's icon group of the lowest id, so this one comes first.
inline constexpr std::int32_t kLargeProgramIconId = 100;
