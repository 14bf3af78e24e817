// Bitmaps decoded from the program's 4-bit BMP resources straight into 8-bit surfaces (any other
// BMP gives no bitmap) and converted once when copied again.
#include "platform/sdl/device_context.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "platform/sdl/bmp_file.h"
#include "platform/sdl/resource_table.h"

namespace tolvane::platform {
namespace {

// An 8-bit surface with the file's palette and pixels, read row by row (SDL's own loader reads a
// 4-bit file a byte at a time, several milliseconds for the board picture).
SurfacePtr DecodeBmp(std::span<const std::uint8_t> bytes) {
    const auto file = Bmp4File::Read(bytes);
    if (!file)
        return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, file->Width(), file->Height(), 8,
                                                      SDL_PIXELFORMAT_INDEX8));
    if (!surface)
        return nullptr;
    std::array<SDL_Color, Bmp4File::kPaletteSize> colors{};
    for (int i = 0; i < Bmp4File::kPaletteSize; ++i) {
        colors[static_cast<std::size_t>(i)] = {file->Red(i), file->Green(i), file->Blue(i),
                                               SDL_ALPHA_OPAQUE};
    }
    SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, Bmp4File::kPaletteSize);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < file->Height(); ++y)
        file->ReadRow(y, pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    return surface;
}

}  // namespace

HBITMAP LoadBitmap(UINT id) {
    SurfacePtr decoded = DecodeBmp(FindResourceBytes("BITMAP", static_cast<std::int32_t>(id)));
    if (!decoded)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->decoded = std::move(decoded);
    return bitmap.release();
}

void FreeBitmap(HBITMAP bitmap) {
    delete bitmap;
}

SDL_Surface* Bitmap::In(const SDL_PixelFormat* format) {
    if (converted && converted->format->format == format->format)
        return converted.get();
    if (!copied || decoded->format->format == format->format) {
        copied = true;
        return decoded.get();
    }
    converted.reset(SDL_ConvertSurface(decoded.get(), format, 0));
    if (!converted)
        return decoded.get();
    SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    return converted.get();
}

}  // namespace tolvane::platform
