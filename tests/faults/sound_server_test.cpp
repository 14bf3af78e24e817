// The real executable in a private X server, playing through a private PulseAudio server that the
// test starts: each click goes through a stream of the server, and once no sound has been asked for
// a few seconds the stream is gone, while the scorer idles and while the winner's box is open.
#include "tests/faults/xvfb_scorer.h"
#include "tests/support/pulse_server.h"

namespace {

using namespace std::chrono_literals;

// The device closes 5 s after the last sound; the rest is slack for a loaded machine.
constexpr auto kStreamGoneWithin = 12s;

class ScorerWithSoundServer : public XvfbScorer {
  protected:
    ScorerWithSoundServer() {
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
