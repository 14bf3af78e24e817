// The X11 side of telling auto-repeats from new presses. SDL passes every X event to event
// watches as an SDL_SYSWMEVENT just before it translates it, so the X press of a key-down is the
// last X key event seen when the key-down itself is pushed.
#include "platform/sdl/key_repeats.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tolvane::platform {

void KeyRepeatWatch::Install() {
    if (installed_)
        return;
    installed_ = true;
    // SDL starts its event loop with these events off. They are queued as well, and the loops
    // pass them over.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(&KeyRepeatWatch::Watch, this);
}

void KeyRepeatWatch::Remove() {
    if (!installed_)
        return;
    installed_ = false;
    SDL_DelEventWatch(&KeyRepeatWatch::Watch, this);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    releasedSincePress_.reset();
    pressedKeycode_ = -1;
}

int SDLCALL KeyRepeatWatch::Watch(void* self, SDL_Event* event) {
    auto& watch = *static_cast<KeyRepeatWatch*>(self);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == KeyRelease && x.xkey.keycode < watch.releasedSincePress_.size())
            watch.releasedSincePress_.set(x.xkey.keycode);
        if (x.type == KeyPress)
            watch.pressedKeycode_ = static_cast<int>(x.xkey.keycode);
        return 0;
    }
#endif
    if (event->type == SDL_KEYDOWN && watch.pressedKeycode_ >= 0) {
        const auto keycode = static_cast<std::size_t>(watch.pressedKeycode_);
        watch.pressedKeycode_ = -1;
        if (keycode < watch.releasedSincePress_.size()) {
            // SDL hands watches the event it is about to queue.
            if (watch.releasedSincePress_.test(keycode))
                event->key.repeat = 0;
            watch.releasedSincePress_.reset(keycode);
        }
    }
    return 0;
}

}  // namespace tolvane::platform
