// Sound: a WAV file in memory played to its end, and the alert beep. Without an audio device both
// return 0 at once and print nothing.
#pragma once

#include "platform/types.h"

// flags must include SND_MEMORY and sound must point to a WAVE resource of the program (as
// LockResource gives it); other memory is not played. SND_NODEFAULT is
// implied, as no substitute sound is ever played. Returns when the sound has been heard; non-zero
// when it was played.
BOOL sndPlaySound(const void* sound, UINT flags);

// A short alert tone, played to its end like sndPlaySound.
BOOL MessageBeep(UINT type);
