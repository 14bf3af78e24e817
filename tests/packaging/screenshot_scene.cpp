// What the screenshot's panel must read, and how to say what it read instead.
#include "tests/packaging/screenshot_scene.h"

namespace screenshot {

bool ShowsTheScene(const testsupport::PanelReading& reading) {
    return reading.leftScore == "Y1 Y0 Y0" && reading.rightScore == "Y5 Y0 Y1" &&
           reading.slots[1] == "c3 cx c2 c0" && reading.slots[2] == "c2 cx c2 c0";
}

std::string Describe(const testsupport::PanelReading& reading) {
    return "left [" + reading.leftScore + "] right [" + reading.rightScore + "] slot 1 [" +
           reading.slots[1] + "] slot 2 [" + reading.slots[2] + "] slot 3 [" + reading.slots[3] +
           "]";
}

}  // namespace screenshot
