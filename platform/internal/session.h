// The platform layer's state for one application object: what it started in SDL, the windows,
// classes, timers, sound, the posted messages and the test observers. Shutdown undoes Start in
// reverse order, so a process can run several application objects one after the other.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/internal/audio.h"
#include "platform/internal/key_repeats.h"
#include "platform/internal/resource_table.h"
#include "platform/internal/signals.h"
#include "platform/internal/test_hooks.h"
#include "platform/internal/timers.h"
#include "platform/internal/video.h"
#include "platform/internal/window_classes.h"
#include "platform/internal/window_tree.h"
#include "platform/types.h"

class CWinApp;
class CWnd;

namespace tolvane::platform {

struct PostedMessage {
    std::uint32_t window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The message being handled, for CWnd::Default.
struct CurrentMessage {
    const CWnd* window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Session {
  public:
    explicit Session(CWinApp& owner) : app(owner) {}
    ~Session() { Shutdown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Destroys the windows still open (with their messages), then stops what was started.
    void Shutdown();
    // Records why a platform call failed, for AfxGetLastError.
    void Fail(std::string reason) { lastError = std::move(reason); }
    // The window that receives close requests and focus from the window manager.
    CWnd* MainWindow() const;

    CWinApp& app;
    Video video;
    WindowTree tree;
    WindowClasses classes;
    Timers timers;
    Audio audio;
    KeyRepeatWatch keyRepeats;
    TerminationSignals signals;  // caught from the start of the message loop until Shutdown
    ResourceTable resources;
    std::deque<PostedMessage> posted;
    std::vector<CurrentMessage> handling;
    std::vector<std::unique_ptr<CDC>> windowDcs;  // handed out by GetDC until ReleaseDC
    std::optional<CRect> messageBox;              // surface rectangle of the open message box
    TestHooks testHooks;
    std::string lastError;
    bool audioPrepared = false;
    bool shuttingDown = false;  // inside Shutdown
    // The key that closed a message box, while it is still held down: its auto-repeats belong to
    // the box and are swallowed, so holding Escape a little long does not also undo. A new press
    // of it acts.
    std::optional<std::int32_t> heldBoxKey;
};

// The session of the registered application object, or null when there is none.
Session* ActiveSession();

}  // namespace tolvane::platform
