// Shutdown of one application object's platform state, in the reverse order of its start.
#include "platform/internal/session.h"

#include "platform/app.h"
#include "platform/internal/dispatch.h"

namespace tolvane::platform {

void Session::Shutdown() {
    // Xlib ends the process with exit() when a late X error turns up while SDL closes its display
    // connections; the application object's destructor then runs while this is still on the
    // stack, and shutting SDL down a second time from there would free its memory twice.
    if (shuttingDown)
        return;
    shuttingDown = true;
    if (const std::uint32_t top = tree.TopLevel())
        DestroyWindowTree(*this, top);
    // Windows without a top-level parent cannot exist, but forget any record left all the same.
    for (const std::uint32_t handle : tree.Handles()) {
        if (CWnd* wnd = tree.Object(handle))
            WindowAccess::SetHandle(*wnd, 0);
        tree.Remove(handle);
    }
    posted.clear();
    windowDcs.clear();
    messageBox.reset();
    classes.ReleaseSdlObjects();
    // Before SDL stops: the watcher thread pushes SDL events.
    signals.Stop();
    keyRepeats.Remove();
    timers.Shutdown();
    audio.Shutdown();
    audioPrepared = false;
    const bool anyStarted = video.Started() || SDL_WasInit(0) != 0;
    video.Shutdown();
    if (anyStarted)
        SDL_Quit();
    shuttingDown = false;
}

CWnd* Session::MainWindow() const {
    if (app.m_pMainWnd && app.m_pMainWnd->HasWindow())
        return app.m_pMainWnd;
    return tree.Object(tree.TopLevel());
}

Session* ActiveSession() {
    CWinApp* app = AfxGetApp();
    return app ? &app->PlatformSession() : nullptr;
}

}  // namespace tolvane::platform
