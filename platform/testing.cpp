// The test seam's face half: windows as the engine's handles. Calls no SDL; the engine half
// (sdl/test_seam.cpp) does the rest.
#include "platform/testing.h"

#include "platform/window_objects.h"

namespace seam = tolvane::platform::test_seam;
using tolvane::platform::WindowAccess;

void AfxSendMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wnd && wnd->HasWindow())
        seam::Send(WindowAccess::Handle(*wnd), message, wParam, lParam);
}

void AfxInvalidate(CWnd* wnd) {
    if (wnd && wnd->HasWindow())
        seam::Invalidate(WindowAccess::Handle(*wnd));
}

CWnd* AfxGetFocus() {
    return tolvane::platform::WindowObject(tolvane::platform::ActiveEngine().Focus());
}

BOOL AfxQueueTimerTick(CWnd* wnd, UINT_PTR id) {
    if (!wnd || !wnd->HasWindow())
        return FALSE;
    return seam::QueueTimerTick(WindowAccess::Handle(*wnd), id) ? TRUE : FALSE;
}
