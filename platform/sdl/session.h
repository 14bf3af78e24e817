// The engine's state for one application object: what it started in SDL, the windows, classes,
// timers, sound, the posted messages, the callbacks up and the observers of sounds and boxes. Start
// brings the parts up in one place and Shutdown takes them down in the reverse order, so a process
// can run several application objects one after the other.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/events.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/resource_table.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/timers.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_classes.h"
#include "platform/sdl/window_tree.h"
#include "platform/types.h"

namespace tolvane::platform {

// A posted message, or the one being handled (for engine.cpp's default processing of it).
struct Message {
    std::uint32_t window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Session {
  public:
    explicit Session(const EngineCallbacks& faceCallbacks) : callbacks(faceCallbacks) {}
    ~Session() { Shutdown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts SDL's video (the display) and timers, the watch of key messages and the catching of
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
    // Where the windows draw on the surface within clip: never on the open message box.
    DrawTarget WindowTarget(const CRect& clip) {
        return {video.WindowCanvas(), Intersect(clip, video.SurfaceRect()), messageBox};
    }

    const EngineCallbacks callbacks;
    std::uint32_t mainWindow = 0;  // the window whose end ends the message loop
    Video video;
    WindowTree tree;
    WindowClasses classes;
    Timers timers;
    Audio audio;
    TerminationSignals signals;
    ResourceTable resources;
    std::deque<Message> posted;
    std::vector<Message> handling;
    std::optional<CRect> messageBox;  // surface rectangle of the open message box
    // Observers (set by tests) called after each sndPlaySound and MessageBeep, and by each
    // MessageBox once the box is shown, before its loop waits for input.
    std::function<void(const SoundCall&)> soundObserver;
    std::function<void(const MessageBoxView&)> messageBoxObserver;
    std::string lastError;
    bool audioPrepared = false;
    bool running = false;       // Start has succeeded and Shutdown has not run
    std::string startFailure;   // why Start failed
    bool shuttingDown = false;  // inside Shutdown
    TranslatorState translator;
};

// The session of an engine that MakeEngine made (the engine's own tests reach it so).
Session& SessionOf(Engine& engine);

}  // namespace tolvane::platform
