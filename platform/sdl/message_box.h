// The engine's own modal message box, for engine.cpp (the face's MessageBox through engine.h).
#pragma once

#include <string_view>

namespace tolvane::platform {

class Session;

// Shows the box centred on the screen over the windows and runs its nested loop until Return,
// Escape, Space or a click on OK closes it; IDOK then, 0 when there is no window to show it on.
int RunMessageBox(Session& session, std::string_view text, std::string_view caption);

}  // namespace tolvane::platform
