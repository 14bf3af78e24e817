// In-process costs of the running scorer on SDL's dummy video driver: a blink tick, a panel redraw,
// a click, a pointer movement and a paint, each through the real message loop with its screen
// update. No sound: the audio driver named here does not exist, so a click's sound call returns at
// once and only the click's own work is timed. Nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

#include "app/main_wnd.h"
#include "app/match_app.h"
#include "display/panel.h"
#include "tests/seam/testing.h"

namespace {

// Board client coordinates of the places clicked and pointed at.
constexpr CPoint kTriple20{320, 130};
constexpr CPoint kSingle20{320, 200};
constexpr CPoint kOffTheBoard{10, 10};
// Misses registered before a New Leg empties the history again.
constexpr int kMissesPerLeg = 4096;

// The whole program started as main() would, with the blink timer's own ticks suspended so that
// only the benchmark queues ticks.
class RunningScorer {
  public:
    RunningScorer() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
        AfxSuspendTimerTicks(true);
        if (!AfxWinInit() || !app_.InitInstance())
            throw std::runtime_error(AfxGetLastError());
        board_ = &static_cast<CMainWnd*>(app_.m_pMainWnd)->board;
        CRect rect;
        board_->GetWindowRect(&rect);
        clientOrigin_ = {rect.left + 1, rect.top + 1};  // inside the one-pixel border
        AfxPumpPendingMessages();
    }
    ~RunningScorer() { AfxSuspendTimerTicks(false); }
    RunningScorer(const RunningScorer&) = delete;
    RunningScorer& operator=(const RunningScorer&) = delete;

    CBoardWnd& Board() { return *board_; }
    CPoint Screen(CPoint client) const {
        return {clientOrigin_.x + client.x, clientOrigin_.y + client.y};
    }
    void Click(CPoint client) {
        const CPoint at = Screen(client);
        AfxPushLeftButtonDown(at.x, at.y);
        AfxPushLeftButtonUp(at.x, at.y);
        AfxPumpPendingMessages();
    }
    void Key(TestKey key) {
        AfxPushKeyDown(key);
        AfxPumpPendingMessages();
    }

  private:
    CMatchApp app_;
    CBoardWnd* board_ = nullptr;
    CPoint clientOrigin_;
};

// One blink tick as the timer delivers it: the tick event, WM_TIMER, the phase flip, the 36
// glyph copies and the screen update. Not inlined, so callgrind can collect exactly this.
[[gnu::noinline]] void BlinkTickOnce(CBoardWnd& board) {
    AfxQueueTimerTick(&board, 1);
    AfxPumpPendingMessages();
}

void BlinkTick(benchmark::State& state) {
    RunningScorer scorer;
    for (auto _ : state)
        BlinkTickOnce(scorer.Board());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BlinkTick);
// A fixed count for callgrind, whose instruction total is then divided by it.
BENCHMARK(BlinkTick)->Iterations(1000)->Name("BlinkTick/fixed");

// RedrawPanel alone (as a command calls it) and the screen update that follows.
void RedrawPanel(benchmark::State& state) {
    RunningScorer scorer;
    // Built from the board's own glyphs and match, as the board builds its own.
    CBoardWnd& board = scorer.Board();
    const tolvane::PanelView view{board, board.glyphSet, board.match.State(), board.blinkPhase};
    for (auto _ : state) {
        tolvane::RedrawPanel(view);
        AfxPumpPendingMessages();
    }
}
BENCHMARK(RedrawPanel);

// A click on the triple 20 (hit-test, snapshot, engine, checkout advice, redraw) and the Oops
// key that takes it back, so every iteration starts from the same state.
void ClickTriple20AndOops(benchmark::State& state) {
    RunningScorer scorer;
    const TestKey backspace = TestKeyNamed(TestNamedKey::Backspace);
    for (auto _ : state) {
        scorer.Click(kTriple20);
        scorer.Key(backspace);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(ClickTriple20AndOops);

// Clicks off the board: each registers a miss through the whole click path, and every third
// passes the turn. A New Leg, outside the timing, now and then empties the history.
void ClickMiss(benchmark::State& state) {
    RunningScorer scorer;
    int misses = 0;
    for (auto _ : state) {
        scorer.Click(kOffTheBoard);
        if (++misses == kMissesPerLeg) {
            state.PauseTiming();
            scorer.Key(TestLetterKey('n'));
            misses = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClickMiss);

// A pointer movement between two segments: hit-test, the label strip filled, the text rendered
// with the label font and copied, the screen update.
void PointerMove(benchmark::State& state) {
    RunningScorer scorer;
    bool onTriple = false;
    for (auto _ : state) {
        const CPoint at = scorer.Screen(onTriple ? kSingle20 : kTriple20);
        onTriple = !onTriple;
        AfxPushMouseMove(at.x, at.y);
        AfxPumpPendingMessages();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PointerMove);

// An expose: the main window filled black, the board picture loaded, converted and copied, the
// scores and slots drawn, and the whole screen updated.
void ExposeRepaint(benchmark::State& state) {
    RunningScorer scorer;
    for (auto _ : state) {
        AfxPushExpose();
        AfxPumpPendingMessages();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ExposeRepaint);

}  // namespace
