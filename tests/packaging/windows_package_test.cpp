// The Windows packages that CPack makes in the Windows build tree (staged by the test fixture
// there): the zip's and the installer's contents as 7z lists them, and the executable inside them:
// a GUI program that imports only DLLs every Windows has, with the icon of resource 128 and the
// version information in its own resources and no manifest. The Windows build tree runs these
// tests with TOLVANE_WINDOWS_BUILD_DIR naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/packaging/command_output.h"

namespace {

namespace fs = std::filesystem;
using packaging_test::Quoted;
using packaging_test::RunCommand;

// DLLs that are part of every Windows since XP: importing only these, the program runs anywhere.
const std::set<std::string> kSystemDlls = {
    "advapi32.dll", "gdi32.dll",    "imm32.dll",   "kernel32.dll", "msvcrt.dll",  "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll",   "version.dll", "winmm.dll"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The "Path = " entries of `7z l -slt`, the archive's own path left out.
std::vector<std::string> ArchivePaths(const fs::path& archive) {
    const auto listing = RunCommand("7z l -slt " + Quoted(archive));
    EXPECT_EQ(listing.status, 0) << listing.output;
    std::vector<std::string> paths;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Path = ") && line.substr(7) != archive.string())
            paths.push_back(line.substr(7));
    }
    return paths;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += "\n  " + item;
    return text;
}

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned Le(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

// The image data of each picture of an .ico file, in the file's order.
std::vector<std::vector<unsigned char>> IconImages(const std::vector<unsigned char>& ico) {
    std::vector<std::vector<unsigned char>> images;
    const unsigned count = Le(ico, 4, 2);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        const unsigned size = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
        images.emplace_back(ico.begin() + offset, ico.begin() + offset + size);
    }
    return images;
}

class WindowsPackages : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("TOLVANE_WINDOWS_BUILD_DIR");
        ASSERT_NE(dir, nullptr) << "TOLVANE_WINDOWS_BUILD_DIR names no Windows build tree";
        build = dir;
        for (const fs::directory_entry& entry : fs::directory_iterator(build / "package")) {
            if (entry.path().extension() == ".zip")
                zip = entry.path();
            if (entry.path().extension() == ".exe")
                installer = entry.path();
        }
        ASSERT_FALSE(zip.empty()) << "no zip in " << build / "package";
        ASSERT_FALSE(installer.empty()) << "no installer in " << build / "package";
        scratch = build / "package" / ("inspected-" + std::to_string(getpid()));
        fs::remove_all(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Extracts the archive into a folder of the scratch folder and returns that folder.
    fs::path Extracted(const fs::path& archive, const std::string& name) {
        const fs::path out = scratch / name;
        const auto extraction = RunCommand("7z x -y -o" + Quoted(out) + " " + Quoted(archive));
        EXPECT_EQ(extraction.status, 0) << extraction.output;
        return out;
    }

    fs::path build, zip, installer, scratch;
};

TEST_F(WindowsPackages, ZipHoldsTheProgramAndTheReadmeOnly) {
    std::vector<std::string> paths = ArchivePaths(zip);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"readme.txt", "tolvane.exe"}))
        << zip << " lists:" << Joined(paths);

    const fs::path tree = Extracted(zip, "zip");
    std::ifstream readme(tree / "readme.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(readme),
                           std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("tolvane.exe"), std::string::npos) << "the readme says how to start:\n"
                                                           << text;
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_GT(lines, 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), lines)
        << "Windows line ends in the readme";
}

TEST_F(WindowsPackages, InstallerHoldsTheProgramReadmeAndUninstallerAndMakesAStartMenuEntry) {
    std::vector<std::string> installed;
    for (const std::string& path : ArchivePaths(installer)) {
        if (!path.starts_with("$PLUGINSDIR"))  // the installer's own helpers
            installed.push_back(path);
    }
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, (std::vector<std::string>{"Uninstall.exe", "readme.txt", "tolvane.exe"}))
        << installer << " lists:" << Joined(installed);

    // The script CPack compiled the installer from: the Start-menu entry opens the program.
    std::ifstream script(build / "package/_CPack_Packages/win64/NSIS/project.nsi");
    const std::string nsi{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
    EXPECT_NE(
        nsi.find(
            R"(CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Tolvane.lnk" "$INSTDIR\tolvane.exe")"),
        std::string::npos)
        << "no Start-menu entry for tolvane.exe in the installer's script";
}

// The same checks for the program in either package: both must carry what Explorer shows.
class WindowsProgram : public WindowsPackages, public ::testing::WithParamInterface<const char*> {
  protected:
    fs::path Program() {
        const std::string which = GetParam();
        return Extracted(which == std::string("zip") ? zip : installer, which) / "tolvane.exe";
    }
};

TEST_P(WindowsProgram, IsAGuiProgramImportingOnlySystemDlls) {
    const fs::path exe = Program();
    const auto headers = RunCommand("x86_64-w64-mingw32-objdump -p " + Quoted(exe));
    ASSERT_EQ(headers.status, 0) << headers.output;
    EXPECT_NE(headers.output.find("(Windows GUI)"), std::string::npos)
        << "subsystem of " << exe << " is not GUI";
    std::vector<std::string> imports;
    std::istringstream lines(headers.output);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("DLL Name: ");
        if (at != std::string::npos)
            imports.push_back(Lower(line.substr(at + 10)));
    }
    EXPECT_FALSE(imports.empty()) << headers.output;
    for (const std::string& dll : imports)
        EXPECT_TRUE(kSystemDlls.contains(dll)) << exe << " imports " << dll << ", not a system DLL";
}

TEST_P(WindowsProgram, CarriesIcon128VersionInformationAndNoManifest) {
    const fs::path exe = Program();
    std::vector<std::string> resources;
    for (const std::string& path : ArchivePaths(exe)) {
        if (path.starts_with(".rsrc/"))
            resources.push_back(path);
    }
    const auto has = [&](const std::string& path) {
        return std::find(resources.begin(), resources.end(), path) != resources.end();
    };
    EXPECT_TRUE(has(".rsrc/GROUP_ICON/128")) << "resources:" << Joined(resources);
    EXPECT_TRUE(has(".rsrc/version.txt")) << "resources:" << Joined(resources);
    for (const std::string& path : resources)
        EXPECT_FALSE(path.starts_with(".rsrc/MANIFEST"))
            << "a manifest would declare DPI awareness";

    // Each picture of the program's icon resource 128 stands in the executable's icon.
    const fs::path tree = Extracted(exe, "resources");
    const auto wanted = IconImages(ReadBytes(build / "resources/128.ico"));
    ASSERT_FALSE(wanted.empty());
    std::vector<std::vector<unsigned char>> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(tree / ".rsrc/ICON")) {
        const auto images = IconImages(ReadBytes(entry.path()));
        found.insert(found.end(), images.begin(), images.end());
    }
    EXPECT_EQ(found.size(), wanted.size()) << "pictures in the executable's icon";
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_TRUE(std::find(found.begin(), found.end(), wanted[i]) != found.end())
            << "picture " << i << " of 128.ico is not in the executable's icon";
    }

    // version.txt is 7z's rendering of the version resource, in UTF-16.
    const auto raw = ReadBytes(tree / ".rsrc/version.txt");
    std::string version;
    for (const unsigned char c : raw) {
        if (c != 0)
            version += static_cast<char>(c);
    }
    for (const char* value :
         {R"("ProductName",)", R"("Tolvane")", R"("FileVersion",)", "\"" TOLVANE_VERSION "\""}) {
        EXPECT_NE(version.find(value), std::string::npos) << value << " not in:\n" << version;
    }
}

INSTANTIATE_TEST_SUITE_P(InEitherPackage, WindowsProgram, ::testing::Values("zip", "installer"));

}  // namespace
