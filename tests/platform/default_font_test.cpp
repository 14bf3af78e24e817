// The default font against SDL2_ttf's shaded rendering, which the resource generator recorded at
// build time: every text the program draws, drawn through a window's drawing context, shows
// exactly as its reference, pixel for pixel, and nothing around it; a character outside the font
// draws as the font's box; the message box shows its caption, text and button as their references.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/dc.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/font_samples.h"

namespace platform_test {
namespace {

using testsupport::FontSample;
using testsupport::Picture;

// Below the child window, on the main window; wide enough for a line of every printable character.
constexpr int kTextLeft = 8, kTextTop = 300;
constexpr COLORREF kUntouched = RGB(0, 128, 0);  // a colour no sample has

COLORREF FromRgb(std::uint32_t rgb) {
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string Name(COLORREF colour) {
    return "RGB(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) +
           ", " + std::to_string(GetBValue(colour)) + ")";
}

class DefaultFontTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        samples = testsupport::DefaultFontSamples();
        dc = mainWnd->GetDC();
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        AfxSetMessageBoxObserver({});
        if (dc) {
            EXPECT_EQ(mainWnd->ReleaseDC(dc), 1);
        }
        PlatformTest::TearDown();
    }

    const FontSample& Sample(const std::string& text) const {
        const FontSample* sample = testsupport::FindSample(samples, text);
        if (!sample)
            throw std::runtime_error("no reference for \"" + text + "\"");
        return *sample;
    }

    // Draws text at (kTextLeft, kTextTop), left and top aligned, in the sample's colours, over
    // an area filled with kUntouched.
    void Draw(const std::string& text, const FontSample& colours) {
        dc->FillSolidRect(0, kTextTop - 20, screen.Width(), 60, kUntouched);
        dc->SetTextColor(FromRgb(colours.foreground));
        dc->SetBkColor(FromRgb(colours.background));
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        EXPECT_TRUE(dc->TextOut(kTextLeft, kTextTop, text.c_str(), static_cast<int>(text.size())))
            << text;
    }

    // Every difference between the screen at (left, top) and the reference, and every pixel of
    // the one-pixel ring around it that is not untouched; the first few described.
    std::string Differences(int left, int top, const Picture& expected) const {
        std::ostringstream out;
        int count = 0;
        const auto check = [&](int x, int y, COLORREF wanted, const char* where) {
            const COLORREF actual = Pixel(left + x, top + y);
            if (actual != wanted && ++count <= 4) {
                out << " " << where << " (" << x << ", " << y << "): expected " << Name(wanted)
                    << ", screen " << Name(actual) << ";";
            }
        };
        for (int y = -1; y <= expected.height; ++y) {
            for (int x = -1; x <= expected.width; ++x) {
                if (expected.Contains(x, y))
                    check(x, y, FromRgb(expected.At(x, y)), "pixel");
                else
                    check(x, y, kUntouched, "around the text at");
            }
        }
        if (count == 0)
            return {};
        return std::to_string(count) + " pixels differ:" + out.str();
    }

    std::vector<FontSample> samples;
    CDC* dc = nullptr;
};

TEST_F(DefaultFontTest, EveryTextLooksAsSdlTtfRenderedIt) {
    ASSERT_GT(samples.size(), 60u) << "the label's segment texts alone are 66";
    for (const FontSample& sample : samples) {
        Draw(sample.text, sample);
        EXPECT_EQ(Differences(kTextLeft, kTextTop, sample.picture), "")
            << "\"" << sample.text << "\" in " << Name(FromRgb(sample.foreground)) << " on "
            << Name(FromRgb(sample.background));
    }
}

TEST_F(DefaultFontTest, ACharacterOutsideTheFontDrawsAsTheBox) {
    // The reference is "a", the code point U+10FFFD that the face lacks, "z".
    const FontSample& boxed = Sample("a\xF4\x8F\xBF\xBDz");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a letter beyond ASCII (e acute)", "a\xC3\xA9z"},
        {"a character of three bytes (euro sign)", "a\xE2\x82\xACz"},
        {"a control character (tab)", "a\tz"},
        {"delete, just past printable ASCII", "a\x7Fz"},
        {"a stray continuation byte", "a\x80z"},
        {"a sequence cut short by the next letter", "a\xC3z"},
        {"an overlong encoding of a slash", "a\xC0z"},
        {"a NUL byte inside the text", std::string("a\0z", 3)},
    };
    for (const auto& c : cases) {
        Draw(c.text, boxed);
        EXPECT_EQ(Differences(kTextLeft, kTextTop, boxed.picture), "") << c.what;
    }
}

// Where the picture appears exactly inside the screen area, if it does.
std::optional<CPoint> Find(const Picture& screenArea, const Picture& picture) {
    for (int top = 0; top + picture.height <= screenArea.height; ++top) {
        for (int left = 0; left + picture.width <= screenArea.width; ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height; ++y) {
                for (int x = 0; same && x < picture.width; ++x)
                    same = screenArea.At(left + x, top + y) == picture.At(x, y);
            }
            if (same)
                return CPoint{left, top};
        }
    }
    return std::nullopt;
}

TEST_F(DefaultFontTest, TheWinnersBoxShowsItsTextsAsSdlTtfRenderedThem) {
    for (const char* text : {"Player left wins", "Player right wins"}) {
        Picture shown;
        AfxSetMessageBoxObserver([&](const MessageBoxView& view) {
            shown.width = view.box.Width();
            shown.height = view.box.Height();
            for (int y = view.box.top; y < view.box.bottom; ++y) {
                for (int x = view.box.left; x < view.box.right; ++x) {
                    const COLORREF c = Pixel(x, y);
                    shown.pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) |
                                           GetBValue(c));
                }
            }
            AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
        });
        ASSERT_EQ(child->MessageBox(text, "We've got winner", MB_OK), IDOK);
        for (const char* part : {"We've got winner", text, "OK"}) {
            EXPECT_TRUE(Find(shown, Sample(part).picture).has_value())
                << "the box for \"" << text << "\" does not show \"" << part << "\" as rendered";
        }
    }
}

}  // namespace
}  // namespace platform_test
