// Finds the click sound among the program's resources and plays it synchronously from memory.
#include "commands/click_sound.h"

#include <string>

#include "platform/resources.h"
#include "platform/sound.h"
#include "resources/ids.h"

namespace tolvane {

BOOL PlayClick() {
    // The textual form of a numeric resource id: "#136".
    const std::string name = "#" + std::to_string(kClickSoundId);
    HRSRC found = FindResource(nullptr, name.c_str(), "WAVE");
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
