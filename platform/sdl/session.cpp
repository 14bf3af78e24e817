// Start and shutdown of one application object's engine state, one the mirror of the other.
#include "platform/sdl/session.h"

#include "platform/sdl/dispatch.h"
#include "platform/sdl/host_system.h"

namespace tolvane::platform {

bool Session::Start() {
    if (running || !startFailure.empty())
        return running;
    host_system::EndOnLostDisplay();
    std::string error;
    if (!video.Start(&error) || !timers.Start(video.EventType(), &error)) {
        startFailure = error;
        Fail(error);
        Shutdown();
        return false;
    }
    host_system::WatchKeyMessages();
    // SDL has put in its own handlers of SIGINT and SIGTERM by now; these replace them.
    if (!signals.Start(video.EventType(), &error))
        Fail(error);  // SDL's own handlers stay: SIGINT and SIGTERM still close the program
    running = true;
    return true;
}

bool Session::RequireStarted() {
    if (!running)
        Fail(startFailure.empty() ? "the platform has not been started (AfxWinInit)"
                                  : startFailure);
    return running;
}

void Session::Shutdown() {
    // Should anything end the process with exit() from inside SDL's shutdown, the application
    // object's destructor runs while this is still on the stack, and shutting SDL down a second
    // time from there would free its memory twice. (X errors no longer do: x11_errors.h.)
    if (shuttingDown)
        return;
    shuttingDown = true;
    if (const std::uint32_t top = tree.TopLevel())
        DestroyWindowTree(*this, top);
    // Forget any record left all the same, of a window already being destroyed (the face forgets
    // their objects).
    for (const std::uint32_t child : tree.Children())
        tree.Remove(child);
    tree.Remove(tree.TopLevel());
    mainWindow = 0;
    posted.clear();
    messageBox.reset();
    classes.ReleaseSdlObjects();
    const bool audioSettled = audio.Shutdown();
    audioPrepared = false;
    // The reverse of Start. Before SDL stops: the watcher thread pushes SDL events.
    signals.Stop();
    host_system::StopWatchingKeyMessages();
    timers.Shutdown();
    const bool anyStarted = video.Started() || SDL_WasInit(0) != 0;
    video.Shutdown();
    // A sound thread still inside SDL's audio (held by a sound server) would find SDL's state
    // freed under it; the program ends after this, and what SDL holds goes with it.
    if (anyStarted && audioSettled)
        SDL_Quit();
    running = false;
    shuttingDown = false;
    host_system::AfterPlatformShutdown();
}

std::uint32_t Session::MainWindow() const {
    return tree.Find(mainWindow) ? mainWindow : tree.TopLevel();
}

}  // namespace tolvane::platform
