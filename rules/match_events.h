// The calls out of the match rules to the board window: click sound, panel redraw, winner box,
// beep.
#pragma once

class MatchEvents {
  public:
    virtual ~MatchEvents() = default;
    virtual void PlayClick() = 0;  // the acknowledgement click, returns when heard
    virtual void RedrawPanel() = 0;
    virtual void ShowWinner(const char* text, const char* caption) = 0;  // modal MB_OK box
    virtual void MessageBeep(unsigned type) = 0;                         // always type 0 here
};
