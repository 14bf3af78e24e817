// Sound: the click resource found, loaded and played to its end through SDL's disk audio driver
// (whose output file is read back), the alert beep, refused inputs, the device closed when idle and
// opened again, and silence without a device, on standard error too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/sdl/session.h"
#include "platform/sound.h"
#include "tests/platform/file_builders.h"
#include "tests/platform/test_resources.h"
#include "tests/seam/testing.h"
#include "tests/support/env_guard.h"
#include "tests/support/reaction_bound.h"

namespace platform_test {
namespace {

using Clock = std::chrono::steady_clock;

// FindClick looks this id up as the string "#136", so the two must change together.
constexpr int kClickId = 136;
constexpr std::size_t kClickSamples = 1024;
// Integer division drops the fraction: 1,024,000,000 / 22050 gives 46439 microseconds, about 46
// ms, so the rounding never makes an "at least this long" check too strict.
constexpr auto kClickLength = std::chrono::microseconds(1024 * 1000000LL / 22050);
// The knock: samples 77 to 299 swing 32 steps either side of silence (128).
constexpr std::size_t kKnockStart = 77, kKnockEnd = 300;

// The wave flips every 8 samples: 77 / 8 is 9, odd, so the knock starts at 160, and sample 80
// turns to 96. All 223 knock samples are therefore exactly 32 steps from silence, which lets the
// tests count them by loudness.
Bytes ClickSamples() {
    Bytes samples(kClickSamples, 128);
    for (std::size_t i = kKnockStart; i < kKnockEnd; ++i)
        samples[i] = (i / 8) % 2 ? 160 : 96;
    return samples;
}

// What the disk driver wrote: signed 16-bit samples, as the device was opened.
std::vector<std::int16_t> ReadDiskAudio(const std::string& path) {
    // A file that is missing or cannot be opened yields no bytes, so the result is empty and the
    // caller's count is 0. An odd last byte would be dropped by the division below.
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The absolute value counts both halves of a wave, those above silence and those below it.
std::size_t CountLouderThan(const std::vector<std::int16_t>& samples, int level) {
    return static_cast<std::size_t>(std::count_if(
        samples.begin(), samples.end(), [level](std::int16_t s) { return std::abs(s) >= level; }));
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetTestResource("WAVE", kClickId, MakeWave8(ClickSamples()));
        // A file left by an earlier run would otherwise be counted when the device never opens.
        std::remove(diskFile.c_str());
    }
    void TearDown() override { ClearTestResources(); }

    // The test's name keeps tests that run side by side from writing to the same file. This member
    // must stay above the output guard, which is initialised from it.
    const std::string diskFile = ::testing::TempDir() + "tolvane_platform_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".raw";
    // As members, both guards are in place before a test body creates its CWinApp, and they
    // outlast it.
    testsupport::EnvGuard driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::EnvGuard output{"SDL_DISKAUDIOFILE", diskFile};
};

// What the action wrote to standard error (the file descriptor, as libraries write there too).
std::string StandardErrorOf(const std::function<void()>& action) {
    // Text buffered before the action belongs to the real standard error, so it has to leave
    // before the descriptor is redirected. The flush after the action does the same for the
    // captured text before the descriptor is put back.
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares its file position with this stream, so the action's writes
    // have moved it to the end.
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// Null when a step of the lookup fails. sndPlaySound refuses null too, so a test that needs the
// click heard asserts on this result first, to tell a failed lookup from failed playback.
const void* FindClick() {
    HRSRC found = FindResource(nullptr, "#136", "WAVE");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

TEST_F(SoundTest, TheClickResourceIsPlayedToItsEnd) {
    std::vector<SoundCall> calls;
    {
        // The inner block destroys the application before the disk file is read, so the device is
        // no longer writing to it. The list of calls lives outside the block because the observer
        // refers to it and it is checked afterwards.
        CWinApp app;
        AfxSetSoundObserver([&calls](const SoundCall& call) { calls.push_back(call); });
        const void* click = FindClick();
        ASSERT_NE(click, nullptr);
        for (int round = 0; round < 2; ++round) {
            const auto start = Clock::now();
            EXPECT_TRUE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT)) << "round " << round;
            const auto took = Clock::now() - start;
            EXPECT_GE(took, kClickLength) << "round " << round << ": returns once heard";
            EXPECT_LT(took, std::chrono::seconds(2)) << "round " << round;
        }
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, SoundCall::Kind::PlaySound);
    EXPECT_EQ(calls[0].flags, SND_MEMORY | SND_NODEFAULT);
    EXPECT_EQ(calls[1].result, TRUE);
    const auto written = ReadDiskAudio(diskFile);
    // A knock sample is 32 steps from silence, which is about 32 * 256 = 8192 in 16 bits, just
    // over the level of 8000, while silence is 0. Two knocks give 2 * 223 = 446. The device must
    // have stayed open between the rounds, since reopening it would have emptied the file and left
    // 223.
    EXPECT_EQ(CountLouderThan(written, 8000), 2 * (kKnockEnd - kKnockStart))
        << "both knocks reached the device, sample for sample (" << written.size()
        << " samples written)";
}

TEST_F(SoundTest, TheDeviceClosesWhenIdleAndOpensAgainForTheNextSound) {
    CWinApp app;
    tolvane::platform::Audio& audio =
        tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine()).audio;
    const void* click = FindClick();
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT));
    const Uint64 afterClick = SDL_GetTicks64();
    EXPECT_TRUE(audio.DeviceOpen());
    // The idle time counts from the end of the sound, so the next dart finds the device open.
    const int left = audio.MsUntilIdleClose(afterClick);
    // A few milliseconds may pass between the end of the sound and the reading of the clock: with
    // 2 ms gone, the time left is kIdleCloseMs - 2.
    EXPECT_GE(left, static_cast<int>(tolvane::platform::Audio::kIdleCloseMs) - 5);
    // The time is passed in, so the test needs no real waiting. One millisecond early must leave
    // the device open, and the exact moment must close it.
    audio.CloseIfIdle(afterClick + left - 1);
    EXPECT_TRUE(audio.DeviceOpen()) << "closed before its idle time";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    audio.CloseIfIdle(afterClick + left);
    EXPECT_FALSE(audio.DeviceOpen());
    // The sound thread closes it: soon, but not while the program waits.
    const auto closeAsked = Clock::now();
    // DeviceOpen is already false while SDL may still be shutting down, so this polls. The 2
    // second limit turns a device that never closes into a failed check instead of a hang.
    while (SDL_WasInit(SDL_INIT_AUDIO) != 0 && Clock::now() < closeAsked + std::chrono::seconds(2))
        SDL_Delay(1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio is shut down with the device";
    EXPECT_EQ(audio.MsUntilIdleClose(afterClick + left), -1) << "nothing left to wait for";

    // Opening again truncates the disk driver's file: it holds the second click alone.
    EXPECT_TRUE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT)) << "played after reopening";
    EXPECT_TRUE(audio.DeviceOpen());
    // The application is still alive here, so the device is shut down explicitly before its file
    // is read.
    audio.Shutdown();
    const auto written = ReadDiskAudio(diskFile);
    EXPECT_EQ(CountLouderThan(written, 8000), kKnockEnd - kKnockStart)
        << "the knock reached the reopened device (" << written.size() << " samples written)";
}

TEST_F(SoundTest, TheBeepIsAShortToneThroughTheSamePath) {
    std::vector<SoundCall> calls;
    {
        CWinApp app;
        AfxSetSoundObserver([&calls](const SoundCall& call) { calls.push_back(call); });
        const auto start = Clock::now();
        EXPECT_TRUE(MessageBeep(0));
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100)) << "played to its end";
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, SoundCall::Kind::Beep);
    EXPECT_EQ(calls[0].flags, 0u);
    const auto written = ReadDiskAudio(diskFile);
    // A tone swings through silence, so only part of its samples reach the level. The second check
    // keeps the beep below the level that the click's knock exceeds.
    EXPECT_GT(CountLouderThan(written, 3000), 500u) << "a tone was written";
    EXPECT_EQ(CountLouderThan(written, 8000), 0u) << "and nothing louder";
}

TEST_F(SoundTest, InputsThatAreNoSoundFileAreRefused) {
    CWinApp app;
    // Twelve bytes, as long as a RIFF header with its WAVE tag, so a check of the header stays
    // inside the buffer.
    const Bytes notWave = {'N', 'O', 'T', 'A', 'W', 'A', 'V', 'E', 0, 0, 0, 0};
    Bytes hugeClaim = MakeWave8(ClickSamples());
    // The size is little-endian in bytes 4 to 7, so byte 7 is its highest: the claim becomes at
    // least 0x7F000000, or 2,130,706,432 bytes. sndPlaySound receives no length, so only the
    // header can give the claim away.
    hugeClaim[7] = 0x7F;  // the RIFF size says two gigabytes
    struct BadCase {
        const char* name;
        const void* sound;
        UINT flags;
    };
    // The second row passes the valid click and lacks only SND_MEMORY. The last two omit
    // SND_NODEFAULT, so a default sound must not stand in and report success either.
    const BadCase cases[] = {
        {"null", nullptr, SND_MEMORY | SND_NODEFAULT},
        {"not flagged as memory", FindClick(), SND_NODEFAULT},
        {"not a RIFF file", notWave.data(), SND_MEMORY},
        {"claims more than a sound can be", hugeClaim.data(), SND_MEMORY},
    };
    for (const BadCase& c : cases)
        EXPECT_FALSE(sndPlaySound(c.sound, c.flags)) << c.name;
}

TEST_F(SoundTest, ResourcesAreFoundByNumericIdAndType) {
    CWinApp app;
    const Bytes expected = MakeWave8(ClickSamples());
    HRSRC found = FindResource(nullptr, "#136", "WAVE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(FindResource(nullptr, "#136", "WAVE"), found) << "the same resource each time";
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes));

    struct MissingCase {
        const char* name;
        const char* type;
    };
    // The first five names are malformed: no #, no digits, a trailing letter, a minus sign, and a
    // number too large for 32 bits. "#137" is well formed but not registered by this fixture, and
    // "#136" exists only under the type WAVE.
    for (const MissingCase& c :
         {MissingCase{"136", "WAVE"}, MissingCase{"#", "WAVE"}, MissingCase{"#13x", "WAVE"},
          MissingCase{"#-1", "WAVE"}, MissingCase{"#99999999999", "WAVE"},
          MissingCase{"#137", "WAVE"}, MissingCase{"#136", "BITMAP"}, MissingCase{nullptr, "WAVE"},
          MissingCase{"#136", nullptr}}) {
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr)
            << (c.name ? c.name : "(null)") << " of type " << (c.type ? c.type : "(null)");
    }
    // Null passes through both calls, so a failed lookup stays null down the chain.
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST(SoundWithoutDevice, ReturnsZeroAtOnceEveryTime) {
    SetTestResource("WAVE", kClickId, MakeWave8(ClickSamples()));
    // SDL has no driver of this name, so opening audio fails whatever hardware the machine has.
    const testsupport::EnvGuard driver("SDL_AUDIODRIVER", "tolvane-no-audio-device");
    CWinApp app;
    int calls = 0;
    // The observer is told of failed calls too: five clicks and five beeps make the ten counted
    // below.
    AfxSetSoundObserver([&calls](const SoundCall& call) {
        ++calls;
        EXPECT_FALSE(call.result);
    });
    const void* click = FindClick();
    ASSERT_NE(click, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT)) << "call " << i;
        EXPECT_FALSE(MessageBeep(0)) << "call " << i;
    }
    EXPECT_LT(Clock::now() - start, testsupport::ReactionBound(kClickLength))
        << "ten calls together wait less than one click";
    EXPECT_EQ(calls, 10);
    ClearTestResources();
}

// A device that appears after the first attempt found none (a sound server started late) is used
// by a later sound, once the retry time has passed since that attempt; the sounds before it are
// silent at once.
TEST(SoundWithoutDevice, ADeviceThatAppearsLaterIsUsedByALaterSound) {
    SetTestResource("WAVE", kClickId, MakeWave8(ClickSamples()));
    const std::string diskFile = ::testing::TempDir() + "tolvane_platform_late_device.raw";
    std::remove(diskFile.c_str());
    const testsupport::EnvGuard driver("SDL_AUDIODRIVER", "tolvane-no-audio-device");
    const testsupport::EnvGuard output("SDL_DISKAUDIOFILE", diskFile);
    {
        CWinApp app;
        const void* click = FindClick();
        ASSERT_NE(click, nullptr);
        EXPECT_FALSE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT)) << "no device yet";
        // Taken once the failed attempt has returned, so the time measured from here is never
        // longer than the time since that attempt began.
        const auto failed = Clock::now();
        testsupport::SetEnvironmentValue("SDL_AUDIODRIVER", "disk");  // the device appears

        constexpr auto kRetry = std::chrono::milliseconds(tolvane::platform::Audio::kRetryMs);
        Clock::duration slowestSilent{};
        std::optional<Clock::duration> playedAfter;
        // The loop ends at the first click that plays. The extra 3 seconds bound the wait, so a
        // device that is never picked up fails the assertion below.
        while (!playedAfter && Clock::now() < failed + kRetry + std::chrono::seconds(3)) {
            const auto start = Clock::now();
            if (sndPlaySound(click, SND_MEMORY | SND_NODEFAULT))
                playedAfter = Clock::now() - failed;
            else
                slowestSilent = std::max(slowestSilent, Clock::now() - start);
            SDL_Delay(20);
        }
        ASSERT_TRUE(playedAfter) << "the device that appeared was never used";
        EXPECT_GE(*playedAfter, kRetry) << "looked for again before the retry time";
        EXPECT_LT(slowestSilent, kClickLength) << "a silent click waited";
    }
    ClearTestResources();
    // Exactly one knock, 223 samples: the silent attempts wrote nothing, and the loop stopped
    // after the first click that played.
    EXPECT_EQ(CountLouderThan(ReadDiskAudio(diskFile), 8000), kKnockEnd - kKnockStart)
        << "the click reached the device";
}

// SDL's ALSA driver, asked for a card that does not exist: libasound's configuration errors must
// not reach standard error.
TEST(SoundWithoutDevice, AlsaFindingNoCardPrintsNothing) {
    SetTestResource("WAVE", kClickId, MakeWave8(ClickSamples()));
    const testsupport::EnvGuard driver("SDL_AUDIODRIVER", "alsa");
    const testsupport::EnvGuard card("ALSA_CARD", "tolvane-no-such-card");
    // Without this, ALSA's PulseAudio plugin would take over where a server runs.
    const testsupport::EnvGuard server("PULSE_SERVER", "unix:/nonexistent/tolvane");
    BOOL played = TRUE;
    const std::string printed = StandardErrorOf([&played] {
        // The application is created and destroyed inside the capture, so messages from opening
        // and from shutting down are both caught.
        CWinApp app;
        played = sndPlaySound(FindClick(), SND_MEMORY | SND_NODEFAULT);
    });
    // Cleared before the skip, which returns from the test at once.
    ClearTestResources();
    if (played)
        GTEST_SKIP() << "an ALSA device opened all the same, so nothing was looked for in vain";
    EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace platform_test
