// An ARM Linux cross build, checked on the build machine. Its Debian package: the control fields
// for the target architecture, Depends naming the target's SDL2 and runtimes as the native
// package's do, and the program it carries built for the target's processor. Its program: the
// README's screenshot taken of it (under qemu) is the native program's, pixel for pixel. Run by the
// cross build tree (tests/linux_cross), which names its package folder, architecture, program and
// the screenshot tool in TOLVANE_ARM_PACKAGE_DIR, TOLVANE_ARM_ARCHITECTURE, TOLVANE_ARM_PROGRAM
// and TOLVANE_SCREENSHOT_TOOL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/packaging/command_output.h"
#include "tests/packaging/lintian_report.h"
#include "tests/packaging/png_reading.h"
#include "tests/support/exec_check.h"

namespace {

namespace fs = std::filesystem;
using packaging_test::Quoted;
using packaging_test::RunCommand;

struct ArmTarget {
    const char* architecture;
    const char* elfHeader;  // od's hex of the ELF class byte, and of e_machine
    const char* elfMachine;
};

// ELF class 2 (64-bit) with machine 0xb7 (AArch64); class 1 (32-bit) with machine 0x28 (ARM).
const ArmTarget kTargets[] = {{"arm64", "02", "b7 00"}, {"armhf", "01", "28 00"}};

class ArmPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("TOLVANE_ARM_PACKAGE_DIR");
        const char* arch = std::getenv("TOLVANE_ARM_ARCHITECTURE");
        ASSERT_TRUE(dir && arch) << "TOLVANE_ARM_PACKAGE_DIR and TOLVANE_ARM_ARCHITECTURE unset";
        for (const ArmTarget& t : kTargets) {
            if (std::string(arch) == t.architecture)
                target = &t;
        }
        ASSERT_NE(target, nullptr) << "no such ARM architecture: " << arch;
        package = fs::path(dir) / ("tolvane_" TOLVANE_VERSION "_" + std::string(arch) + ".deb");
        ASSERT_TRUE(fs::exists(package)) << package;
    }

    // The control fields as `dpkg-deb --field` prints them.
    std::map<std::string, std::string> ControlFields() const {
        const auto info = RunCommand("dpkg-deb --field " + Quoted(package));
        EXPECT_EQ(info.status, 0) << info.output;
        std::map<std::string, std::string> fields;
        std::istringstream lines(info.output);
        for (std::string line; std::getline(lines, line);) {
            const auto colon = line.find(": ");
            if (colon != std::string::npos && !line.starts_with(" "))
                fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return fields;
    }

    const ArmTarget* target = nullptr;
    fs::path package;
};

TEST_F(ArmPackage, ControlFieldsNameTheTargetArchitectureAndItsRuntimeLibraries) {
    std::map<std::string, std::string> fields = ControlFields();
    EXPECT_EQ(fields["Package"], "tolvane");
    EXPECT_EQ(fields["Version"], TOLVANE_VERSION);
    EXPECT_EQ(fields["Architecture"], target->architecture);
    const std::string depends = ", " + fields["Depends"] + ",";
    const auto names = [&depends](const std::string& library) {
        return depends.find(", " + library + " ") != std::string::npos ||
               depends.find(", " + library + ",") != std::string::npos;
    };
    for (const char* library : {"libc6", "libsdl2-2.0-0", "libstdc++6", "libx11-6"})
        EXPECT_TRUE(names(library)) << "Depends lacks " << library << ": " << fields["Depends"];
    for (const char* library : {"libsdl2-ttf-2.0-0", "libfreetype6", "libharfbuzz0b"})
        EXPECT_FALSE(names(library)) << "Depends names " << library << ": " << fields["Depends"];
}

// The same lintian check as the native package's; the cross build says whether it used Debian's
// flags (scripts/build-linux-cross does).
TEST_F(ArmPackage, LintianFindsNoErrorWarningOrMissingHardening) {
    const char* hardened = std::getenv("TOLVANE_ARM_DEBIAN_FLAGS");
    ASSERT_NE(hardened, nullptr) << "TOLVANE_ARM_DEBIAN_FLAGS is not set";
    for (const std::string& line :
         packaging_test::LintianProblems(package, std::string(hardened) == "1"))
        ADD_FAILURE() << line;
}

TEST_F(ArmPackage, CarriesTheProgramForTheTargetProcessorWithItsDesktopFiles) {
    const auto contents = RunCommand("dpkg-deb -c " + Quoted(package));
    ASSERT_EQ(contents.status, 0) << contents.output;
    const std::string appId = TOLVANE_APP_ID;
    std::vector<std::string> expected = {"./usr/games/tolvane",
                                         "./usr/share/applications/" + appId + ".desktop",
                                         "./usr/share/metainfo/" + appId + ".metainfo.xml",
                                         "./usr/share/man/man6/tolvane.6.gz",
                                         "./usr/share/doc/tolvane/copyright",
                                         "./usr/share/doc/tolvane/changelog.gz",
                                         "./usr/lib/systemd/system/tolvane-kiosk@.service"};
    for (const char* size : {"16x16", "32x32", "128x128", "256x256"})
        expected.push_back("./usr/share/icons/hicolor/" + std::string(size) + "/apps/" + appId +
                           ".png");
    for (const std::string& path : expected)
        EXPECT_NE(contents.output.find(" " + path + "\n"), std::string::npos)
            << path << " is not in:\n"
            << contents.output;

    // The ELF header of the packaged program: its class (byte 4) and machine (bytes 18 and 19).
    const std::string program = "dpkg-deb --fsys-tarfile " + Quoted(package) +
                                " | tar -xO ./usr/games/tolvane | od -An -tx1 -N20 -v";
    const auto header = RunCommand(program);
    ASSERT_EQ(header.status, 0) << header.output;
    std::istringstream bytes(header.output);
    std::vector<std::string> hex;
    for (std::string byte; bytes >> byte;)
        hex.push_back(byte);
    ASSERT_EQ(hex.size(), 20u) << header.output;
    EXPECT_EQ(hex[0] + hex[1] + hex[2] + hex[3], "7f454c46") << "not an ELF file";
    EXPECT_EQ(hex[4], target->elfHeader) << "ELF class";
    EXPECT_EQ(hex[18] + " " + hex[19], target->elfMachine) << "ELF machine";
}

// The tool starts the program itself, so the kernel must hand it to qemu (binfmt_misc), which
// finds the target's libraries through QEMU_LD_PREFIX. docs/screenshot.png is the native
// program's screenshot (the native packaging tests keep it so).
TEST(ArmProgram, TakesTheSameScreenshotAsTheNativeProgram) {
    const char* program = std::getenv("TOLVANE_ARM_PROGRAM");
    const char* tool = std::getenv("TOLVANE_SCREENSHOT_TOOL");
    const char* arch = std::getenv("TOLVANE_ARM_ARCHITECTURE");
    ASSERT_TRUE(program && tool && arch)
        << "TOLVANE_ARM_PROGRAM, TOLVANE_SCREENSHOT_TOOL and TOLVANE_ARM_ARCHITECTURE unset";
    if (const auto why = testsupport::WhyTheKernelCannotStart(program))
        GTEST_SKIP() << *why;
    const fs::path taken =
        fs::temp_directory_path() / ("tolvane-arm-screenshot-" + std::to_string(getpid()) + ".png");
    const auto run = RunCommand(Quoted(tool) + " " + Quoted(program) + " " + Quoted(taken));
    ASSERT_EQ(run.status, 0) << run.output;
    const testsupport::Picture arm = packaging_test::ToPicture(packaging_test::ReadPng(taken));
    fs::remove(taken);
    const testsupport::Picture native = packaging_test::ToPicture(
        packaging_test::ReadPng(fs::path(TOLVANE_SOURCE_DIR) / "docs/screenshot.png"));
    ASSERT_EQ(arm.width, native.width);
    ASSERT_EQ(arm.height, native.height);
    const auto [armPixel, nativePixel] =
        std::mismatch(arm.pixels.begin(), arm.pixels.end(), native.pixels.begin());
    if (armPixel != arm.pixels.end()) {
        const auto index = armPixel - arm.pixels.begin();
        ADD_FAILURE() << "the screenshots differ first at (" << index % arm.width << ", "
                      << index / arm.width << "): " << std::hex << *armPixel << " on " << arch
                      << ", " << *nativePixel << " natively";
    }
}

}  // namespace
