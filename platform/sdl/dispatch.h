// Message handling inside the engine, for engine.cpp and events.cpp: delivery to a window through
// the callbacks the face installs with the engine (EngineCallbacks, engine.h), default processing,
// destruction, focus, paint requests and posted messages. The engine knows windows only by their
// handles; their objects live in the face.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace tolvane::platform {

class Session;

// Handles one message now if the window exists. The window may be gone when this returns.
void Dispatch(Session& session, std::uint32_t window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window, WM_PAINT validates it, everything else does nothing.
void DefaultProcessing(Session& session, std::uint32_t window, UINT message);

// WM_DESTROY, then for the top-level window its children (topmost first), WM_NCDESTROY, then
// the face's afterDestroy (which may delete the object).
bool DestroyWindowTree(Session& session, std::uint32_t window);

// Moves the focus, with WM_KILLFOCUS to the old window and WM_SETFOCUS to the new one. When
// alwaysNotify is set the new window hears WM_SETFOCUS even if it had the focus already.
void MoveFocus(Session& session, std::uint32_t window, bool alwaysNotify);

// Paints one window now if it needs it (its border first); true when it was painted.
bool DeliverPaint(Session& session, std::uint32_t window);
// Paints every window that needs it, parents first; true when any was painted.
bool DeliverPaints(Session& session);
// Handles the oldest posted message; false when there was none.
bool DeliverPostedMessage(Session& session);

}  // namespace tolvane::platform
