// The Debian package that `cpack -G DEB` makes (built by the test fixture): its files as
// `dpkg-deb -c` lists them, its control fields as `dpkg-deb -I` shows them, its desktop entry,
// icons and metainfo validating together where the package puts them, its changelog naming its
// version, and lintian finding nothing wrong with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/packaging/command_output.h"
#include "tests/packaging/lintian_report.h"

namespace {

namespace fs = std::filesystem;
using packaging_test::Quoted;
using packaging_test::RunCommand;

const std::string kAppId = TOLVANE_APP_ID;

class DebPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<fs::path> packages;
        for (const fs::directory_entry& entry : fs::directory_iterator(TOLVANE_DEB_DIR)) {
            if (entry.path().extension() == ".deb")
                packages.push_back(entry.path());
        }
        ASSERT_EQ(packages.size(), 1u) << "packages in " << TOLVANE_DEB_DIR;
        package = packages.front();
    }

    // "Key: value" lines of `dpkg-deb -I`, the control file's fields.
    std::map<std::string, std::string> ControlFields() const {
        const auto info = RunCommand("dpkg-deb -I " + Quoted(package));
        EXPECT_EQ(info.status, 0) << info.output;
        std::map<std::string, std::string> fields;
        std::istringstream lines(info.output);
        for (std::string line; std::getline(lines, line);) {
            const auto colon = line.find(": ");
            if (line.starts_with(" ") && !line.starts_with("  ") && colon != std::string::npos)
                fields[line.substr(1, colon - 1)] = line.substr(colon + 2);
        }
        return fields;
    }

    fs::path package;
};

TEST_F(DebPackage, ListsTheProgramDesktopEntryIconsMetainfoManualAndLicenceUnderUsr) {
    const auto contents = RunCommand("dpkg-deb -c " + Quoted(package));
    ASSERT_EQ(contents.status, 0) << contents.output;
    std::map<std::string, std::string> modes;  // path -> "-rwxr-xr-x"
    std::istringstream lines(contents.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, day, time, path;
        if (words >> mode >> owner >> size >> day >> time >> path)
            modes[path] = mode;
    }
    std::vector<std::pair<std::string, std::string>> expected = {
        {"./usr/games/tolvane", "-rwxr-xr-x"},
        {"./usr/share/applications/" + kAppId + ".desktop", "-rw-r--r--"},
        {"./usr/share/metainfo/" + kAppId + ".metainfo.xml", "-rw-r--r--"},
        {"./usr/share/man/man6/tolvane.6.gz", "-rw-r--r--"},
        {"./usr/share/doc/tolvane/copyright", "-rw-r--r--"},
        {"./usr/share/doc/tolvane/changelog.gz", "-rw-r--r--"},
        {"./usr/lib/systemd/system/tolvane-kiosk@.service", "-rw-r--r--"}};
    for (const char* size : {"16x16", "32x32", "128x128", "256x256"}) {
        expected.emplace_back(
            "./usr/share/icons/hicolor/" + std::string(size) + "/apps/" + kAppId + ".png",
            "-rw-r--r--");
    }
    for (const auto& [path, mode] : expected) {
        EXPECT_EQ(modes.contains(path) ? modes[path] : "(not in the package)", mode)
            << path << " in:\n"
            << contents.output;
    }
    for (const auto& [path, mode] : modes) {
        if (!mode.starts_with('d')) {
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                    [&](const auto& e) { return e.first == path; }))
                << "unexpected file in the package: " << path;
        }
    }
}

TEST_F(DebPackage, ControlNamesThePackageItsHomeAndItsSdlRuntimeLibraries) {
    std::map<std::string, std::string> fields = ControlFields();
    const auto architecture = RunCommand("dpkg --print-architecture");
    const std::map<std::string, std::string> expected = {
        {"Package", "tolvane"},
        {"Version", TOLVANE_VERSION},
        {"Section", "games"},
        {"Architecture", architecture.output.substr(0, architecture.output.find('\n'))},
        {"Maintainer", "The Tolvane developers <tolvane@users.noreply.github.com>"},
        {"Homepage", "https://github.com/tolvane/tolvane"},
        {"Recommends", "libegl1, libegl-mesa0, libgles2, libgl1-mesa-dri"}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(fields[field], value) << field;
    EXPECT_FALSE(fields["Description"].empty()) << "no Description";
    const std::string depends = ", " + fields["Depends"] + ",";
    const auto names = [&depends](const std::string& library) {
        return depends.find(", " + library + " ") != std::string::npos ||
               depends.find(", " + library + ",") != std::string::npos;
    };
    for (const char* library : {"libc6", "libsdl2-2.0-0", "libstdc++6"})
        EXPECT_TRUE(names(library)) << "Depends lacks " << library << ": " << fields["Depends"];
    // The text is drawn from a raster font made at build time: no font engine at run time.
    for (const char* library : {"libsdl2-ttf-2.0-0", "libfreetype6", "libharfbuzz0b"})
        EXPECT_FALSE(names(library)) << "Depends names " << library << ": " << fields["Depends"];
}

TEST_F(DebPackage, DesktopEntryIconsAndMetainfoValidateWhereThePackagePutsThem) {
    const fs::path tree = fs::path(TOLVANE_DEB_DIR) / ("unpacked-" + std::to_string(getpid()));
    fs::remove_all(tree);
    const auto unpack = RunCommand("dpkg-deb -x " + Quoted(package) + " " + Quoted(tree));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const auto validation =
        RunCommand("appstreamcli validate-tree --no-net --strict " + Quoted(tree));
    EXPECT_EQ(validation.status, 0) << validation.output;
    const auto desktop = RunCommand(
        "desktop-file-validate " + Quoted(tree / "usr/share/applications" / (kAppId + ".desktop")));
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    fs::remove_all(tree);
}

// The kiosk unit starts the program the package ships; and installing the package enables
// nothing, as the package has no maintainer script that could (a desktop gets no kiosk).
TEST_F(DebPackage, KioskUnitStartsThePackagedProgramAndNothingEnablesIt) {
    const fs::path tree = fs::path(TOLVANE_DEB_DIR) / ("kiosk-" + std::to_string(getpid()));
    fs::remove_all(tree);
    const auto unpack = RunCommand("dpkg-deb -x " + Quoted(package) + " " + Quoted(tree));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const auto exec = RunCommand("sed -n 's/^ExecStart=//p' " +
                                 Quoted(tree / "usr/lib/systemd/system/tolvane-kiosk@.service"));
    ASSERT_EQ(exec.status, 0) << exec.output;
    EXPECT_EQ(exec.output, "/usr/games/tolvane\n");
    EXPECT_TRUE(fs::is_regular_file(tree / "usr/games/tolvane"));
    fs::remove_all(tree);
    const auto control = RunCommand("dpkg-deb --ctrl-tarfile " + Quoted(package) + " | tar -t");
    ASSERT_EQ(control.status, 0) << control.output;
    for (const char* script : {"preinst", "postinst", "prerm", "postrm"})
        EXPECT_EQ(control.output.find(script), std::string::npos) << control.output;
}

// A native package's changelog.gz is its Debian changelog: the newest entry is this version.
TEST_F(DebPackage, ChangelogsNewestEntryIsThisVersion) {
    const fs::path tree = fs::path(TOLVANE_DEB_DIR) / ("changelog-" + std::to_string(getpid()));
    fs::remove_all(tree);
    const auto unpack = RunCommand("dpkg-deb -x " + Quoted(package) + " " + Quoted(tree));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const fs::path changelog = tree / "usr/share/doc/tolvane/changelog";
    const auto gunzip =
        RunCommand("gzip -dc " + Quoted(tree / "usr/share/doc/tolvane/changelog.gz") + " > " +
                   Quoted(changelog));
    ASSERT_EQ(gunzip.status, 0) << gunzip.output;
    const auto version = RunCommand("dpkg-parsechangelog -l " + Quoted(changelog) + " -S Version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, std::string(TOLVANE_VERSION) + "\n");
    fs::remove_all(tree);
}

// lintian at its most thorough: no error or warning; and, from a build with Debian's flags, none of
// the informational tags of missing hardening or stripping (`-EI --pedantic` shows every tag).
TEST_F(DebPackage, LintianFindsNoErrorWarningOrMissingHardening) {
    for (const std::string& line : packaging_test::LintianProblems(package, TOLVANE_DEBIAN_FLAGS))
        ADD_FAILURE() << line;
}

}  // namespace
