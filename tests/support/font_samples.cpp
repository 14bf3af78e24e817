// Reads the samples file that the resource generator writes: "TVFS", u32 count, then per sample a
// u16 text length and the text, the text and background colours and each pixel as red, green and
// blue bytes, after the u16 width and height.
#include "tests/support/font_samples.h"

#include <stdexcept>

#include "tolvane_default_font_samples.h"

namespace testsupport {
namespace {

class SampleReader {
  public:
    explicit SampleReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t U8() {
        Need(1);
        return bytes_[at_++];
    }
    // Each byte is read in a statement of its own: the operands of | are not read in order.
    std::uint32_t U16() {
        const std::uint32_t low = U8();
        return low | (U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (U16() << 16);
    }
    std::uint32_t Colour() {
        const std::uint32_t red = U8();
        const std::uint32_t green = U8();
        return (red << 16) | (green << 8) | U8();
    }
    std::string Text(std::size_t length) {
        Need(length);
        std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return text;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    void Need(std::size_t count) const {
        if (count > bytes_.size() - at_)
            throw std::runtime_error("the default font's samples end early");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<FontSample> DefaultFontSamples() {
    const std::span<const EmbeddedFile> files = DefaultFontSampleFiles();
    if (files.empty())
        throw std::runtime_error("the default font's samples are not embedded");
    SampleReader in(files.front().bytes);
    if (in.Text(4) != "TVFS")
        throw std::runtime_error("the default font's samples have no signature");
    std::vector<FontSample> samples(in.U32());
    for (FontSample& sample : samples) {
        sample.text = in.Text(in.U16());
        sample.foreground = in.Colour();
        sample.background = in.Colour();
        sample.picture.width = static_cast<int>(in.U16());
        sample.picture.height = static_cast<int>(in.U16());
        sample.picture.pixels.resize(static_cast<std::size_t>(sample.picture.width) *
                                     static_cast<std::size_t>(sample.picture.height));
        for (std::uint32_t& pixel : sample.picture.pixels)
            pixel = in.Colour();
    }
    if (!in.AtEnd())
        throw std::runtime_error("the default font's samples have bytes left over");
    return samples;
}

const FontSample* FindSample(const std::vector<FontSample>& samples, const std::string& text) {
    for (const FontSample& sample : samples) {
        if (sample.text == text)
            return &sample;
    }
    return nullptr;
}

}  // namespace testsupport
