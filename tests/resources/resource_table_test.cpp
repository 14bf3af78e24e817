// Every resource the program looks up is there under its type and id, in the format the platform
// layer reads; every picture is a 4-bit BMP of its size in the standard palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_probes.h"
#include "resources/ids.h"
#include "resources/resource_table.h"

namespace {

using namespace testsupport;

// A run of consecutive ids, both ends included, whose pictures share one size.
struct PictureSize {
    std::int32_t firstId;
    std::int32_t lastId;
    int width;
    int height;
};

// A single picture gives its id as both first and last, and the + 9 takes in ten ids. The test
// asks for each id in a run, so a run must have no gaps.
const PictureSize kPictureSizes[] = {
    {kBoardPictureId, kBoardPictureId, 640, 480}, {kSmallYellowDigit0Id, kYellowCrossId, 20, 30},
    {kSmallCyanDigit0Id, kCyanCrossId, 20, 30},   {kBigYellowDigit0Id, kBigRedDigit0Id + 9, 40, 60},
    {kBigBlankId, kBigBlankId, 40, 60},           {kSmallBlankId, kSmallBlankId, 20, 30},
};

TEST(ResourceTable, EveryPictureIsA4BitBmpOfItsSizeInTheStandardPalette) {
    for (const PictureSize& size : kPictureSizes) {
        for (std::int32_t id = size.firstId; id <= size.lastId; ++id) {
            // Names the id in failure messages, which would otherwise look alike for each picture
            // in the loop.
            SCOPED_TRACE("BITMAP " + std::to_string(id));
            const DecodedImage picture = ProgramPicture(id);
            EXPECT_EQ(picture.bitsPerPixel, 4);
            EXPECT_EQ(picture.width, size.width);
            EXPECT_EQ(picture.height, size.height);
            EXPECT_EQ(picture.palette, kStandardPalette);
        }
    }
}

struct Lookup {
    std::string_view type;
    std::int32_t id;
    std::string expectedStart;  // the file's first bytes; empty when absent
};

TEST(ResourceTable, FindsEachResourceByTypeAndIdAndNothingElse) {
    using namespace std::string_literals;
    // One id appears under two types, so a lookup must match on both. The s suffix keeps the zero
    // bytes: a plain literal would end at its first zero and become an empty string, which here
    // means that the resource must be absent.
    const Lookup lookups[] = {
        {kBitmapResourceType, kBoardPictureId, "BM"},
        {kBitmapResourceType, kClickSoundId, "BM"},  // the small yellow 4 shares the sound's id
        {kWaveResourceType, kClickSoundId, "RIFF"},
        {kCursorResourceType, kDartCursorId, "\0\0\2\0"s},
        {kIconResourceType, kProgramIconId, "\0\0\1\0"s},
        {kWaveResourceType, kBoardPictureId, ""},
        {kBitmapResourceType, kDartCursorId, ""},
        {kBitmapResourceType, 176, ""},
        {kBitmapResourceType, 131, ""},
        {kCursorResourceType, kProgramIconId, ""},
        {kIconResourceType, kDartCursorId, ""},
        {"", kBoardPictureId, ""},
    };
    for (const Lookup& lookup : lookups) {
        const auto bytes = FindProgramResource(lookup.type, lookup.id);
        // The smaller of the two lengths keeps the copy within the resource: an empty result gives
        // "" even when four bytes are expected.
        const std::string start(bytes.begin(),
                                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                    bytes.size(), lookup.expectedStart.size())));
        // Needed beside the comparison of the first bytes: for an absent resource nothing is
        // copied, so that comparison would pass even if something had been found.
        EXPECT_EQ(bytes.empty(), lookup.expectedStart.empty())
            << "type \"" << lookup.type << "\" id " << lookup.id << ": " << bytes.size()
            << " bytes";
        EXPECT_EQ(start, lookup.expectedStart) << "type \"" << lookup.type << "\" id " << lookup.id;
    }
}

}  // namespace
