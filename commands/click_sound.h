// The acknowledgement click: the program's sound resource played from memory to its end.
#pragma once

#include "platform/types.h"

namespace tolvane {

// Plays the click sound (resource kClickSoundId of type "WAVE"); non-zero when it was played, 0
// when the resource is missing or cannot be played. Looked up anew on every call.
BOOL PlayClick();

}  // namespace tolvane
