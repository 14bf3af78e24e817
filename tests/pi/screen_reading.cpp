// Reads a screendump of the emulated Pi (a binary PPM, as QEMU's monitor writes it) for the test
// that drives it (tests/pi/pi_machine_test): where the board is, at which whole scale, and what
// its panel shows. Prints "board X Y" (the screen pixel of the board picture's top-left), "scale K"
// (the largest K for which every K x K block of the board from there is one colour) and the panel
// read at that scale: "left", "right", "slot1", "leftTotal" lines; or "board none".
// Usage: tolvane_pi_screen SCREEN.ppm
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/panel_reader.h"
#include "tests/support/picture.h"

namespace {

constexpr std::uint32_t kPurple = 0x800080;  // the board picture's top-left corner
constexpr int kBoardW = 638, kBoardH = 478;  // the client area's logical size

bool ReadPpm(const std::string& path, testsupport::Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> picture.width >> picture.height >> maxValue) || magic != "P6" ||
        maxValue != 255 || picture.width <= 0 || picture.height <= 0)
        return false;
    in.get();
    std::string bytes(static_cast<std::size_t>(picture.width) * picture.height * 3, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t j) { return static_cast<std::uint8_t>(bytes[i + j]); };
        picture.pixels.push_back(std::uint32_t{byte(0)} << 16 | std::uint32_t{byte(1)} << 8 |
                                 byte(2));
    }
    return true;
}

// True when the K x K blocks of the board's area, from (left, top), are each one colour.
bool InWholeBlocks(const testsupport::Picture& screen, int k, int left, int top) {
    if (!screen.Contains(left + kBoardW * k - 1, top + kBoardH * k - 1))
        return false;
    for (int y = top; y < top + kBoardH * k; ++y) {
        for (int x = left; x < left + kBoardW * k; ++x) {
            if (screen.At(x, y) != screen.At(left + (x - left) / k * k, top + (y - top) / k * k))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::Picture screen;
    if (argc != 2 || !ReadPpm(argv[1], screen)) {
        std::cerr << "usage: tolvane_pi_screen SCREEN.ppm (a binary PPM of 8-bit colours)\n";
        return 2;
    }
    int left = -1, top = -1;
    for (int i = 0; i < screen.width * screen.height && left < 0; ++i) {
        if (screen.pixels[static_cast<std::size_t>(i)] == kPurple) {
            left = i % screen.width;
            top = i / screen.width;
        }
    }
    if (left < 0) {
        std::cout << "board none\n";
        return 0;
    }
    int scale = 0;
    for (int k = 1; k <= 8; ++k) {
        if (InWholeBlocks(screen, k, left, top))
            scale = k;
    }
    std::cout << "board " << left << " " << top << "\nscale " << scale << "\n";
    if (scale == 0)
        return 0;
    // The panel reader takes logical pixels with the client area at (1, 1), as in a window.
    testsupport::Picture logical{kBoardW + 2, kBoardH + 2, {}};
    for (int y = -1; y <= kBoardH; ++y) {
        for (int x = -1; x <= kBoardW; ++x) {
            const int sx = left + x * scale, sy = top + y * scale;
            logical.pixels.push_back(screen.Contains(sx, sy) ? screen.At(sx, sy) : 0);
        }
    }
    testsupport::ProgramPictures pictures;
    const testsupport::PanelReading r = testsupport::ReadPanel(pictures, logical, 1, 1);
    std::cout << "left " << r.leftScore << "\nright " << r.rightScore << "\nslot1 " << r.slots[1]
              << "\nleftTotal " << r.leftTotal << "\n";
    return 0;
}
