// Sound through a real PulseAudio server that the test starts itself: the click plays through a
// stream of the server, the stream is gone once the device has been closed as idle, a server that
// starts new streams late does not freeze the click, a burst of clicks on a device that has
// stopped holds the program about one stall limit in all, and so does a server that hangs while
// the device is to be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/sdl/session.h"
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
    // The device is opened ahead of the first sound, as the program asks for it once its first
    // frame is shown; an emulated build takes longer to open it than a sound waits.
    tolvane::platform::Audio& audio =
        tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine()).audio;
    audio.Prepare();
    for (const auto end = Clock::now() + 10s; !audio.DeviceOpen() && Clock::now() < end;)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(audio.DeviceOpen()) << "the device did not open within 10 s";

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
        tolvane::platform::SessionOf(AfxGetApp()->PlatformEngine())
            .audio.Shutdown();  // as after an idle while
        const auto start = Clock::now();
        sndPlaySound(Resource("#136"), SND_MEMORY | SND_NODEFAULT);
        EXPECT_LT(Clock::now() - start, 1s) << "round " << round;
    }
}

// Resumes the server's sink however the test ends: SDL could not close a stream it still waits on.
class SuspendedSink {
  public:
    explicit SuspendedSink(const testsupport::PulseServer& server) : server_(server) {
        suspended_ = server_.SuspendSink(true);
    }
    ~SuspendedSink() { Resume(); }
    SuspendedSink(const SuspendedSink&) = delete;
    SuspendedSink& operator=(const SuspendedSink&) = delete;

    bool Suspended() const { return suspended_; }
    bool Resume() {
        suspended_ = suspended_ && !server_.SuspendSink(false);
        return !suspended_;
    }

  private:
    const testsupport::PulseServer& server_;
    bool suspended_ = false;
};

TEST_F(ThroughSoundServer, ABurstOfClicksOnAStalledDeviceHoldsTheProgramAboutOneStallLimit) {
    CWinApp app;
    const void* click = Resource("#136");
    const auto expectHeldUntilHeard = [click](const char* when) {
        for (int dart = 1; dart <= 3; ++dart) {
            const auto start = Clock::now();
            EXPECT_TRUE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT))
                << when << ", dart " << dart;
            EXPECT_GE(Clock::now() - start, kClickLength) << when << ", dart " << dart;
        }
    };
    expectHeldUntilHeard("a playing device");

    constexpr int kBurst = 16;
    constexpr auto kStall = std::chrono::milliseconds(tolvane::platform::Audio::kStallMs);
    SuspendedSink sink(server);
    ASSERT_TRUE(sink.Suspended()) << "pactl suspend-sink failed";
    int played = 0;
    const auto start = Clock::now();
    for (int key = 0; key < kBurst; ++key)
        played += sndPlaySound(click, SND_MEMORY | SND_NODEFAULT);
    const auto took = Clock::now() - start;
    EXPECT_EQ(played, 0) << "clicks reported heard on a stopped device";
    EXPECT_GE(took, kStall) << "the first click did not wait for the device";
    // Waiting for each click would hold the program kBurst stall limits.
    EXPECT_LT(took, 6 * kStall)
        << kBurst << " clicks on a stopped device held the program "
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";

    ASSERT_TRUE(sink.Resume()) << "pactl could not resume the sink";
    // Once the device takes from the queue again the clicks are heard, each held until then.
    bool heard = false;
    for (const auto end = Clock::now() + 5s; !heard && Clock::now() < end;) {
        heard = sndPlaySound(click, SND_MEMORY | SND_NODEFAULT);
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(heard) << "no click heard within 5 s of the device playing again";
    expectHeldUntilHeard("the device playing again");
}

// The server hangs (SIGSTOP) with the device closed: the first click waits for the open at most
// the stall limit, the others are silent at once, and once the server goes on a click plays.
TEST_F(ThroughSoundServer, AHungServerHoldsOneClickAtMostTheStallLimit) {
    CWinApp app;
    const void* click = Resource("#136");
    constexpr auto kStall = std::chrono::milliseconds(tolvane::platform::Audio::kStallMs);
    server.Stop();
    for (int key = 0; key < 5; ++key) {
        const auto start = Clock::now();
        EXPECT_FALSE(sndPlaySound(click, SND_MEMORY | SND_NODEFAULT)) << "key " << key;
        const auto took = Clock::now() - start;
        EXPECT_LT(took, key == 0 ? kStall + 200ms : kClickLength)
            << "key " << key << " held the program "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    server.Continue();
    bool heard = false;
    for (const auto end = Clock::now() + 5s; !heard && Clock::now() < end;) {
        heard = sndPlaySound(click, SND_MEMORY | SND_NODEFAULT);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(heard) << "no click heard within 5 s of the server going on";
}

}  // namespace
}  // namespace platform_test
