// Window classes, cursors and icons. Each registration makes a class of its own name.
#include "platform/sdl/window_classes.h"

#include <cstring>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/resource_table.h"

namespace tolvane::platform {
namespace {

constexpr int kCursorSize = 32;

}  // namespace

SurfacePtr SurfaceFromImage(const IconImage& image, int k) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return surface;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(
            static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
            image.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
            static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    if (k == 1)
        return surface;
    SurfacePtr enlarged(SDL_CreateRGBSurfaceWithFormat(0, image.width * k, image.height * k, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (enlarged)
        CopyAsBlocks(*surface, {0, 0, image.width, image.height}, {0, 0}, k, *enlarged);
    return enlarged;
}

const char* WindowClasses::Register(UINT style, HCURSOR cursor, HICON icon) {
    WindowClass& added = classes_.emplace_back();
    added.name = "TolvaneWindowClass" + std::to_string(classes_.size());
    added.style = style;
    added.cursor = cursor;
    added.icon = icon;
    return added.name.c_str();
}

const WindowClass* WindowClasses::Find(const char* name) const {
    if (!name)
        return nullptr;
    for (const WindowClass& known : classes_) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

HCURSOR WindowClasses::LoadCursor(UINT id) {
    if (const auto it = cursors_.find(id); it != cursors_.end())
        return it->second.get();
    const auto file =
        DecodeIconFile(FindResourceBytes("CURSOR", static_cast<std::int32_t>(id)), nullptr);
    const IconImage* image = file ? PickIconImage(*file, kCursorSize) : nullptr;
    if (!image)
        return nullptr;
    auto cursor = std::make_unique<Cursor>();
    cursor->image = *image;
    return cursors_.emplace(id, std::move(cursor)).first->second.get();
}

HICON WindowClasses::LoadIcon(UINT id) {
    if (const auto it = icons_.find(id); it != icons_.end())
        return it->second.get();
    auto file = DecodeIconFile(FindResourceBytes("ICON", static_cast<std::int32_t>(id)), nullptr);
    if (!file)
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->file = std::move(*file);
    return icons_.emplace(id, std::move(icon)).first->second.get();
}

void WindowClasses::ShowCursorOf(const WindowClass* windowClass) {
    const HCURSOR wanted = windowClass ? windowClass->cursor : nullptr;
    if (anyShown_ && wanted == shown_)
        return;
    anyShown_ = true;
    shown_ = wanted;
    if (wanted && !wanted->sdlCursorTried) {
        wanted->sdlCursorTried = true;
        const int k = scale_;
        if (const SurfacePtr surface = SurfaceFromImage(wanted->image, k)) {
            wanted->sdlCursor.reset(SDL_CreateColorCursor(surface.get(), wanted->image.hotX * k,
                                                          wanted->image.hotY * k));
        }
    }
    SDL_Cursor* sdlCursor =
        wanted && wanted->sdlCursor ? wanted->sdlCursor.get() : SDL_GetDefaultCursor();
    if (sdlCursor)
        SDL_SetCursor(sdlCursor);
}

void WindowClasses::ReleaseSdlObjects() {
    if (anyShown_) {
        if (SDL_Cursor* standard = SDL_GetDefaultCursor())
            SDL_SetCursor(standard);
    }
    for (auto& entry : cursors_) {
        entry.second->sdlCursor.reset();
        entry.second->sdlCursorTried = false;
    }
    anyShown_ = false;
    shown_ = nullptr;
}

}  // namespace tolvane::platform
