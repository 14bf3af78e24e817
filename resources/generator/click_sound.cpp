// A short knock rather than a tone: seeded noise, slightly smoothed to give it body, under an
// envelope with a fast attack and an exponential decay, after a moment of silence. Written as
// RIFF WAVE with the chunks fmt, fact and data in that order.
#include "click_sound.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "byte_writer.h"

namespace {

constexpr std::uint32_t kSampleRate = 22050;
constexpr int kSampleCount = 1024;
constexpr int kSilentLead = 77;
// From here on the knock has died away; it is below half a step well before.
constexpr int kSilentFrom = 830;
constexpr std::uint8_t kSilence = 128;
// The knock's swings below and above silence reach exactly these samples.
constexpr std::uint8_t kLowestSample = 76;
constexpr std::uint8_t kHighestSample = 160;
constexpr double kAttackSamples = 2.0;
constexpr double kDecaySamples = 160.0;
constexpr std::uint32_t kNoiseSeed = 20250117;

std::vector<double> KnockShape() {
    // mt19937's output sequence is fixed by the standard, so the sound is the same everywhere.
    std::mt19937 noise(kNoiseSeed);
    std::vector<double> shape(kSampleCount, 0.0);
    double smoothed = 0.0;
    for (int n = kSilentLead; n < kSilentFrom; ++n) {
        const double white = static_cast<double>(noise()) / std::mt19937::max() * 2.0 - 1.0;
        smoothed = 0.55 * smoothed + 0.45 * white;
        const double t = n - kSilentLead;
        const double envelope =
            (1.0 - std::exp(-(t + 1) / kAttackSamples)) * std::exp(-t / kDecaySamples);
        shape[static_cast<std::size_t>(n)] = smoothed * envelope;
    }
    return shape;
}

std::vector<std::uint8_t> Samples() {
    const std::vector<double> shape = KnockShape();
    const auto [lowest, highest] = std::minmax_element(shape.begin(), shape.end());
    std::vector<std::uint8_t> samples;
    for (double value : shape) {
        // Swings below and above silence are scaled separately so each reaches its limit.
        const double scaled = value < 0 ? value / -*lowest * (kSilence - kLowestSample)
                                        : value / *highest * (kHighestSample - kSilence);
        samples.push_back(static_cast<std::uint8_t>(std::lround(kSilence + scaled)));
    }
    return samples;
}

}  // namespace

std::vector<std::uint8_t> MakeClickSound() {
    const std::vector<std::uint8_t> samples = Samples();
    constexpr std::uint32_t kFormatBytes = 16, kFactBytes = 4;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());

    ByteWriter out;
    out.Tag("RIFF");
    out.U32(4 + (8 + kFormatBytes) + (8 + kFactBytes) + (8 + dataBytes));
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(kFormatBytes);
    out.U16(1);  // PCM
    out.U16(1);  // mono
    out.U32(kSampleRate);
    out.U32(kSampleRate);  // bytes per second: one byte per sample
    out.U16(1);            // block alignment
    out.U16(8);            // bits per sample
    out.Tag("fact");
    out.U32(kFactBytes);
    out.U32(dataBytes);  // sample frames
    out.Tag("data");
    out.U32(dataBytes);
    for (std::uint8_t sample : samples)
        out.U8(sample);
    return out.Take();
}
