// Keeps libasound from printing its configuration errors on standard error when SDL's ALSA driver
// looks for a sound card on a machine that has none.
#pragma once

namespace tolvane::platform {

// Gives the libasound that SDL's audio has loaded a silent error handler; does nothing when SDL's
// audio runs on another driver. Call after each start of SDL's audio: a fresh load of the library
// prints again.
void QuietAlsaIfInUse();

}  // namespace tolvane::platform
