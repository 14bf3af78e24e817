// What the test seams (platform/testing.h, a library of its own that only tests link) observe in
// the layer: the session keeps these hooks, empty unless a test sets them.
#pragma once

#include <functional>

#include "platform/engine.h"

namespace tolvane::platform {

struct TestHooks {
    // Called after each sndPlaySound and MessageBeep.
    std::function<void(const SoundCall&)> sound;
    // Called by each MessageBox after the box is drawn and shown, before its loop waits for input.
    std::function<void(const MessageBoxView&)> messageBox;
};

}  // namespace tolvane::platform
