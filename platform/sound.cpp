// sndPlaySound and MessageBeep on the session's audio output; each call is reported to the test
// observer when one is set.
#include "platform/sound.h"

#include <cstring>
#include <span>

#include "platform/internal/session.h"

namespace {

// A sound file in memory must not claim more than this.
constexpr std::size_t kMaxSoundBytes = 16u << 20;
constexpr std::size_t kRiffHeaderBytes = 8;

// The extent of a RIFF file in memory: the resource's own size when it is one, otherwise what its
// header says (the caller promises a complete file).
std::span<const std::uint8_t> RiffFile(const tolvane::platform::Session& session,
                                       const void* sound) {
    const auto* bytes = static_cast<const std::uint8_t*>(sound);
    if (const auto size = session.resources.SizeAt(sound))
        return {bytes, *size};
    if (std::memcmp(bytes, "RIFF", 4) != 0)
        return {};
    const std::size_t declared =
        static_cast<std::size_t>(bytes[4]) | (static_cast<std::size_t>(bytes[5]) << 8) |
        (static_cast<std::size_t>(bytes[6]) << 16) | (static_cast<std::size_t>(bytes[7]) << 24);
    if (declared > kMaxSoundBytes)
        return {};
    return {bytes, declared + kRiffHeaderBytes};
}

BOOL Report(tolvane::platform::Session* session, SoundCall::Kind kind, UINT flags, BOOL result) {
    if (session && session->testHooks.sound)
        session->testHooks.sound({kind, flags, result});
    return result;
}

}  // namespace

BOOL sndPlaySound(const void* sound, UINT flags) {
    tolvane::platform::Session* session = tolvane::platform::ActiveSession();
    BOOL played = FALSE;
    if (session && sound && (flags & SND_MEMORY) != 0) {
        played = session->audio.PlayWave(RiffFile(*session, sound)) ? TRUE : FALSE;
    }
    return Report(session, SoundCall::Kind::PlaySound, flags, played);
}

BOOL MessageBeep(UINT type) {
    tolvane::platform::Session* session = tolvane::platform::ActiveSession();
    const BOOL played = session && session->audio.PlayAlert() ? TRUE : FALSE;
    return Report(session, SoundCall::Kind::Beep, type, played);
}
