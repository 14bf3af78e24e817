// Keeps SDL's repeat flag of a key-down to the auto-repeats of a held key, so that two presses of
// one key sent within a few milliseconds stay two presses.
#pragma once

#include <SDL.h>

#include <bitset>

namespace tolvane::platform {

// SDL's X11 driver drops a key release when a press of the same key waits within 2 ms behind it
// anywhere in the X queue (its test for servers that send auto-repeats as release-press pairs),
// and then reports that press, a new one, as a repeat. It also has the server send no release
// between real auto-repeats, so a key-down that follows an X release of its key is a new press
// whatever SDL says. This watch sees the X events before SDL translates them and clears the flag
// on such key-downs before they are queued. Other video drivers report repeats correctly.
class KeyRepeatWatch {
  public:
    KeyRepeatWatch() = default;
    ~KeyRepeatWatch() { Remove(); }
    KeyRepeatWatch(const KeyRepeatWatch&) = delete;
    KeyRepeatWatch& operator=(const KeyRepeatWatch&) = delete;

    // Starts watching, once SDL's video has started (with the top-level window); idempotent.
    void Install();
    void Remove();

  private:
    // SDL's event watch: runs in the thread that pushes the event, before it is queued.
    static int SDLCALL Watch(void* self, SDL_Event* event);

    bool installed_ = false;
    std::bitset<256> releasedSincePress_;  // by X keycode
    int pressedKeycode_ = -1;              // the X press whose key-down SDL queues next
};

}  // namespace tolvane::platform
