// Finds the click sound among the program's resources and plays it synchronously from memory.
#include "commands/click_sound.h"

#include "platform/resources.h"
#include "platform/sound.h"

namespace tolvane {

BOOL PlayClick() {
    HRSRC found = FindResource(nullptr, "#136", "WAVE");
    if (!found)
        return FALSE;
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (!loaded)
        return FALSE;
    const void* sound = LockResource(loaded);
    if (!sound)
        return FALSE;
    // SND_NODEFAULT: a sound that cannot be played is replaced by nothing.
    return sndPlaySound(sound, SND_MEMORY | SND_NODEFAULT);
}

}  // namespace tolvane
