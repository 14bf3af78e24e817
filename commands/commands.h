// What a left click and each key do on the board: the New Leg, Oops and Exit commands, a clicked
// dart, typed digits and Enter; and the acknowledgement click.
#pragma once

#include "platform/types.h"
#include "rules/match.h"

class CWnd;

// A left click at a position of the board window's client area.
void HandleClick(CWnd& board, Match& match, UINT flags, CPoint position);

// A key-down message (repeats included); only the virtual-key code is examined.
void HandleKey(CWnd& board, Match& match, UINT key, UINT repeatCount, UINT flags);

// Plays the click sound (resource 136 of type "WAVE") to its end; non-zero when it was played.
BOOL PlayClick();
