// The application object and the entry point: start-up through InitInstance, the message loop
// until the main window is destroyed, and the shutdown of SDL that mirrors its start.
#pragma once

#include <memory>

#include "platform/types.h"

class CWnd;

namespace tolvane::platform {
class Engine;
struct WindowObjects;
}  // namespace tolvane::platform

class CWinApp {
  public:
    // Registers this object as the application (AfxGetApp). Touches no SDL: AfxWinInit starts it.
    CWinApp();
    // Destroys any window still open and shuts down what the platform started.
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up of the program; TRUE here.
    virtual BOOL InitInstance();
    // The message loop: waits for events and handles them until the main window is destroyed.
    // Returns 0 (at once when there is no main window).
    virtual int Run();

    // Customary start-up calls with nothing to do on this platform; always TRUE / no effect.
    BOOL Enable3dControls() { return TRUE; }

    CWnd* m_pMainWnd = nullptr;

    // The platform layer's own state (the engine and the window objects); not for the program.
    tolvane::platform::Engine& PlatformEngine() { return *engine_; }
    tolvane::platform::WindowObjects& PlatformWindows() { return *windows_; }

  private:
    std::unique_ptr<tolvane::platform::WindowObjects> windows_;
    std::unique_ptr<tolvane::platform::Engine> engine_;
};

// The registered application object, or null.
CWinApp* AfxGetApp();

// Customary start-up call with nothing to do on this platform.
inline void AfxEnableControlContainer(void* = nullptr) {}

// Starts the platform for the registered application object: the display, the timers, the
// catching of termination signals. FALSE with the reason in AfxGetLastError; the calls that need
// a display then fail with the same reason. CWinApp's destructor stops what this started.
BOOL AfxWinInit();

// AfxWinInit, InitInstance, then Run; 1 when InitInstance returns FALSE (the program has said
// why), else the result of Run. Shuts the platform down before returning.
int AfxWinMain();

// The least screen the program needs, in its own pixels: the desktop's whole-pixel scale is
// reduced until GetSystemMetrics's screen holds cx x cy. Called before the main window is made
// (GetSystemMetrics already answers at the scale it settles).
void AfxSetLeastScreenSize(int cx, int cy);

// SDL's reason for the last platform call that failed (for the program's one-line error).
const char* AfxGetLastError();

// Tells the user why the program could not start, in one line: on standard error, and on Windows,
// where a GUI program has no standard error, in a message box that waits to be closed as well.
void AfxReportStartupFailure(const char* line);
