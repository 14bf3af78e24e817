// Drawing: bitmaps, drawing contexts of windows and of memory, blit, fill and text. Everything is
// drawn into the SDL window surface; there are no off-screen pictures but the bitmaps themselves.
#pragma once

#include "platform/types.h"

class CWnd;

// Owner of one platform drawing object (in this program always a bitmap).
class CGdiObject {
  public:
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Frees the object held; TRUE when there was one.
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return bitmap_; }

  protected:
    CGdiObject() = default;
    HBITMAP bitmap_ = nullptr;
};

class CBitmap : public CGdiObject {
  public:
    // Loads the "BITMAP" resource id (a BMP file) and holds it; FALSE leaves the bitmap empty.
    BOOL LoadBitmap(UINT id);
};

// A drawing context: of a window (GetDC, CPaintDC) or of memory (CreateCompatibleDC), which holds
// the bitmap selected into it and is the source of BitBlt. A CDC owns the context attached to it.
class CDC {
  public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory context (dc may be null); FALSE when it holds a context already.
    BOOL CreateCompatibleDC(CDC* dc);

    // Selects a bitmap into a memory context; returns the object it replaces (never null for a
    // memory context), or null when nothing was selected.
    CGdiObject* SelectObject(CBitmap* bitmap) { return SelectGdiObject(bitmap); }
    CGdiObject* SelectGdiObject(CGdiObject* object);

    // Copies w × h pixels from (sx, sy) of the memory context src to (x, y); only SRCCOPY. Parts
    // outside the source bitmap, or an empty bitmap, draw nothing.
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);
    void FillSolidRect(int x, int y, int w, int h, COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    UINT SetTextAlign(UINT align);
    // Writes length bytes of UTF-8 text in the default font, on an opaque background of the
    // background colour, anchored at (x, y) by the text alignment. A character the font lacks
    // draws as the font's box.
    BOOL TextOut(int x, int y, const char* text, int length);

    HDC m_hDC = nullptr;
};

// Begins painting a window (a context clipped to the area that needs painting, which is then
// marked as painted) and ends it on destruction.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* wnd);
};

// The "CURSOR" resource id (a .CUR file) and the "ICON" resource id (a .ICO file); shared handles
// that live as long as the application object. Null when the resource is missing or malformed.
HCURSOR LoadCursor(UINT id);
HICON LoadIcon(UINT id);
