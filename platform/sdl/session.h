// The engine's state for one application object: what it started in SDL, the windows, classes,
// timers, sound, the posted messages, the face's callbacks and the test hooks. Start brings the
// parts up in one place and Shutdown takes them down in the reverse order, so a process can run
// several application objects one after the other.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/audio.h"
#include "platform/sdl/dispatch.h"
#include "platform/sdl/events.h"
#include "platform/sdl/key_repeats.h"
#include "platform/sdl/resource_table.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/test_hooks.h"
#include "platform/sdl/timers.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_classes.h"
#include "platform/sdl/window_tree.h"
#include "platform/types.h"

namespace tolvane::platform {

struct PostedMessage {
    std::uint32_t window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The message being handled, for the face's default processing of it.
struct CurrentMessage {
    std::uint32_t window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Session {
  public:
    explicit Session(const WindowCallbacks& faceCallbacks) : callbacks(faceCallbacks) {}
    ~Session() { Shutdown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts SDL's video (the display) and timers, the key-repeat watch and the catching of
    // termination signals (the audio device opens for sounds: audio.h). False with the reason
    // recorded.
    bool Start();
    // Start has succeeded; otherwise records why the platform is not running, for the call that
    // needed it, and gives false.
    bool RequireStarted();
    // Destroys the windows still open (with their messages), then stops what Start started.
    void Shutdown();
    // Records why a platform call failed, for AfxGetLastError.
    void Fail(std::string reason) { lastError = std::move(reason); }
    // The window that receives close requests and focus from the window manager: the message
    // loop's main window while it lives, else the top-level window.
    std::uint32_t MainWindow() const;

    const WindowCallbacks callbacks;
    std::uint32_t mainWindow = 0;  // the window whose end ends the message loop
    Video video;
    WindowTree tree;
    WindowClasses classes;
    Timers timers;
    Audio audio;
    KeyRepeatWatch keyRepeats;
    TerminationSignals signals;
    ResourceTable resources;
    std::deque<PostedMessage> posted;
    std::vector<CurrentMessage> handling;
    std::optional<CRect> messageBox;  // surface rectangle of the open message box
    TestHooks testHooks;
    std::string lastError;
    bool audioPrepared = false;
    bool running = false;       // Start has succeeded and Shutdown has not run
    std::string startFailure;   // why Start failed
    bool shuttingDown = false;  // inside Shutdown
    TranslatorState translator;
};

// Makes session the one every platform call reaches (null for none): the face registers the
// session of its application object.
void SetActiveSession(Session* session);
// The registered session. Every platform call is made while one exists (the program's application
// object is a global object that lives as long as the process); a call without one is a fault of
// the caller, which ends the process with one line on standard error.
Session& ActiveSession();

}  // namespace tolvane::platform
