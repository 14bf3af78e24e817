// Takes the README's screenshot: starts the scorer on a private Xvfb screen, types the scene's
// turns, and writes the screen as a PNG at a moment when the panel shows the scene (the advice
// blinks, so it waits for the phase in which it shows). scripts/screenshot runs it.
//
// Usage: tolvane_screenshot SCORER_EXECUTABLE OUTPUT.png
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "png_file.h"
#include "tests/packaging/screenshot_scene.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

RgbaImage ToRgba(const testsupport::Picture& screen) {
    RgbaImage image{screen.width, screen.height, {}};
    image.samples.reserve(screen.pixels.size() * 4);
    for (const std::uint32_t rgb : screen.pixels) {
        image.samples.insert(image.samples.end(), {static_cast<std::uint8_t>(rgb >> 16),
                                                   static_cast<std::uint8_t>(rgb >> 8),
                                                   static_cast<std::uint8_t>(rgb), 255});
    }
    return image;
}

// Screenshots until the panel satisfies the condition; throws with the last reading otherwise.
testsupport::Picture WaitForPanel(testsupport::XvfbServer& x,
                                  testsupport::ProgramPictures& pictures,
                                  bool (*condition)(const testsupport::PanelReading&),
                                  const std::string& what) {
    testsupport::Picture screen;
    testsupport::PanelReading reading;
    const bool shown = testsupport::WaitUntil(
        [&] {
            screen = x.Screenshot();
            reading = testsupport::ReadPanel(pictures, screen, screenshot::kClientX,
                                             screenshot::kClientY);
            return condition(reading);
        },
        15s);
    if (!shown)
        throw std::runtime_error("the screen never showed " + what +
                                 "; last reading: " + screenshot::Describe(reading));
    return screen;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tolvane_screenshot SCORER_EXECUTABLE OUTPUT.png\n";
        return 2;
    }
    try {
        testsupport::XvfbServer x(screenshot::kScreenWidth, screenshot::kScreenHeight);
        testsupport::ScorerProcess scorer({argv[1]}, x.DisplayName());
        testsupport::ProgramPictures pictures;
        WaitForPanel(
            x, pictures,
            [](const testsupport::PanelReading& r) { return r.rightScore == "Y5 Y0 Y1"; },
            "the board at the start of a leg");
        // Off the board, so the label strip stays empty.
        x.MoveTo(0, 0);
        for (const char* total : screenshot::kTypedTotals) {
            for (const char* digit = total; *digit != '\0'; ++digit)
                x.PressKey(std::string(1, *digit).c_str());
            x.PressKey("Return");
        }
        const testsupport::Picture screen =
            WaitForPanel(x, pictures, screenshot::ShowsTheScene, "the checkout advice");
        WriteFile(argv[2], EncodePng(ToRgba(screen)));
    } catch (const std::exception& error) {
        std::cerr << "tolvane_screenshot: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
