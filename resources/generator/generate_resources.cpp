// Build-time program: draws every picture, the click sound, the cursor and the icon and writes
// each into the output folder named by its resource id (129.bmp, 136.wav, 130.cur, 128.ico ...,
// and 100.ico, the Windows executable's true-colour icon, with installer-side.bmp, the picture
// beside its installer's first and last pages),
// the icon for desktop icon themes as icon-16.png, icon-32.png, icon-128.png, icon-256.png, the
// installed web page's as web-icon-192.png and web-icon-512.png, the drawing context's default
// raster font as default-font.bin and its tests' reference renderings as default-font-samples.bin.
//
// Usage: tolvane_generate_resources OUT_DIR LETTERING_FONT_FILE DEFAULT_FONT_FILE
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "board_picture.h"
#include "click_sound.h"
#include "default_font.h"
#include "font_lettering.h"
#include "font_samples.h"
#include "glyph_pictures.h"
#include "icon_renderings.h"
#include "picture_files.h"
#include "png_file.h"
#include "pointer_pictures.h"
#include "resources/ids.h"
#include "web_icons.h"

namespace {

// The board's lettering: 16 points at 72 dpi give capitals and digits 12 pixels high.
constexpr int kLetteringPoints = 16;
// The default font: 13 points at 72 dpi, a line 16 pixels high.
constexpr int kDefaultFontPoints = 13;
constexpr unsigned kDefaultFontDpi = 72;

class OutputFolder {
  public:
    explicit OutputFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    void Write(std::int32_t id, const char* extension, std::span<const std::uint8_t> bytes) const {
        WriteNamed(std::to_string(id) + extension, bytes);
    }

    void WriteNamed(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }

    void WriteBitmap(std::int32_t id, const IndexedImage& image) const {
        Write(id, ".bmp", EncodeBmp(image));
    }

  private:
    std::filesystem::path folder_;
};

void WriteGlyphs(const OutputFolder& out) {
    for (int digit = 0; digit <= 9; ++digit) {
        out.WriteBitmap(kSmallYellowDigit0Id + digit, DrawSmallDigit(digit, Colour::kYellow));
        out.WriteBitmap(kSmallCyanDigit0Id + digit, DrawSmallDigit(digit, Colour::kCyan));
        out.WriteBitmap(kBigYellowDigit0Id + digit, DrawBigDigit(digit, Colour::kYellow));
        out.WriteBitmap(kBigRedDigit0Id + digit, DrawBigDigit(digit, Colour::kRed));
    }
    out.WriteBitmap(kYellowCrossId, DrawSmallCross(Colour::kYellow));
    out.WriteBitmap(kCyanCrossId, DrawSmallCross(Colour::kCyan));
    out.WriteBitmap(kBigBlankId, DrawBigBlank());
    out.WriteBitmap(kSmallBlankId, DrawSmallBlank());
}

// Sizes of the icon theme's icons drawn from the dart's shape rather than copied from icon 128.
constexpr std::array<int, 2> kRenderedIconSizes = {128, 256};
// Sizes of the Windows executable's large icon drawn from the dart's shape; its 16 and 32 pixel
// pictures are icon 128's own, as in the icon theme.
constexpr std::array<int, 3> kLargeIconRenderedSizes = {24, 48, 256};

void WriteThemeIcon(const OutputFolder& out, const RgbaImage& image) {
    out.WriteNamed("icon-" + std::to_string(image.width) + ".png", EncodePng(image));
}

void WritePointerPictures(const OutputFolder& out) {
    const MaskedImage dart = DrawDart();
    out.Write(kDartCursorId, ".cur", EncodeCursor(dart, 0, 0));
    const std::array<MaskedImage, 2> iconImages = {dart, DrawSmallDart()};
    out.Write(kProgramIconId, ".ico", EncodeIcon(iconImages));
    // The icon theme's small sizes are the icon's own pixels; larger ones redraw its dart.
    for (const MaskedImage& image : iconImages)
        WriteThemeIcon(out, ToRgba(image));
    for (const int size : kRenderedIconSizes)
        WriteThemeIcon(out, RenderDart(size));

    std::vector<RgbaImage> large = {ToRgba(iconImages[1]), ToRgba(iconImages[0])};
    for (const int size : kLargeIconRenderedSizes)
        large.push_back(RenderDart(size));
    std::ranges::sort(large, {}, &RgbaImage::width);
    out.Write(kLargeProgramIconId, ".ico", EncodeTrueColourIcon(large));
    out.WriteNamed("installer-side.bmp", EncodeTrueColourBmp(DrawInstallerPicture()));
}

// The installed web page's icons, at the two sizes browsers ask a web app for.
constexpr std::array<int, 2> kWebIconSizes = {192, 512};

void WriteWebIcons(const OutputFolder& out) {
    for (const int size : kWebIconSizes)
        out.WriteNamed("web-icon-" + std::to_string(size) + ".png", EncodePng(RenderWebIcon(size)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: tolvane_generate_resources OUT_DIR LETTERING_FONT_FILE DEFAULT_FONT_FILE\n";
        return 2;
    }
    try {
        const OutputFolder out(argv[1]);
        const FontLettering lettering(argv[2], kLetteringPoints);
        out.WriteBitmap(kBoardPictureId, DrawBoardPicture(lettering));
        WriteGlyphs(out);
        out.Write(kClickSoundId, ".wav", MakeClickSound());
        WritePointerPictures(out);
        WriteWebIcons(out);
        const DefaultFontRenderer defaultFont(argv[3], kDefaultFontPoints, kDefaultFontDpi);
        out.WriteNamed("default-font.bin", EncodeRasterFont(defaultFont.MakeRasterFont()));
        out.WriteNamed("default-font-samples.bin", RenderFontSamples(defaultFont));
    } catch (const std::exception& error) {
        std::cerr << "tolvane_generate_resources: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
