// The pointer label's texts in yellow on purple; the winner's box: its caption white on navy, its
// text and its button black on light grey.
#include "font_samples.h"

#include <stdexcept>
#include <string>

#include "byte_writer.h"

namespace {

// The colours are kept as palette entries; RenderFontSamples turns them into RGB.
struct SampleText {
    std::string text;
    Colour foreground;
    Colour background;
};

// The order here is the order of the records in the output: 66 pointer labels, 4 texts of the
// winner's box, then 3 labels that exercise the font, 73 in all.
std::vector<SampleText> SampleTexts() {
    std::vector<SampleText> samples;
    const auto label = [&samples](std::string text) {
        samples.push_back({std::move(text), Colour::kYellow, Colour::kPurple});
    };
    // The trailing space separates the ring from its number, giving "single 1" to "triple 20".
    for (const char* ring : {"single ", "double ", "triple "}) {
        for (int number = 1; number <= 20; ++number)
            label(ring + std::to_string(number));
    }
    for (const char* text :
         {"single bull", "double bull", "Off the board", "New Leg", "Oops", "Exit"})
        label(text);
    samples.push_back({"We've got winner", Colour::kWhite, Colour::kNavy});
    for (const char* text : {"Player left wins", "Player right wins", "OK"})
        samples.push_back({text, Colour::kBlack, Colour::kLightGrey});

    std::string printable;
    // Runs over the 95 characters from 32 to 126; c ends at 127, which still fits a signed char.
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    label(printable);
    // Its first letter reaches left of the pen, which widens the line.
    label("The quick brown fox jumps over the lazy dog");
    // Puts the box between two ordinary letters, so its advance shows in where the z lands.
    label("a" + EncodeUtf8(kMissingCodePoint) + "z");
    return samples;
}

void WriteColour(ByteWriter& out, Rgb colour) {
    out.U8(colour.red);
    out.U8(colour.green);
    out.U8(colour.blue);
}

}  // namespace

// Records follow one another without an index, so a reader must go through them in order. Before
// its pixels each has a text length, the text, two colours, a width and a height: for "OK" that is
// 2 + 2 + 6 + 2 + 2 = 14 bytes.
std::vector<std::uint8_t> RenderFontSamples(const DefaultFontRenderer& renderer) {
    const std::vector<SampleText> samples = SampleTexts();
    ByteWriter out;
    out.Tag("TVFS");
    out.U32(static_cast<std::uint32_t>(samples.size()));
    for (const SampleText& sample : samples) {
        const Rgb foreground = kStandardPalette[static_cast<std::size_t>(sample.foreground)];
        const Rgb background = kStandardPalette[static_cast<std::size_t>(sample.background)];
        const ShadedText shaded = renderer.RenderShaded(sample.text, foreground, background);
        // Counts UTF-8 bytes, not characters: the text with the box has 3 characters but 6 bytes.
        out.U16(static_cast<std::uint16_t>(sample.text.size()));
        out.Text(sample.text);
        WriteColour(out, foreground);
        WriteColour(out, background);
        out.U16(static_cast<std::uint16_t>(shaded.width));
        out.U16(static_cast<std::uint16_t>(shaded.height));
        // No pixel count is stored; it follows from width times height, at three bytes a pixel.
        for (const Rgb pixel : shaded.pixels)
            WriteColour(out, pixel);
    }
    return out.Take();
}
