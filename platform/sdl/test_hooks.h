// What the test seams (platform/testing.h, a library of its own that only tests link) observe in
// the layer: the session keeps these hooks, empty unless a test sets them.
#pragma once

#include <functional>
#include <string_view>

#include "platform/types.h"

struct SoundCall {
    enum class Kind { PlaySound, Beep };
    Kind kind;
    UINT flags;  // sndPlaySound's flags, or MessageBeep's type
    BOOL result;
};

struct MessageBoxView {
    std::string_view caption;
    std::string_view text;
    CRect box;       // screen coordinates
    CRect okButton;  // screen coordinates
};

namespace tolvane::platform {

struct TestHooks {
    // Called after each sndPlaySound and MessageBeep.
    std::function<void(const SoundCall&)> sound;
    // Called by each MessageBox after the box is drawn and shown, before its loop waits for input.
    std::function<void(const MessageBoxView&)> messageBox;
};

}  // namespace tolvane::platform
