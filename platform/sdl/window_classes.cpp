// Window classes, cursors and icons. Each registration makes a class of its own name.
#include "platform/sdl/window_classes.h"

#include <algorithm>

#include "platform/sdl/block_scaling.h"
#include "platform/sdl/resource_table.h"

namespace tolvane::platform {

// Keeps registered window classes and the decoded cursors and icons they point to. LoadCursor and
// LoadIcon decode a resource on first request and hand out pointers to objects the maps own;
// Register stores such pointers in a class, which Find returns by name. ShowCursorOf builds the
// SDL cursor when a class's cursor is first shown, through SurfaceFromImage at the current scale,
// and ReleaseSdlObjects drops those again while the decoded images stay.
SurfacePtr SurfaceFromImage(const IconImage& image, int k) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return surface;
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ARGB8888, image.argb.data(),
                      image.width * static_cast<int>(sizeof(std::uint32_t)),
                      SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    if (k == 1)
        return surface;
    SurfacePtr enlarged(SDL_CreateRGBSurfaceWithFormat(0, image.width * k, image.height * k, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (enlarged)
        CopyAsBlocks(*surface, {0, 0, image.width, image.height}, {0, 0}, k, *enlarged);
    return enlarged;
}

// The number comes from the count so far, so the first name ends in 1. The returned pointer stays
// good as more classes are added, because a deque's push_back does not move its elements.
const char* WindowClasses::Register(HCURSOR cursor, HICON icon) {
    classes_.push_back({"TolvaneWindowClass" + std::to_string(classes_.size() + 1), cursor, icon});
    return classes_.back().name.c_str();
}

const WindowClass* WindowClasses::Find(const char* name) const {
    if (!name)
        return nullptr;
    const auto found =
        std::find_if(classes_.begin(), classes_.end(),
                     [name](const WindowClass& known) { return known.name == name; });
    return found == classes_.end() ? nullptr : &*found;
}

HCURSOR WindowClasses::LoadCursor(UINT id) {
    if (const auto it = cursors_.find(id); it != cursors_.end())
        return it->second.get();
    const auto file =
        DecodeIconFile(FindResourceBytes("CURSOR", static_cast<std::int32_t>(id)), nullptr);
    const IconImage* image = file ? PickIconImage(*file, kPictureSize) : nullptr;
    // A failure is not remembered: the next call with this id looks up and decodes again.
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
    return icons_.emplace(id, std::make_unique<Icon>(Icon{std::move(*file)})).first->second.get();
}

void WindowClasses::ShowCursorOf(const WindowClass* windowClass) {
    const HCURSOR wanted = windowClass ? windowClass->cursor : nullptr;
    // An empty shown_ equals no pointer, not even null, so the first call gets past this even when
    // it wants the default cursor.
    if (shown_ == wanted)
        return;
    shown_ = wanted;
    if (wanted && !wanted->sdlCursorTried) {
        // Set before the attempt, so a cursor SDL could not make is not tried again at each
        // showing; the default stands in for it.
        wanted->sdlCursorTried = true;
        if (const SurfacePtr surface = SurfaceFromImage(wanted->image, scale_)) {
            // At scale 3 a hot spot of (5, 7) becomes (15, 21), the top left pixel of its enlarged
            // block.
            wanted->sdlCursor.reset(SDL_CreateColorCursor(
                surface.get(), wanted->image.hotX * scale_, wanted->image.hotY * scale_));
        }
    }
    SDL_Cursor* sdlCursor =
        wanted && wanted->sdlCursor ? wanted->sdlCursor.get() : SDL_GetDefaultCursor();
    if (sdlCursor)
        SDL_SetCursor(sdlCursor);
}

void WindowClasses::ReleaseSdlObjects() {
    if (shown_.has_value()) {
        // SDL is moved to its default cursor first, so that none of those freed below is still the
        // current one.
        if (SDL_Cursor* standard = SDL_GetDefaultCursor())
            SDL_SetCursor(standard);
    }
    for (auto& entry : cursors_) {
        entry.second->sdlCursor.reset();
        entry.second->sdlCursorTried = false;
    }
    // With this empty and the tried flags cleared, the next ShowCursorOf builds and sets its
    // cursor anew, even the one shown last.
    shown_.reset();
}

}  // namespace tolvane::platform
