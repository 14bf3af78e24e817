// What `cmake --install` puts under the prefix (staged with DESTDIR by the test fixture): exactly
// the program, its desktop entry, its icons, its metainfo, its manual page, its licence and its
// changes; the program loads no font engine; the entry, the metainfo and the manual page validate,
// and the entry's command line starts the scorer on a real X server, in a window of the class the
// entry names.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/packaging/command_output.h"
#include "tests/packaging/screenshot_scene.h"
#include "tests/support/env_guard.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using packaging_test::Quoted;
using packaging_test::RunCommand;

// Checks a staged install tree by listing its files, running the platform's own tools on them and
// starting the installed program. The tests share only the constant paths below, all built from
// one prefix, so the tree must be installed before they run. RunCommand hands back a tool's exit
// status and output, while ReadText and DesktopEntryKeys feed the direct checks of contents. The
// last test joins these parts: it takes the command and the window class from the desktop entry
// and compares them with what appears on an X server.
const fs::path kPrefix = fs::path(TOLVANE_INSTALL_ROOT) / "usr/local";
const std::string kAppId = TOLVANE_APP_ID;
const fs::path kDesktopEntry = kPrefix / "share/applications" / (kAppId + ".desktop");
const fs::path kMetainfo = kPrefix / "share/metainfo" / (kAppId + ".metainfo.xml");

// A file that cannot be opened gives an empty string, so the callers report it as missing keys or
// phrases.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntryKeys(const fs::path& path) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadText(path));
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        // Any other group header switches inGroup off, so the Name or Exec of a later group cannot
        // overwrite the main one. Only the first '=' splits a line: "Exec=a --b=c" gives the key
        // Exec with the value "a --b=c". Spaces around '=' are kept, and the last of two equal
        // keys wins.
        if (line.starts_with('['))
            inGroup = line == "[Desktop Entry]";
        else if (const auto equals = line.find('='); inGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST(InstallTree, HoldsExactlyTheProgramItsDesktopEntryIconsMetainfoManualAndLicence) {
    std::set<std::string> expected = {"games/tolvane",
                                      "share/applications/" + kAppId + ".desktop",
                                      "share/metainfo/" + kAppId + ".metainfo.xml",
                                      "share/man/man6/tolvane.6.gz",
                                      "share/doc/tolvane/copyright",
                                      "share/doc/tolvane/changelog.gz",
                                      "lib/systemd/system/tolvane-kiosk@.service"};
    // Adds one path per size, such as share/icons/hicolor/16x16/apps/ followed by the application
    // id and ".png".
    for (const char* size : {"16x16", "32x32", "128x128", "256x256"})
        expected.insert("share/icons/hicolor/" + std::string(size) + "/apps/" + kAppId + ".png");
    std::set<std::string> installed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kPrefix)) {
        // Directories are left out, so an empty one does not fail the test.
        if (!entry.is_directory())
            installed.insert(fs::relative(entry.path(), kPrefix).string());
    }
    // The sets are compared in both directions, path by path, so that a failure names each missing
    // or surplus file.
    for (const std::string& path : expected)
        EXPECT_TRUE(installed.contains(path)) << "missing under " << kPrefix << ": " << path;
    for (const std::string& path : installed)
        EXPECT_TRUE(expected.contains(path)) << "installed but not expected: " << path;
    // Tests the execute bit for users who are neither the owner nor in the group: mode 0755
    // passes, 0750 does not. A missing program is reported by the loop over the expected paths,
    // not here.
    const fs::perms perms = fs::status(kPrefix / "games/tolvane").permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << "games/tolvane is not executable";
}

TEST(InstallTree, TheProgramLoadsNoFontEngine) {
    // ldd also lists the libraries that other libraries need, so a font engine pulled in
    // indirectly is found too.
    const auto libraries = RunCommand("ldd " + Quoted(kPrefix / "games/tolvane"));
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    // Shows that the listing is a real one; the searches below look for absent names and would
    // pass on empty output.
    EXPECT_NE(libraries.output.find("libSDL2-2.0.so"), std::string::npos) << libraries.output;
    for (const char* engine : {"libSDL2_ttf", "libfreetype", "libharfbuzz"})
        EXPECT_EQ(libraries.output.find(engine), std::string::npos) << engine << " in\n"
                                                                    << libraries.output;
}

TEST(InstallTree, DesktopEntryValidatesAndNamesTolvaneInTheGamesMenu) {
    const auto result = RunCommand("desktop-file-validate " + Quoted(kDesktopEntry));
    EXPECT_EQ(result.status, 0) << result.output;
    // Hints leave the exit status at 0, so only the empty output rules them out.
    EXPECT_EQ(result.output, "") << "desktop-file-validate reports hints";

    // Not const, because operator[] below adds an empty value for a missing key, which then fails
    // the check like an empty one.
    std::map<std::string, std::string> keys = DesktopEntryKeys(kDesktopEntry);
    const std::map<std::string, std::string> required = {{"Type", "Application"},
                                                         {"Name", "Tolvane"},
                                                         {"Exec", "tolvane"},
                                                         {"Icon", kAppId},
                                                         {"Terminal", "false"}};
    for (const auto& [key, value] : required) {
        const auto found = keys.find(key);
        EXPECT_TRUE(found != keys.end() && found->second == value)
            << key << ": expected \"" << value << "\", found \""
            << (found == keys.end() ? "(no such key)" : found->second) << "\"";
    }
    EXPECT_FALSE(keys["Comment"].empty()) << "no Comment";
    // The added ';' lets the first category match like the others: "Game;Sports;" becomes
    // ";Game;Sports;", while "BoardGame;" holds no ";Game;".
    EXPECT_NE((";" + keys["Categories"]).find(";Game;"), std::string::npos)
        << "Categories: " << keys["Categories"];
}

TEST(InstallTree, MetainfoValidatesAndDescribesThisVersion) {
    // --no-net keeps the result independent of the network, and --strict fails on lesser findings
    // than errors.
    const auto result = RunCommand("appstreamcli validate --no-net --strict " + Quoted(kMetainfo));
    EXPECT_EQ(result.status, 0) << result.output;

    const std::string text = ReadText(kMetainfo);
    // The plain literals are wrapped in std::string because a braced list in a range-for needs
    // elements of one type. The release part stops before '>' so that further attributes may
    // follow the version.
    for (const std::string& part :
         {"<id>" + kAppId + "</id>",
          "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>",
          std::string("<binary>tolvane</binary>"),
          std::string("<project_license>MIT</project_license>"),
          std::string("<url type=\"homepage\">https://github.com/tolvane/tolvane</url>"),
          std::string("<release version=\"") + TOLVANE_VERSION + "\""}) {
        EXPECT_NE(text.find(part), std::string::npos) << "metainfo lacks " << part;
    }
}

// man reads the compressed page where the install put it; its warnings (bad macros, lines it
// cannot fill) go to standard error.
TEST(InstallTree, ManualPageRendersWithoutWarningsAndNamesTheKeysSignalsAndStatuses) {
    const fs::path page = kPrefix / "share/man/man6/tolvane.6.gz";
    // The order of the redirections matters: standard error goes to the captured output first,
    // then the page itself is dropped. The other way round, both would be lost. The fixed width
    // and locale keep line filling the same on every machine.
    const auto rendered = RunCommand("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l " +
                                     Quoted(page) + " 2>&1 >/dev/null");
    EXPECT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_EQ(rendered.output, "") << "man's warnings for " << page;
    // col -b removes the backspace overstriking used for bold and underline, which would otherwise
    // split words such as NAME.
    const auto text = RunCommand("MANWIDTH=80 LC_ALL=C.UTF-8 man -l " + Quoted(page) + " | col -b");
    ASSERT_EQ(text.status, 0) << text.output;
    for (const char* part : {"NAME", "SYNOPSIS", "COMMANDS", "SIGNALS", "EXIT STATUS", "Escape",
                             "Backspace", "Enter", "SIGTERM", "SIGINT", "SIGHUP"}) {
        EXPECT_NE(text.output.find(part), std::string::npos) << part << " not in:\n" << text.output;
    }
}

// Runs the entry's Exec line as a desktop does: split into words, the program found on PATH,
// here with the staged games folder first. Docks match the window to the entry by its class.
TEST(InstallTree, DesktopEntryCommandShowsTheBoardInAWindowOfTheEntrysClassAndQuitsOnE) {
    std::map<std::string, std::string> keys = DesktopEntryKeys(kDesktopEntry);
    ASSERT_FALSE(keys["StartupWMClass"].empty()) << "no StartupWMClass in " << kDesktopEntry;
    std::vector<std::string> command;
    // Splits at white space only, with no handling of quotes or field codes; "tolvane" gives a
    // single word.
    std::istringstream words(keys["Exec"]);
    for (std::string word; words >> word;)
        command.push_back(word);
    ASSERT_FALSE(command.empty()) << "no Exec line in " << kDesktopEntry;

    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    // Must be set before the scorer starts, so that the staged program is found ahead of any other
    // tolvane on PATH.
    const testsupport::EnvGuard pathGuard("PATH", (kPrefix / "games").string() + ":" + path);
    // Declared before the scorer and so destroyed after it: the display outlives the program that
    // uses it.
    testsupport::XvfbServer x(screenshot::kScreenWidth, screenshot::kScreenHeight);
    testsupport::ScorerProcess scorer(command, x.DisplayName());
    testsupport::ProgramPictures pictures;
    testsupport::PanelReading reading;
    const bool shown = testsupport::WaitUntil(
        [&] {
            // Stored outside the lambda so that the failure message can show the last reading.
            reading = testsupport::ReadPanel(pictures, x.Screenshot(), screenshot::kClientX,
                                             screenshot::kClientY);
            return reading.rightScore == "Y5 Y0 Y1" &&
                   (reading.leftScore == "Y5 Y0 Y1" || reading.leftScore == "R5 R0 R1");
        },
        15s);
    // Not fatal, so the window class is still checked when the board was not recognised.
    EXPECT_TRUE(shown) << "the board with both scores at 501 did not show; last reading: "
                       << screenshot::Describe(reading);

    // xwininfo shows each window's WM_CLASS as ("instance" "class"); on this private screen every
    // window is the scorer's.
    const auto tree = RunCommand("xwininfo -display " + x.DisplayName() + " -root -tree");
    ASSERT_EQ(tree.status, 0) << tree.output;
    std::set<std::string> classes;
    std::istringstream lines(tree.output);
    for (std::string line; std::getline(lines, line);) {
        // Windows without a class have no such text and are skipped.
        const auto open = line.find(": (\"");
        if (open == std::string::npos)
            continue;
        // open + 4 is the first character of the instance name. In `: ("a" "B")`, counted from the
        // colon, the instance ends at 5 and the class lies between the quotes at 7 and 9, which
        // gives B.
        const auto instanceEnd = line.find('"', open + 4);
        const auto classStart = line.find('"', instanceEnd + 1);
        const auto classEnd = line.find('"', classStart + 1);
        if (classEnd != std::string::npos)
            classes.insert(line.substr(classStart + 1, classEnd - classStart - 1));
    }
    // Several windows of one class count once in the set; a second class, or none at all, fails.
    EXPECT_EQ(classes, std::set<std::string>{keys["StartupWMClass"]})
        << "window classes on the screen:\n"
        << tree.output;
    // Comes last, since the key ends the program and its windows would be gone from the listing.
    x.PressKey("e");
    // An optional without a value is unequal to 0, so a missing exit status fails as a nonzero one
    // does.
    EXPECT_EQ(scorer.WaitForExit(10s), std::optional<int>(0)) << "exit status after E";
}

}  // namespace
