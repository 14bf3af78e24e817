// Sound through a real PulseAudio server that the test starts itself: the click plays through a
// stream of the server, the stream is gone once the device has been closed as idle, and a server
// that starts new streams late does not freeze the click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/app.h"
#include "platform/internal/session.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "tests/platform/file_builders.h"
#include "tests/platform/test_resources.h"
#include "tests/support/env_guard.h"
#include "tests/support/pulse_server.h"

namespace platform_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kClickId = 136, kLongId = 137;
constexpr auto kClickLength = std::chrono::microseconds(1024 * 1000000LL / 22050);

// A square wave of the given number of 8-bit samples at 22050 per second.
Bytes Tone(std::size_t samples) {
    Bytes tone(samples);
    for (std::size_t i = 0; i < samples; ++i)
        tone[i] = (i / 25) % 2 ? 160 : 96;
    return tone;
}

const void* Resource(const char* name) {
    HRSRC found = FindResource(nullptr, name, "WAVE");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

class ThroughSoundServer : public ::testing::Test {
  protected:
    explicit ThroughSoundServer(testsupport::NullSink sink = testsupport::NullSink::LowLatency)
        : server(sink), address("PULSE_SERVER", server.Address()) {}
    void SetUp() override {
        SetTestResource("WAVE", kClickId, MakeWave8(Tone(1024)));
        SetTestResource("WAVE", kLongId, MakeWave8(Tone(22050 * 3 / 2)));
    }
    void TearDown() override { ClearTestResources(); }

    int OurStreams() const { return server.StreamsOf(getpid()); }
    bool NoStreamWithin(std::chrono::seconds timeout) const {
        for (const auto end = Clock::now() + timeout; Clock::now() < end;) {
            if (OurStreams() == 0)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return OurStreams() == 0;
    }

    testsupport::PulseServer server;
    testsupport::EnvGuard address;
    testsupport::EnvGuard driver{"SDL_AUDIODRIVER", "pulseaudio"};
};

TEST_F(ThroughSoundServer, TheClickPlaysThroughAStreamThatGoesWhenTheDeviceIsIdle) {
    CWinApp app;
    ASSERT_EQ(OurStreams(), 0) << server.SinkInputs();

    // While a sound plays, the server holds a stream of this process.
    std::atomic<bool> playing = true, streamSeen = false;
    std::thread watcher([&] {
        while (playing && !streamSeen)
            streamSeen = OurStreams() > 0;
    });
    const BOOL longPlayed = sndPlaySound(Resource("#137"), SND_MEMORY);
    playing = false;
    watcher.join();
    EXPECT_TRUE(longPlayed);
    EXPECT_TRUE(streamSeen) << "no stream of this process while a 1.5 s sound played";

    for (int dart = 1; dart <= 3; ++dart) {
        const auto start = Clock::now();
        EXPECT_TRUE(sndPlaySound(Resource("#136"), SND_MEMORY | SND_NODEFAULT)) << "dart " << dart;
        EXPECT_GE(Clock::now() - start, kClickLength) << "dart " << dart << ": returns once heard";
    }
    EXPECT_EQ(OurStreams(), 1) << "the darts share the one stream\n" << server.SinkInputs();

    // What the message loop does once no sound has been asked for the idle time.
    tolvane::platform::Audio& audio = tolvane::platform::ActiveSession().audio;
    audio.CloseIfIdle(SDL_GetTicks64() + tolvane::platform::Audio::kIdleCloseMs);
    EXPECT_TRUE(NoStreamWithin(5s)) << "a stream is left after the device was closed\n"
                                    << server.SinkInputs();
}

class LateStartingServer : public ThroughSoundServer {
  protected:
    LateStartingServer() : ThroughSoundServer(testsupport::NullSink::Default) {}
};

// PulseAudio's default null sink plays a new stream only after up to 2 s of silence it had
// already rendered: the click gives up instead of holding the program that long.
TEST_F(LateStartingServer, TheFirstClickDoesNotFreezeTheProgram) {
    CWinApp app;
    for (int round = 0; round < 3; ++round) {
        tolvane::platform::ActiveSession().audio.Shutdown();  // as after an idle while
        const auto start = Clock::now();
        sndPlaySound(Resource("#136"), SND_MEMORY | SND_NODEFAULT);
        EXPECT_LT(Clock::now() - start, 1s) << "round " << round;
    }
}

}  // namespace
}  // namespace platform_test
