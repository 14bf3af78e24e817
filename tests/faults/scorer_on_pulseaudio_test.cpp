// The real executable in a private X server, playing through a private PulseAudio server that the
// test starts: each click goes through a stream of the server, and once no sound has been asked for
// a few seconds the stream is gone, while the scorer idles and while the winner's box is open. A
// sound server that hangs (stopped before the start or while the device is closed, or an address
// that accepts and never answers) holds neither keys, the blink nor the program's end; a server
// started after the scorer is used by a later click.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include "tests/faults/xvfb_scorer.h"
#include "tests/support/pulse_server.h"
#include "tests/support/reaction_bound.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The device closes 5 s after the last sound; the rest is slack for a loaded machine.
constexpr auto kStreamGoneWithin = 12s;

class ScorerWithSoundServer : public XvfbScorer {
  protected:
    explicit ScorerWithSoundServer(testsupport::Launch launch = testsupport::Launch::Now)
        : pulse(testsupport::NullSink::LowLatency, launch) {
        // SDL picks its audio driver itself, as on a desktop: PulseAudio comes first.
        audio = {{"SDL_AUDIODRIVER", std::nullopt}, {"PULSE_SERVER", pulse.Address()}};
    }
    void TearDown() override {
        x.PressKey("e");
        ExpectCleanExit("key E");
        XvfbScorer::TearDown();
    }

    int Streams() const { return pulse.StreamsOf(scorer->Pid()); }
    void ExpectStreamWhileSounding(const char* what) {
        EXPECT_TRUE(testsupport::WaitUntil([this] { return Streams() > 0; }, 5s))
            << what << ": the click made no stream on the sound server\n"
            << pulse.SinkInputs();
    }
    void ExpectNoStreamSoon(const char* what) {
        EXPECT_TRUE(testsupport::WaitUntil([this] { return Streams() == 0; }, kStreamGoneWithin))
            << what << ": the stream is still open\n"
            << pulse.SinkInputs();
    }
    void Type(const char* keys) {
        for (const char* key = keys; *key; ++key)
            x.PressKey(std::string(1, *key).c_str());
        x.PressKey("Return");
    }

    testsupport::PulseServer pulse;
};

TEST_F(ScorerWithSoundServer, TheClicksOfATurnShareAStreamThatGoesWhenIdle) {
    ExpectNoStreamSoon("after start-up");
    for (int dart = 0; dart < 3; ++dart)
        x.Click(kClientX + 320, kClientY + 130);  // triple 20
    ExpectStreamWhileSounding("three darts");
    ExpectLeftScore("321");
    EXPECT_EQ(Streams(), 1) << pulse.SinkInputs();
    ExpectNoStreamSoon("idle after the turn");
    x.Click(kClientX + 10, kClientY + 10);  // a miss, after idling
    ExpectStreamWhileSounding("the first dart after idling");
    ExpectNoStreamSoon("idle again");
}

TEST_F(ScorerWithSoundServer, TheStreamGoesWhileTheWinnersBoxIsOpen) {
    for (const char* total : {"180", "0", "180", "0", "141"})
        Type(total);  // the last total wins the leg and opens the box
    ExpectStreamWhileSounding("typed totals");
    ExpectNoStreamSoon("the winner's box open");
    const std::string beforeOk = Value(Panel().leftScore);
    EXPECT_NE(beforeOk, "501") << "the new leg had begun before the box was closed";
    x.PressKey("Return");
    ExpectLeftScore("501");
}

}  // namespace

// A TCP port on the loopback that takes connections (the kernel does, into the listen backlog) and
// never says a word, as a sound server that hangs on a remote host.
class SilentPort {
  public:
    SilentPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on a loopback port");
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { close(fd_); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string Address() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_;
    int port_ = 0;
};

long MsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class HungSoundServer;

struct HangCase {
    const char* name;
    void (*beforeStart)(HungSoundServer&);
    void (*afterStart)(HungSoundServer&);
};

struct EndingCase {
    const char* name;
    void (*end)(HungSoundServer&);
};

class HungSoundServer : public XvfbScorer,
                        public ::testing::WithParamInterface<std::tuple<HangCase, EndingCase>> {
  public:
    HungSoundServer() {
        audio = {{"SDL_AUDIODRIVER", std::nullopt}, {"PULSE_SERVER", pulse.Address()}};
        std::get<0>(GetParam()).beforeStart(*this);
    }

    // Waits until the device opened at the start has been closed as idle (its stream has come and
    // gone), then stops the server: the next click has to open the device again.
    void StopServerWhileIdle() {
        const auto streams = [this] { return pulse.StreamsOf(scorer->Pid()); };
        ASSERT_TRUE(testsupport::WaitUntil([&] { return streams() > 0; }, 5s))
            << "no stream for the device opened at the start\n"
            << pulse.SinkInputs();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return streams() == 0; }, kStreamGoneWithin))
            << "the device did not close as idle\n"
            << pulse.SinkInputs();
        pulse.Stop();
    }
    void UseSilentPort() { audio[1].value = silent.Address(); }
    void PressE() { x.PressKey("e"); }
    void Terminate() { kill(scorer->Pid(), SIGTERM); }

    testsupport::PulseServer pulse;
    SilentPort silent;
};

void PrintTo(const std::tuple<HangCase, EndingCase>& c, std::ostream* os) {
    *os << std::get<0>(c).name << ", " << std::get<1>(c).name;
}

const HangCase kHangs[] = {
    {"server stopped before the start", [](HungSoundServer& f) { f.pulse.Stop(); },
     [](HungSoundServer&) {}},
    {"server stopped while idle with the device closed", [](HungSoundServer&) {},
     [](HungSoundServer& f) { f.StopServerWhileIdle(); }},
    {"an address that accepts and never answers", [](HungSoundServer& f) { f.UseSilentPort(); },
     [](HungSoundServer&) {}},
};

const EndingCase kEndings[] = {
    {"key E", [](HungSoundServer& f) { f.PressE(); }},
    {"SIGTERM", [](HungSoundServer& f) { f.Terminate(); }},
};

// Keys act at once (the first click may wait the stall limit for the device), the blink goes on,
// and E or SIGTERM ends the program as cleanly as without a sound server, within 0.5 s.
TEST_P(HungSoundServer, KeysTheBlinkAndTheEndActAsWithoutSound) {
    const auto& [hang, ending] = GetParam();
    hang.afterStart(*this);
    if (HasFatalFailure())
        return;
    const auto typed = Clock::now();
    for (const char* key : {"6", "0", "Return"})
        x.PressKey(key);
    testsupport::PanelReading last;
    EXPECT_TRUE(WaitForPanel(
        [](const testsupport::PanelReading& p) { return Value(p.leftScore) == "441"; }, 2s, &last))
        << "60 typed and committed: left score 441 expected within 2 s, read [" << last.leftScore
        << "] after " << MsSince(typed) << " ms";

    // The right player is to throw: the right score blinks, red and yellow in turn.
    bool red = false, yellow = false;
    testsupport::WaitUntil(
        [&] {
            const std::string right = Panel().rightScore;
            red = red || right == "R5 R0 R1";
            yellow = yellow || right == "Y5 Y0 Y1";
            return red && yellow;
        },
        2s);
    EXPECT_TRUE(red && yellow) << "the right score 501 did not blink: red " << red << ", yellow "
                               << yellow;

    const auto sent = Clock::now();
    ending.end(*this);
    ExpectCleanExit(ending.name);
    const long took = MsSince(sent);
    EXPECT_LT(took, testsupport::ReactionBoundMs(500))
        << ending.name << ": the program ended " << took << " ms after";
    RecordProperty("ms_to_exit", static_cast<int>(took));
}

INSTANTIATE_TEST_SUITE_P(Hangs, HungSoundServer,
                         ::testing::Combine(::testing::ValuesIn(kHangs),
                                            ::testing::ValuesIn(kEndings)),
                         [](const auto& param) {
                             return "hang" + std::to_string(param.index / std::size(kEndings)) +
                                    "_" + (param.index % std::size(kEndings) ? "SIGTERM" : "keyE");
                         });

class LateSoundServer : public ScorerWithSoundServer {
  protected:
    LateSoundServer() : ScorerWithSoundServer(testsupport::Launch::Later) {}
};

// The server starts 2 s after the scorer, whose first attempt found none: a later click opens a
// stream on it, without clicks in between holding the program.
TEST_F(LateSoundServer, IsUsedByALaterClick) {
    std::this_thread::sleep_for(2s);
    pulse.Start();
    bool stream = false;
    const auto started = Clock::now();
    for (int dart = 0; !stream && Clock::now() < started + 15s; ++dart) {
        x.Click(kClientX + 10, kClientY + 10);  // a miss
        stream = testsupport::WaitUntil([this] { return Streams() > 0; }, 500ms);
    }
    EXPECT_TRUE(stream) << "no stream on the server " << MsSince(started)
                        << " ms after it started, a click every 0.5 s\n"
                        << pulse.SinkInputs();
}
