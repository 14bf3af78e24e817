// sndPlaySound and MessageBeep on the session's audio output; each call is reported to the test
// observer when one is set.
#include "platform/sound.h"

#include <span>

#include "platform/sdl/session.h"

namespace {

// The resource that sound points at: sounds are played from the program's resources, whose sizes
// the resource table knows; other memory is no sound.
std::span<const std::uint8_t> RiffFile(const tolvane::platform::Session& session,
                                       const void* sound) {
    const auto size = session.resources.SizeAt(sound);
    if (!size)
        return {};
    return {static_cast<const std::uint8_t*>(sound), *size};
}

BOOL Report(tolvane::platform::Session& session, SoundCall::Kind kind, UINT flags, BOOL result) {
    if (session.testHooks.sound)
        session.testHooks.sound({kind, flags, result});
    return result;
}

}  // namespace

BOOL sndPlaySound(const void* sound, UINT flags) {
    tolvane::platform::Session& session = tolvane::platform::ActiveSession();
    BOOL played = FALSE;
    if (sound && (flags & SND_MEMORY) != 0)
        played = session.audio.PlayWave(RiffFile(session, sound)) ? TRUE : FALSE;
    return Report(session, SoundCall::Kind::PlaySound, flags, played);
}

BOOL MessageBeep(UINT type) {
    tolvane::platform::Session& session = tolvane::platform::ActiveSession();
    const BOOL played = session.audio.PlayAlert() ? TRUE : FALSE;
    return Report(session, SoundCall::Kind::Beep, type, played);
}
