// The board window: owns all match data (the match with its history, the blink phase, the label
// colours, the glyph set) and binds paint, pointer, click, timer and key messages to their handlers.
#pragma once

#include <cstdint>

#include "display/glyph_set.h"
#include "display/panel.h"
#include "platform/window.h"
#include "rules/match.h"
#include "rules/match_events.h"

class CBoardWnd : public CWnd, private MatchEvents {
public:
    CBoardWnd();
    ~CBoardWnd() override;

    // Runs once right after the window is created: glyphs, the first leg, the blink timer.
    void InitBoard();

    std::int32_t blinkPhase = 0;
    const COLORREF labelTextColor;
    const COLORREF labelBackColor;
    GlyphSet glyphSet;
    Match match;

protected:
    MessageTable GetMessageMap() const override;
    void PostNcDestroy() override;

private:
    static const MessageEntry messageTable[];

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);

    PanelView View();

    void PlayClick() override;
    void RedrawPanel() override;
    void ShowWinner(const char* text, const char* caption) override;
    void MessageBeep(unsigned type) override;
};
