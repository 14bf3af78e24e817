// The click sound: a 1080-byte RIFF WAVE file, 8-bit mono at 22050 Hz, holding a short knock
// after a moment of silence, gone well before the sound ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "resources/resource_table.h"
#include "tests/support/bitmap_files.h"

namespace {

using namespace testsupport;

// The samples follow 12 bytes of RIFF header, 8 + 16 of format chunk, 8 + 4 of fact chunk and the
// 8-byte header of the data chunk: 56 in all, and 56 + 1024 = 1080.
constexpr std::size_t kDataStart = 56;
// Eight-bit PCM samples are unsigned, so the rest position is the middle value and not 0.
constexpr int kSilence = 128;

std::span<const std::uint8_t> ClickSound() {
    return FindProgramResource(kWaveResourceType, kClickSoundId);
}

std::vector<int> Samples() {
    const auto sound = ClickSound();
    // The min keeps the start from passing the end when the resource is too short. The result is
    // then empty, and the size check in each caller reports it.
    return {sound.begin() + static_cast<std::ptrdiff_t>(std::min(kDataStart, sound.size())),
            sound.end()};
}

TEST(ClickSound, IsA1080ByteWaveWithFormatFactAndDataChunks) {
    const auto sound = ClickSound();
    // Must stop the test on failure, because the reads below use fixed offsets up to byte 55.
    ASSERT_EQ(sound.size(), 1080u);
    struct Tag {
        std::size_t offset;
        const char* expected;
    };
    for (const Tag& tag :
         {Tag{0, "RIFF"}, Tag{8, "WAVE"}, Tag{12, "fmt "}, Tag{36, "fact"}, Tag{48, "data"}}) {
        EXPECT_EQ(ReadTag(sound, tag.offset), tag.expected) << "at byte " << tag.offset;
    }
    struct Field {
        const char* name;
        std::size_t offset;
        int bytes;
        std::uint32_t expected;
    };
    // The sizes depend on each other: the RIFF size is the file less its first 8 bytes, 1080 - 8 =
    // 1072, and with one byte per frame the byte rate equals the sample rate.
    const Field fields[] = {
        {"RIFF size", 4, 4, 1072},
        {"format chunk size", 16, 4, 16},
        {"format tag (PCM)", 20, 2, 1},
        {"channels", 22, 2, 1},
        {"samples per second", 24, 4, 22050},
        {"bytes per second", 28, 4, 22050},
        {"block alignment", 32, 2, 1},
        {"bits per sample", 34, 2, 8},
        {"fact chunk size", 40, 4, 4},
        {"sample frames", 44, 4, 1024},
        {"data chunk size", 52, 4, 1024},
    };
    for (const Field& field : fields) {
        const std::uint32_t actual =
            field.bytes == 2 ? ReadU16(sound, field.offset) : ReadU32(sound, field.offset);
        EXPECT_EQ(actual, field.expected) << field.name << " at byte " << field.offset;
    }
}

TEST(ClickSound, KnocksAfterSeventySevenSilentSamplesAndDiesAway) {
    const std::vector<int> samples = Samples();
    ASSERT_EQ(samples.size(), 1024u);
    for (int n = 0; n < 77; ++n)
        EXPECT_EQ(samples[n], kSilence) << "sample " << n;
    EXPECT_NE(samples[77], kSilence) << "the knock starts at sample 77";
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    // Together the four checks hold the lowest sample to 76 to 80 and the highest to 156 to 160.
    EXPECT_GE(*lowest, 76);
    EXPECT_LE(*highest, 160);
    EXPECT_LE(*lowest, 80) << "the knock should swing nearly to its lowest sample";
    EXPECT_GE(*highest, 156) << "the knock should swing nearly to its highest sample";
    for (std::size_t n = 830; n < samples.size(); ++n) {
        EXPECT_LE(std::abs(samples[n] - kSilence), 1) << "sample " << n << " after the knock";
    }
}

// A knock is loud at once and fades fast; a noise burst, unlike a tone, has no period that
// repeats.
TEST(ClickSound, IsACrispClickNotATone) {
    const std::vector<int> samples = Samples();
    ASSERT_EQ(samples.size(), 1024u);
    // Sums the squared distance from silence over samples from up to, but not including, to.
    const auto energy = [&](int from, int to) {
        double sum = 0;
        for (int n = from; n < to; ++n)
            sum += std::pow(samples[n] - kSilence, 2);
        return sum;
    };
    const double attack = energy(77, 97), body = energy(77, 377), tail = energy(577, 830);
    // The first 20 of the 300 samples would hold about 0.067 of an evenly spread sound, so 0.1
    // asks for a loud start.
    EXPECT_GT(attack, 0.1 * body) << "the first 20 samples carry too little of the knock";
    EXPECT_GT(body, 20 * tail) << "the knock does not fade";

    double strongestRepeat = 0;
    int strongestLag = 0;
    // Dividing by the sound's own energy makes a perfect repeat come out near 1, however loud the
    // knock is.
    const double zeroLag = energy(77, 830);
    // At 22050 samples a second these lags cover tones from about 5500 Hz down to 110 Hz.
    for (int lag = 4; lag <= 200; ++lag) {
        double sum = 0;
        for (int n = 77; n + lag < 830; ++n)
            sum += (samples[n] - kSilence) * (samples[n + lag] - kSilence);
        if (sum / zeroLag > strongestRepeat) {
            strongestRepeat = sum / zeroLag;
            strongestLag = lag;
        }
    }
    EXPECT_LT(strongestRepeat, 0.4)
        << "the sound repeats itself every " << strongestLag << " samples, like a tone";
}

}  // namespace
