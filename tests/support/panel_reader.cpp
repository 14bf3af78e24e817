// Names every panel cell of a screenshot by the glyph that fills it.
#include "tests/support/panel_reader.h"

#include <vector>

namespace testsupport {
namespace {

// Reads fixed cells of a screenshot by comparing them pixel by pixel with the program's own
// pictures. A candidate ties a picture id to the token it reads as; one list serves the big cells,
// another the small ones. ReadPanel places each row relative to the window's origin, and ReadCells
// walks the row and joins one token per cell.
struct Candidate {
    int id;
    std::string token;
};

std::vector<Candidate> BigCandidates() {
    std::vector<Candidate> list{{174, "_"}};
    for (int d = 0; d < 10; ++d) {
        // The ids run on with the digit: d = 4 gives 158 for "Y4" and 168 for "R4".
        list.push_back({154 + d, "Y" + std::to_string(d)});
        list.push_back({164 + d, "R" + std::to_string(d)});
    }
    return list;
}

std::vector<Candidate> SmallCandidates() {
    std::vector<Candidate> list{{175, "_"}, {142, "yx"}, {153, "cx"}};
    for (int d = 0; d < 10; ++d) {
        list.push_back({132 + d, "y" + std::to_string(d)});
        list.push_back({143 + d, "c" + std::to_string(d)});
    }
    return list;
}

std::string ReadCells(ProgramPictures& pictures, const Picture& screen, int x, int y, int count,
                      int step, int w, int h, const std::vector<Candidate>& candidates) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Stays "?" unless a candidate matches, so the text keeps one token per cell.
        std::string token = "?";
        for (const Candidate& c : candidates) {
            if (CellShows(screen, x + i * step, y, pictures.Get(c.id), w, h)) {
                token = c.token;
                break;
            }
        }
        text += (i ? " " : "") + token;
    }
    return text;
}

}  // namespace

PanelReading ReadPanel(ProgramPictures& pictures, const Picture& screen, int originX, int originY) {
    const auto big = BigCandidates();
    const auto small = SmallCandidates();
    PanelReading r;
    r.leftScore = ReadCells(pictures, screen, originX + 5, originY + 5, 3, 45, 40, 60, big);
    r.rightScore = ReadCells(pictures, screen, originX + 505, originY + 5, 3, 45, 40, 60, big);
    for (int slot = 1; slot <= 6; ++slot) {
        const int x = slot <= 3 ? 10 : 550;
        // Slots 1 to 3 go down the left side and 4 to 6 down the right: slot 5 is at x 550, y 180
        // + 30 * 1 = 210.
        const int y = 180 + 30 * ((slot - 1) % 3);
        r.slots[slot] = ReadCells(pictures, screen, originX + x, originY + y, 4, 20, 20, 30, small);
    }
    r.leftTotal = ReadCells(pictures, screen, originX + 30, originY + 300, 3, 20, 20, 30, small);
    r.rightTotal = ReadCells(pictures, screen, originX + 570, originY + 300, 3, 20, 20, 30, small);
    return r;
}

}  // namespace testsupport
