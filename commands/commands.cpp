// Routes clicks and keys to the match: command areas first, then a dart at the hit position.
#include "commands/commands.h"

#include "geometry/hit_test.h"
#include "platform/app.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

constexpr UINT kKeyN = 'N', kKeyE = 'E', kKeyO = 'O';

// The close request goes to the application's main window and is handled after this handler.
void RequestClose() { PostMessage(AfxGetApp()->m_pMainWnd, WM_CLOSE, 0, 0); }

}  // namespace

void HandleClick(CWnd& board, Match& match, UINT /*flags*/, CPoint position) {
    switch (FindCommandArea(position.x, position.y)) {
        case CommandArea::NewLegArea:
            match.NewLeg();
            board.Default();
            return;
        case CommandArea::OopsArea:
            match.Oops();
            board.Default();
            return;
        case CommandArea::ExitArea:
            board.Default();
            RequestClose();
            return;
        case CommandArea::NoArea: break;
    }
    const HitResult hit = HitTest(position.x, position.y);
    match.ThrowDart(MakeDartCode(hit.ringKind, hit.number));
}

void HandleKey(CWnd& board, Match& match, UINT key, UINT /*repeatCount*/, UINT /*flags*/) {
    if (key == kKeyN) {
        match.NewLeg();
    } else if (key == kKeyE) {
        RequestClose();
    } else if (key == kKeyO || key == VK_ESCAPE || key == VK_BACK) {
        match.Oops();
    } else if (key == VK_RETURN) {
        match.CommitTypedTotal();
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        match.TypeDigit(static_cast<std::int32_t>(key - VK_NUMPAD0));
    } else if (key >= '0' && key <= '9') {
        match.TypeDigit(static_cast<std::int32_t>(key - '0'));
    }
    board.Default();
}

BOOL PlayClick() {
    HRSRC found = FindResource(nullptr, "#136", "WAVE");
    if (!found) return FALSE;
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (!loaded) return FALSE;
    const void* sound = LockResource(loaded);
    if (!sound) return FALSE;
    return sndPlaySound(sound, SND_MEMORY | SND_NODEFAULT);
}
