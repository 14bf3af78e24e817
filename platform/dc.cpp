// Drawing contexts and bitmaps. A window context draws into the window surface at the window's
// client origin, clipped to its visible client area and kept off an open message box; a memory
// context only holds the bitmap that BitBlt copies from.
#include "platform/dc.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/sdl/device_context.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/rect_math.h"
#include "platform/sdl/session.h"
#include "platform/window.h"
#include "platform/window_objects.h"

using tolvane::platform::ActiveSession;
using tolvane::platform::DeviceContext;
using tolvane::platform::DrawTarget;
using tolvane::platform::Session;

namespace {

// A memory context: the engine's context with the object selected into it.
struct MemoryContext final : DeviceContext {
    CBitmap stockBitmap;  // empty; selected until another is
    // Starts at the context's own empty bitmap and is never set to null, which BitBlt relies on
    // when it dereferences it. The pointer does not own its target, so a selected bitmap must
    // outlive its use as a source.
    CGdiObject* selected = &stockBitmap;
};

// The isWindow flag alone decides the downcast, so every context that has it false must really be
// a MemoryContext.
MemoryContext* AsMemory(HDC dc) {
    return dc && !dc->isWindow ? static_cast<MemoryContext*>(dc) : nullptr;
}

// Where a window context may draw now: nothing once its window is gone or there is no surface.
std::optional<DrawTarget> WindowTarget(const DeviceContext* dc) {
    // A memory context gives no target, so drawing calls made on one have no effect.
    if (!dc || !dc->isWindow)
        return std::nullopt;
    Session& session = ActiveSession();
    SDL_Surface* surface = session.video.Surface();
    // Window and surface are looked up again for each drawing call, so a context kept after its
    // window is destroyed draws nothing.
    if (!session.tree.Find(dc->window) || !surface)
        return std::nullopt;
    return DrawTarget{session.video.WindowCanvas(),
                      tolvane::platform::Intersect(dc->clip, session.video.SurfaceRect()),
                      session.messageBox};
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!bitmap_)
        return FALSE;
    // Ownership moves to a local and the member is cleared, so a second call, or the destructor
    // after an explicit call, finds nothing left to free.
    std::unique_ptr<tolvane::platform::Bitmap> owned(bitmap_);
    bitmap_ = nullptr;
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    // Checked before loading, because Attach would refuse the new bitmap and nobody would then own
    // it.
    if (bitmap_)
        return FALSE;
    return Attach(tolvane::platform::LoadBitmapResource(id));
}

BOOL CBitmap::Attach(HBITMAP bitmap) {
    // On FALSE the caller still owns the handle it passed.
    if (!bitmap || bitmap_)
        return FALSE;
    bitmap_ = bitmap;
    return TRUE;
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_hDC)
        return FALSE;
    m_hDC = std::make_unique<MemoryContext>().release();
    return TRUE;
}

BOOL CDC::Attach(HDC dc) {
    // Refusing a second context keeps the one already held from being lost without being freed;
    // the refused one stays with the caller.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    // The caller becomes the owner of the returned context, and this object can take another one.
    const HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC() {
    const std::unique_ptr<DeviceContext> owned(Detach());
    return owned ? TRUE : FALSE;
}

CGdiObject* CDC::SelectObject(CBitmap* bitmap) {
    return SelectGdiObject(bitmap);
}

CGdiObject* CDC::SelectGdiObject(CGdiObject* object) {
    MemoryContext* memory = AsMemory(m_hDC);
    if (!memory || !object)
        return nullptr;
    // The first call returns the context's own empty bitmap, so a caller can select it back later.
    // That pointer is valid only as long as the memory context exists.
    CGdiObject* previous = memory->selected;
    memory->selected = object;
    return previous;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    const MemoryContext* source = src ? AsMemory(src->m_hDC) : nullptr;
    if (rop != SRCCOPY || !source || w <= 0 || h <= 0)
        return FALSE;
    const std::optional<DrawTarget> target = WindowTarget(m_hDC);
    // The handle is null while the empty stock bitmap is still selected, or once the selected
    // bitmap has been deleted; both end in FALSE below.
    tolvane::platform::Bitmap* bitmap = source->selected->GetSafeHandle();
    if (!target || !bitmap || !bitmap->decoded)
        return FALSE;
    SDL_Surface* pixels = bitmap->In(target->canvas.surface->format);
    if (!pixels)
        return FALSE;
    // Only the destination is shifted by the window's origin: with an origin of (10, 20), a blit
    // to (5, 5) lands at (15, 25) on the surface. The source rectangle stays in bitmap
    // coordinates.
    tolvane::platform::BlitSurface(*target, pixels, tolvane::platform::RectAt(sx, sy, w, h),
                                   {m_hDC->origin.x + x, m_hDC->origin.y + y});
    return TRUE;
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
    if (const std::optional<DrawTarget> target = WindowTarget(m_hDC)) {
        tolvane::platform::FillRect(
            *target, tolvane::platform::RectAt(m_hDC->origin.x + x, m_hDC->origin.y + y, w, h),
            color);
    }
}

COLORREF CDC::SetTextColor(COLORREF color) {
    if (!m_hDC)
        return 0;
    // Returns the earlier colour so that the caller can restore it. The 0 returned without a
    // context looks the same as black.
    return std::exchange(m_hDC->textColor, color);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->backColor, color);
}

UINT CDC::SetTextAlign(UINT align) {
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->textAlign, align);
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
    const std::optional<DrawTarget> target = WindowTarget(m_hDC);
    // A length of zero is accepted. The text is passed on with its length, so it needs no
    // terminating null.
    if (!target || !text || length < 0)
        return FALSE;
    Session& session = ActiveSession();
    std::string error;
    const tolvane::platform::RasterFont* font = session.video.DefaultFont(&error);
    if (!font) {
        session.Fail(error);
        return FALSE;
    }
    // Alignment and colours are read from the context at this moment, so they have to be set
    // before the call.
    tolvane::platform::DrawText(*target, *font, {text, static_cast<std::size_t>(length)},
                                {m_hDC->origin.x + x, m_hDC->origin.y + y}, m_hDC->textAlign,
                                m_hDC->textColor, m_hDC->backColor);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) {
    // Without a window no context is attached, and the drawing calls on this object then do
    // nothing.
    if (!wnd || !wnd->HasWindow())
        return;
    Session& session = ActiveSession();
    const std::uint32_t window = tolvane::platform::WindowAccess::Handle(*wnd);
    tolvane::platform::WindowRecord* record = session.tree.Find(window);
    // The clip is taken from the invalid area before Validate marks that area as painted; in the
    // opposite order there would be nothing left to clip to.
    Attach(tolvane::platform::CreateWindowContext(session, window, record->invalid));
    session.tree.Validate(window);
    record->paintBegun = true;
}

// The context is freed by the base class destructor through DeleteDC.
CPaintDC::~CPaintDC() = default;

HCURSOR LoadCursor(UINT id) {
    return ActiveSession().classes.LoadCursor(id);
}

HICON LoadIcon(UINT id) {
    return ActiveSession().classes.LoadIcon(id);
}
