// sndPlaySound and MessageBeep: the engine plays them (and reports each to a test observer).
#include "platform/sound.h"

#include "platform/window_objects.h"

BOOL sndPlaySound(const void* sound, UINT flags) {
    return tolvane::platform::ActiveEngine().PlaySound(sound, flags);
}

BOOL MessageBeep(UINT type) {
    return tolvane::platform::ActiveEngine().Beep(type);
}
