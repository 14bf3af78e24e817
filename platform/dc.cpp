// Drawing contexts and bitmaps. A window context draws into the window surface at the window's
// client origin, clipped to its visible client area and kept off an open message box; a memory
// context only holds the bitmap that BitBlt copies from.
#include "platform/dc.h"

#include <memory>
#include <string_view>
#include <utility>

#include "platform/engine.h"
#include "platform/window.h"
#include "platform/window_objects.h"

using tolvane::platform::ActiveEngine;
using tolvane::platform::DeviceContext;

namespace {

// A memory context: the engine's context with the object selected into it.
struct MemoryContext final : DeviceContext {
    CBitmap stockBitmap;  // empty; selected until another is
    // Starts at the context's own empty bitmap and is never set to null, which BitBlt relies on
    // when it dereferences it. The pointer does not own its target, so a selected bitmap must
    // outlive its use as a source.
    CGdiObject* selected = &stockBitmap;
};

MemoryContext* AsMemory(HDC dc) {
    return dc && dc->window == 0 ? static_cast<MemoryContext*>(dc) : nullptr;
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!bitmap_)
        return FALSE;
    tolvane::platform::FreeBitmap(std::exchange(bitmap_, nullptr));
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    if (bitmap_)
        return FALSE;
    bitmap_ = tolvane::platform::LoadBitmap(id);
    return bitmap_ != nullptr;
}

CDC::~CDC() {
    const std::unique_ptr<DeviceContext> owned(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_hDC)
        return FALSE;
    m_hDC = std::make_unique<MemoryContext>().release();
    return TRUE;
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
    if (rop != SRCCOPY || !source || w <= 0 || h <= 0 || !m_hDC)
        return FALSE;
    return ActiveEngine().Picture(*m_hDC, source->selected->GetSafeHandle(),
                                  {sx, sy, sx + w, sy + h}, {x, y});
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
    if (m_hDC)
        ActiveEngine().Fill(*m_hDC, {x, y, x + w, y + h}, color);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return m_hDC ? std::exchange(m_hDC->textColor, color) : 0;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return m_hDC ? std::exchange(m_hDC->backColor, color) : 0;
}

UINT CDC::SetTextAlign(UINT align) {
    return m_hDC ? std::exchange(m_hDC->textAlign, align) : 0;
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
    if (!m_hDC || !text || length < 0)
        return FALSE;
    return ActiveEngine().Text(*m_hDC, {text, static_cast<std::size_t>(length)}, {x, y});
}

CPaintDC::CPaintDC(CWnd* wnd) {
    if (wnd && wnd->HasWindow())
        m_hDC = ActiveEngine().WindowContext(tolvane::platform::WindowAccess::Handle(*wnd), true);
}

HCURSOR LoadCursor(UINT id) {
    return ActiveEngine().LoadCursor(id);
}

HICON LoadIcon(UINT id) {
    return ActiveEngine().LoadIcon(id);
}
