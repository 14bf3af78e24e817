// Windows: SDL's own choice of video driver (its Windows driver always shows a window), no display
// connection that can be lost, no termination signals (a GUI program's end of session comes as
// window messages, which SDL turns into a close request), and start-up failures in a message box,
// since a GUI program has no standard error to write to.
#include <SDL.h>

#include <cstdio>

#include "platform/internal/host_system.h"
#include "platform/internal/signals.h"

namespace tolvane::platform {

namespace host_system {

void PrepareVideoStart() {}

bool PrepareWindowWithFramebuffer(SDL_Window*) {
    return false;
}

void EndOnLostDisplay() {}

void AfterAudioStart() {}

void ReportStartupFailure(const char* line) {
    // Also on standard error, for whoever started the program from a console or a test.
    std::fprintf(stderr, "%s\n", line);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvane", line, nullptr);
}

}  // namespace host_system

bool TerminationSignals::Start(std::uint32_t, std::string*) {
    return true;
}

void TerminationSignals::Stop() {}

bool TerminationSignals::Pending() const {
    return false;
}

bool TerminationSignals::TakeRequest() {
    return false;
}

}  // namespace tolvane::platform
