// Paints the board picture under the panel and writes the pointer label with the default font.
#include "display/board_paint.h"

#include "display/board_placement.h"
#include "geometry/board_segments.h"
#include "geometry/command_areas.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "resources/ids.h"

namespace tolvane {

namespace {

// The label strip: x 220 to 419, y 0 to 29; the text is centred on x 320 with its top on y 0.
constexpr int kStripLeft = 220, kStripTop = 0, kStripWidth = 200, kStripHeight = 30;
constexpr int kLabelX = 320, kLabelY = 0;

}  // namespace

// The picture goes through the paint context, while the glyphs follow through window contexts that
// DrawGlyph obtains itself. The order matters: the picture covers the whole 640 × 480 board and
// would wipe out any glyph drawn before it.
void PaintBoard(const PanelView& view) {
    CPaintDC paint(&view.board);
    CBitmap picture;
    picture.LoadBitmap(kBoardPictureId);
    {
        // The inner block ends the memory context before the picture is deleted below.
        CDC memory;
        memory.CreateCompatibleDC(&paint);
        CGdiObject* previous = memory.SelectObject(&picture);
        paint.BitBlt(0, 0, kBoardWidth, kBoardHeight, &memory, 0, 0, SRCCOPY);
        // Puts the context's first bitmap back, because a bitmap still selected into a context
        // cannot be deleted.
        memory.SelectGdiObject(previous);
        DrawScores(view);
        DrawDartSlots(view);
    }
    picture.DeleteObject();
}

// Builds the label in two passes, first the segment from HitTest, then the command area, which
// replaces it. The number is used only for singles, doubles and triples; for the bulls and off the
// board it is ignored.
std::string PointerLabelText(std::int32_t x, std::int32_t y) {
    const HitResult hit = HitTest(x, y);
    const std::string number = std::to_string(hit.number);
    std::string text;
    switch (hit.ringKind) {
        case RingKind::OffBoard:
            text = "Off the board";
            break;
        case RingKind::DoubleRing:
            text = "double " + number;
            break;
        case RingKind::OuterSingle:
        case RingKind::InnerSingle:
            text = "single " + number;
            break;
        case RingKind::TripleRing:
            text = "triple " + number;
            break;
        case RingKind::SingleBull:
            text = "single bull";
            break;
        case RingKind::DoubleBull:
            text = "double bull";
            break;
    }
    // Runs last so that a command's name wins over the segment text, matching HandleClick, which
    // also tests the command areas before it registers a dart. With NoArea the segment text
    // stands.
    switch (FindCommandArea(x, y)) {
        case CommandArea::NewLegArea:
            text = "New Leg";
            break;
        case CommandArea::OopsArea:
            text = "Oops";
            break;
        case CommandArea::ExitArea:
            text = "Exit";
            break;
        case CommandArea::NoArea:
            break;
    }
    return text;
}

void ShowPointerLabel(CWnd& board, CPoint position, COLORREF textColor, COLORREF backColor) {
    const std::string text = PointerLabelText(position.x, position.y);
    CDC* dc = board.GetDC();
    dc->SetTextColor(textColor);
    dc->SetBkColor(backColor);
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    // Wipes the whole strip before writing, since the text covers only its own width: "Exit"
    // written over "Off the board" would leave the ends of the longer label visible.
    dc->FillSolidRect(kStripLeft, kStripTop, kStripWidth, kStripHeight, backColor);
    dc->TextOut(kLabelX, kLabelY, text.c_str(), static_cast<int>(text.size()));
    // Pairs with GetDC above; each call has to give its context back.
    board.ReleaseDC(dc);
}

}  // namespace tolvane
