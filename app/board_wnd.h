// The board window: owns all match data (the match with its history, the blink phase, the label
// colours, the glyph set) and binds paint, pointer, click, timer and key messages to the display
// and the commands.
#pragma once

#include <cstdint>

#include "commands/board_effects.h"
#include "commands/commands.h"
#include "display/glyph_set.h"
#include "display/panel.h"
#include "platform/window.h"
#include "rules/match.h"

class CBoardWnd : public CWnd {
  public:
    CBoardWnd();
    ~CBoardWnd() override;

    // Runs once right after the window is created: glyphs, the first leg, the blink timer.
    void InitBoard();

    std::int32_t blinkPhase = 0;
    const COLORREF labelTextColor;
    const COLORREF labelBackColor;
    tolvane::GlyphSet glyphSet;
    tolvane::Match match;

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

    const tolvane::PanelView panel{*this, glyphSet, match.State(), blinkPhase};
    tolvane::BoardEffects effects{panel};
    tolvane::BoardCommands commands{match, effects};
};
