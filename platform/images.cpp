// Pictures, cursors and icons from the program's resources: 4-bit BMP files read by the layer
// straight into 8-bit surfaces (any other BMP gives no bitmap), .CUR and .ICO files by the layer's
// own decoder.
#include <SDL.h>

#include <array>
#include <memory>
#include <span>

#include "platform/dc.h"
#include "platform/internal/bmp_file.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/session.h"
#include "platform/resources.h"

namespace {

// An 8-bit surface with the file's palette and pixels, read row by row (SDL's own loader reads a
// 4-bit file a byte at a time, several milliseconds for the board picture).
tolvane::platform::SurfacePtr DecodeBmp(std::span<const std::uint8_t> bytes) {
    using tolvane::platform::Bmp4File;
    const auto file = Bmp4File::Read(bytes);
    if (!file)
        return nullptr;
    tolvane::platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, file->Width(), file->Height(), 8, SDL_PIXELFORMAT_INDEX8));
    if (!surface)
        return nullptr;
    std::array<SDL_Color, Bmp4File::kPaletteSize> colors{};
    for (int i = 0; i < Bmp4File::kPaletteSize; ++i) {
        colors[static_cast<std::size_t>(i)] = {file->Red(i), file->Green(i), file->Blue(i),
                                               SDL_ALPHA_OPAQUE};
    }
    SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, Bmp4File::kPaletteSize);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < file->Height(); ++y)
        file->ReadRow(y, pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    return surface;
}

}  // namespace

HBITMAP tolvane::platform::LoadBitmapResource(UINT id) {
    const auto bytes =
        tolvane::platform::FindResourceBytes("BITMAP", static_cast<std::int32_t>(id));
    if (bytes.empty())
        return nullptr;
    auto bitmap = std::make_unique<tolvane::platform::Bitmap>();
    bitmap->decoded = DecodeBmp(bytes);
    if (bitmap->decoded)
        SDL_SetSurfaceBlendMode(bitmap->decoded.get(), SDL_BLENDMODE_NONE);
    return bitmap->decoded ? bitmap.release() : nullptr;
}

HCURSOR LoadCursor(UINT id) {
    return tolvane::platform::ActiveSession().classes.LoadCursor(id);
}

HICON LoadIcon(UINT id) {
    return tolvane::platform::ActiveSession().classes.LoadIcon(id);
}
