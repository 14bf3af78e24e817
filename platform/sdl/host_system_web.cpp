// The browser: SDL's one video driver there draws into the page's canvas, no display connection
// can be lost and no termination signals exist (the page's own reload and close end the program).
// The page learns when the platform shuts down, since main's return reaches no one once the program
// has waited for the browser; it then shows that the scorer has ended. A start-up failure goes to
// the console and to the page, which shows it where the board would be.
#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "platform/sdl/host_system.h"
#include "platform/sdl/signals.h"

// The page may leave the hook out; then the console line is all.
EM_JS(void, ShowStartupFailureOnPage, (const char* line), {
    if (Module.tolvaneStartupFailed)
        Module.tolvaneStartupFailed(UTF8ToString(line));
});

EM_JS(void, TellPageScorerEnded, (), {
    if (Module.tolvaneEnded)
        Module.tolvaneEnded();
});

namespace tolvane::platform {
namespace {

// Between a successful start of the platform and its shutdown.
bool platformRunning = false;

}  // namespace

namespace host_system {

void PrepareVideoStart() {}

// SDL's browser driver always gives the canvas a framebuffer.
bool PrepareWindowWithFramebuffer(SDL_Window*) {
    return false;
}

void EndOnLostDisplay() {}

void AfterAudioStart() {}

// The browser's key events reach the program through SDL's symbol and physical key only.
void WatchKeyMessages() {}

void StopWatchingKeyMessages() {}

UINT SystemVirtualKey(const SDL_Keysym&) {
    return 0;
}

void ReportStartupFailure(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    ShowStartupFailureOnPage(line);
}

}  // namespace host_system

// Started last and stopped first of the platform's parts, so these mark its start and shutdown.
bool TerminationSignals::Start(std::uint32_t, std::string*) {
    platformRunning = true;
    return true;
}

void TerminationSignals::Stop() {
    if (std::exchange(platformRunning, false))
        TellPageScorerEnded();
}

bool TerminationSignals::Pending() const {
    return false;
}

bool TerminationSignals::TakeRequest() {
    return false;
}

}  // namespace tolvane::platform
