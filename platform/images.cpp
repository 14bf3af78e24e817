// Pictures, cursors and icons from the program's resources: BMP files decoded by SDL, .CUR and .ICO
// files by the layer's own decoder.
#include <SDL.h>

#include <memory>

#include "platform/dc.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/session.h"
#include "platform/resources.h"

HBITMAP LoadBitmap(UINT id) {
    const auto bytes =
        tolvane::platform::FindResourceBytes("BITMAP", static_cast<std::int32_t>(id));
    if (bytes.empty())
        return nullptr;
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    auto bitmap = std::make_unique<tolvane::platform::Bitmap>();
    bitmap->decoded.reset(SDL_LoadBMP_RW(data, 1));
    return bitmap->decoded ? bitmap.release() : nullptr;
}

HCURSOR LoadCursor(UINT id) {
    tolvane::platform::Session* session = tolvane::platform::ActiveSession();
    return session ? session->classes.LoadCursor(id) : nullptr;
}

HICON LoadIcon(UINT id) {
    tolvane::platform::Session* session = tolvane::platform::ActiveSession();
    return session ? session->classes.LoadIcon(id) : nullptr;
}
