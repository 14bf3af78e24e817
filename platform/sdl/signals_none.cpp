// Where no termination signals reach the program (Windows, whose GUI programs hear of the end of a
// session as window messages that SDL turns into a close request; the browser's page): nothing is
// caught, and nothing is ever pending.
#include "platform/sdl/signals.h"

namespace tolvane::platform {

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
