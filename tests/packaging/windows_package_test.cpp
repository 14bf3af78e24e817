// The Windows packages that CPack makes in the Windows build tree (staged by the test fixture
// there): the zip's and the installer's contents as 7z lists them, the installer's own version
// information, and the executable inside them: a GUI program that imports only DLLs every Windows
// has, with its two icon groups, the version information and a manifest that declares it DPI aware
// in its own resources.
// The Windows build tree runs these tests with TOLVANE_WINDOWS_BUILD_DIR naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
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

// Each text file of the packages with a phrase it must hold.
const std::vector<std::pair<std::string, std::string>> kTextFiles = {
    {"readme.txt", "tolvane.exe"},
    {"LICENSE.txt", "MIT License"},
    {"LICENSE-DejaVu-Sans.txt", "Bitstream Vera"},
    {"LICENSE-SDL2.txt", "Sam Lantinga"}};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WindowsPackages, ZipHoldsTheProgramTheReadmeAndTheLicenceNoticesOnly) {
    std::vector<std::string> paths = ArchivePaths(zip);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"LICENSE-DejaVu-Sans.txt", "LICENSE-SDL2.txt",
                                               "LICENSE.txt", "readme.txt", "tolvane.exe"}))
        << zip << " lists:" << Joined(paths);

    const fs::path tree = Extracted(zip, "zip");
    for (const auto& [name, phrase] : kTextFiles) {
        const std::string text = ReadText(tree / name);
        EXPECT_NE(text.find(phrase), std::string::npos) << name << " lacks " << phrase << ":\n"
                                                        << text;
        const auto lines = std::count(text.begin(), text.end(), '\n');
        EXPECT_GT(lines, 0) << name;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), lines)
            << "Windows line ends in " << name;
    }
}

TEST_F(WindowsPackages, InstallerHoldsTheZipsFilesAndAnUninstaller) {
    std::vector<std::string> installed;
    for (const std::string& path : ArchivePaths(installer)) {
        if (!path.starts_with("$PLUGINSDIR"))  // the installer's own helpers
            installed.push_back(path);
    }
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, (std::vector<std::string>{"LICENSE-DejaVu-Sans.txt", "LICENSE-SDL2.txt",
                                                   "LICENSE.txt", "Uninstall.exe", "readme.txt",
                                                   "tolvane.exe"}))
        << installer << " lists:" << Joined(installed);
}

// 7z renders a version resource as text, in UTF-16.
std::string VersionText(const fs::path& file) {
    std::string text;
    for (const unsigned char c : ReadBytes(file)) {
        if (c != 0)
            text += static_cast<char>(c);
    }
    return text;
}

// Explorer's properties of the installer name the product, its version and its copyright, and the
// wizard's pictures are the project's own, not the installer tool's.
TEST_F(WindowsPackages, InstallerNamesTolvaneInItsVersionInformationAndShowsItsOwnPicture) {
    const fs::path out = scratch / "installer-pe";
    const auto extraction = RunCommand("7z x -y -tPE -o" + Quoted(out) + " " + Quoted(installer));
    ASSERT_EQ(extraction.status, 0) << extraction.output;
    const std::string version = VersionText(out / ".rsrc/version.txt");
    for (const char* value : {R"("ProductName",)", R"("Tolvane")", "\"" TOLVANE_VERSION "\"",
                              R"("LegalCopyright",)", "The Tolvane developers; MIT licence"}) {
        EXPECT_NE(version.find(value), std::string::npos) << value << " not in:\n" << version;
    }
    const fs::path wizard =
        Extracted(installer, "installer-files") / "$PLUGINSDIR/modern-wizard.bmp";
    EXPECT_EQ(ReadBytes(wizard), ReadBytes(build / "resources/installer-side.bmp"))
        << "the welcome and finish pages' picture";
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

// The images of an icon group resource in its order: 7z extracts each icon image as a one-image
// .ico file, or as the bare PNG file where the image is one.
std::vector<std::vector<unsigned char>> GroupImages(const fs::path& resources, int group) {
    const auto directory = ReadBytes(resources / "GROUP_ICON" / std::to_string(group));
    std::vector<std::vector<unsigned char>> images;
    for (unsigned i = 0; i < Le(directory, 4, 2); ++i) {
        const unsigned id = Le(directory, 6 + 14 * static_cast<std::size_t>(i) + 12, 2);
        const fs::path ico = resources / "ICON" / (std::to_string(id) + ".ico");
        if (fs::exists(ico))
            images.push_back(IconImages(ReadBytes(ico)).at(0));
        else
            images.push_back(ReadBytes(resources / "ICON" / std::to_string(id)));
    }
    return images;
}

TEST_P(WindowsProgram, CarriesBothIconGroupsVersionInformationAndADpiAwareManifest) {
    const fs::path exe = Program();
    std::vector<std::string> resources;
    for (const std::string& path : ArchivePaths(exe)) {
        if (path.starts_with(".rsrc/"))
            resources.push_back(path);
    }
    std::vector<std::string> groups;
    std::copy_if(resources.begin(), resources.end(), std::back_inserter(groups),
                 [](const std::string& path) { return path.starts_with(".rsrc/GROUP_ICON/"); });
    // Explorer shows the group of the lowest id: the true-colour one.
    EXPECT_EQ(groups, (std::vector<std::string>{".rsrc/GROUP_ICON/100", ".rsrc/GROUP_ICON/128"}))
        << "resources:" << Joined(resources);
    EXPECT_TRUE(std::find(resources.begin(), resources.end(), ".rsrc/version.txt") !=
                resources.end())
        << "resources:" << Joined(resources);
    // The manifest Windows reads at start: resource 1, one of type RT_MANIFEST.
    std::vector<std::string> manifests;
    std::copy_if(resources.begin(), resources.end(), std::back_inserter(manifests),
                 [](const std::string& path) { return path.starts_with(".rsrc/MANIFEST/"); });
    ASSERT_EQ(manifests, (std::vector<std::string>{".rsrc/MANIFEST/1"}))
        << "resources:" << Joined(resources);

    // Each group holds exactly the pictures of the icon file the generator wrote for it.
    const fs::path tree = Extracted(exe, "resources");
    for (const int group : {100, 128}) {
        SCOPED_TRACE("icon group " + std::to_string(group));
        const auto wanted =
            IconImages(ReadBytes(build / "resources" / (std::to_string(group) + ".ico")));
        ASSERT_FALSE(wanted.empty());
        EXPECT_TRUE(GroupImages(tree / ".rsrc", group) == wanted)
            << "the executable's pictures differ from " << group << ".ico";
    }

    // Aware of each monitor's DPI (Windows 10 1703 on), of the system's before; Windows 7 to 11.
    const auto manifestBytes = ReadBytes(tree / ".rsrc/MANIFEST/1");
    const std::string manifest(manifestBytes.begin(), manifestBytes.end());
    for (const char* entry :
         {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
          "PerMonitorV2</dpiAwareness>",
          "<dpiAware "
          "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
          "level=\"asInvoker\""}) {
        EXPECT_NE(manifest.find(entry), std::string::npos) << entry << " not in:\n" << manifest;
    }

    const std::string version = VersionText(tree / ".rsrc/version.txt");
    for (const char* value :
         {R"("ProductName",)", R"("Tolvane")", R"("FileVersion",)", "\"" TOLVANE_VERSION "\"",
          R"("LegalCopyright",)", "The Tolvane developers; MIT licence"}) {
        EXPECT_NE(version.find(value), std::string::npos) << value << " not in:\n" << version;
    }
}

// The time every package records, SOURCE_DATE_EPOCH from the changelog, as the Windows build
// tree's CPack configuration holds it; -1 where it holds none.
long long SourceDateEpoch(const fs::path& build) {
    const std::string config = ReadText(build / "CPackConfig.cmake");
    const std::string key = "set(CPACK_TOLVANE_SOURCE_DATE_EPOCH \"";
    const auto at = config.find(key);
    return at == std::string::npos ? -1 : std::stoll(config.substr(at + key.size()));
}

// The time in an executable's PE header (the COFF header's TimeDateStamp).
long long PeTime(const fs::path& exe) {
    const auto bytes = ReadBytes(exe);
    return Le(bytes, Le(bytes, 0x3c, 4) + 8, 4);
}

// Each member's time, as 7z lists it in UTC ("YYYY-MM-DD HH:MM:SS", empty where none is stored).
std::vector<std::pair<std::string, std::string>> MemberTimes(const fs::path& archive) {
    const auto listing = RunCommand("TZ=UTC 7z l -slt " + Quoted(archive));
    EXPECT_EQ(listing.status, 0) << listing.output;
    std::vector<std::pair<std::string, std::string>> times;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Path = ") && line.substr(7) != archive.string())
            times.emplace_back(line.substr(7), "");
        else if (line.starts_with("Modified = ") && !times.empty())
            times.back().second = line.substr(11, 19);
    }
    return times;
}

// Two builds of one commit in two folders give the same bytes: the packages and the executable
// record the changelog's time, never the build's, and no folder of the checkout.
TEST_F(WindowsPackages, RecordTheChangelogsTimeAndNoFolderOfTheBuild) {
    const long long epoch = SourceDateEpoch(build);
    ASSERT_GT(epoch, 0) << "no CPACK_TOLVANE_SOURCE_DATE_EPOCH in " << build / "CPackConfig.cmake";
    const std::time_t seconds = static_cast<std::time_t>(epoch);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &utc);

    for (const auto& [path, time] : MemberTimes(zip))
        EXPECT_EQ(time, expected) << path << " in " << zip;
    for (const auto& [path, time] : MemberTimes(installer)) {
        if (path == "tolvane.exe" || path.ends_with(".txt")) {
            EXPECT_EQ(time, expected) << path << " in " << installer;
        } else if (path.starts_with("$PLUGINSDIR")) {
            EXPECT_EQ(time, "") << path << " in " << installer;
        }
    }

    const std::string checkout = fs::canonical(build).parent_path().string();
    for (const fs::path& exe : {build / "tolvane.exe", Extracted(zip, "zip") / "tolvane.exe",
                                Extracted(installer, "installer") / "tolvane.exe"}) {
        EXPECT_EQ(PeTime(exe), epoch) << "the header time of " << exe;
        const auto bytes = ReadBytes(exe);
        EXPECT_TRUE(std::search(bytes.begin(), bytes.end(), checkout.begin(), checkout.end()) ==
                    bytes.end())
            << exe << " names the folder " << checkout;
    }
}

INSTANTIATE_TEST_SUITE_P(InEitherPackage, WindowsProgram, ::testing::Values("zip", "installer"));

}  // namespace
