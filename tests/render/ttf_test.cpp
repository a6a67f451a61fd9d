// Text metrics on SDL_ttf with the system CJK font standing in for absent fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/ttf.hpp"
#include "render/render_support.hpp"

namespace {

using engine::FontStore;
using engine::TtfMeasurer;

// Measures text with a TtfMeasurer on top of a FontStore that looks for fonts in a temporary
// folder, so a named font is absent unless the test puts a file there. What the store logs is
// collected in lines, and linesWith counts the reports in it. Most expectations compare one
// measurement with another instead of a fixed width, so they hold whatever the exact metrics of
// the fallback font are.
class Ttf : public ::testing::Test {
protected:
    Ttf() {
        paths.resource = dir.path();
        log.setSink([this](const std::string& l) { lines.push_back(l); });
        fonts = std::make_shared<FontStore>(paths, log);
        m = std::make_unique<TtfMeasurer>(fonts);
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        // Adds 0 or 1 for each line, so a line that holds the part twice still counts once.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    render_test::TempDir dir;
    // Destroyed in reverse order, the measurer and the store go before the paths and the log they
    // were built with.
    engine::Paths paths;
    engine::Log log;
    std::vector<std::string> lines;
    std::shared_ptr<FontStore> fonts;
    std::unique_ptr<TtfMeasurer> m;
};

TEST_F(Ttf, AbsentFontFallsBackToTheCjkFontReportedOnce) {
    const double asked = m->textWidth("assets/pglh.ttf", 24, "Hello 你好");
    const double again = m->textWidth("assets/pglh.ttf", 30, "Hello");
    // The third request for the same absent font, after two sizes above: the report is per font,
    // not per size or call.
    m->lineHeight("assets/pglh.ttf", 24);
    EXPECT_GT(asked, 0);
    EXPECT_GT(again, 0);
    // The empty name means the default font, so equal widths show that the absent one was measured
    // with the same face.
    EXPECT_DOUBLE_EQ(asked, m->textWidth("", 24, "Hello 你好"));
    EXPECT_EQ(fonts->resolvedFile("assets/pglh.ttf"), FontStore::kFallbackFont);
    EXPECT_EQ(linesWith("font missing"), 1);
    EXPECT_EQ(linesWith("pglh.ttf"), 1);
}

TEST_F(Ttf, DefaultFontIsTheFallbackWithoutAReport) {
    EXPECT_GT(m->textWidth("", 24, "abc"), 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Ttf, AFontFileThatIsNotAFontFallsBack) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the font is asked for.
    std::ofstream(dir.file("fonts/broken.ttf")) << "not a font";
    EXPECT_GT(m->textWidth("fonts/broken.ttf", 24, "abc"), 0);
    EXPECT_EQ(fonts->resolvedFile("fonts/broken.ttf"), FontStore::kFallbackFont);
    EXPECT_EQ(linesWith("font missing"), 1);
}

TEST_F(Ttf, WidthsGrowWithTextAndSize) {
    const double one = m->textWidth("", 24, "ab");
    // The 2 pixels allow for glyph advances being rounded to whole pixels.
    EXPECT_NEAR(m->textWidth("", 24, "abab"), 2 * one, 2);
    EXPECT_NEAR(m->textWidth("", 48, "ab"), 2 * one, 2);
    // Chinese characters are wider than Latin letters.
    EXPECT_GT(m->textWidth("", 24, "中"), m->textWidth("", 24, "a"));
    EXPECT_NEAR(m->lineHeight("", 48), 2 * m->lineHeight("", 24), 2);
    EXPECT_GT(m->lineHeight("", 24), 24 * 0.9);
}

TEST_F(Ttf, FractionalSizesScaleTheWholeSize) {
    const double w24 = m->textWidth("", 24, "abcdef");
    // The font is opened at 24 points, as 24.4 rounds down, and the width is then multiplied by
    // 24.4 / 24. A width of 60 becomes 61 exactly, hence the tiny tolerance.
    EXPECT_NEAR(m->textWidth("", 24.4, "abcdef"), w24 * 24.4 / 24, 1e-9);
}

TEST_F(Ttf, BadInputNeverCrashes) {
    // The literal is split because a hex escape takes in every hex digit after it: written as one,
    // \xAF would swallow the c and the d.
    EXPECT_GT(m->textWidth("", 24, "ab\xFF\xFE\xC0\xAF" "cd"), 0);
    // The length is given because the string would otherwise end at the zero byte.
    EXPECT_GT(m->textWidth("", 24, std::string("a\0b", 3)), 0);
    EXPECT_EQ(m->textWidth("", 24, ""), 0);
    EXPECT_EQ(m->textWidth("", 0, "abc"), 0);
    EXPECT_EQ(m->textWidth("", -5, "abc"), 0);
    // The width is 0 and not NaN, although pointSize turns NaN into a usable size of 1.
    EXPECT_EQ(m->textWidth("", std::nan(""), "abc"), 0);
    EXPECT_EQ(m->lineHeight("", 0), 0);
    EXPECT_GT(m->textWidth("", 1e9, "a"), 0);  // clamped to the largest point size
}

TEST_F(Ttf, LayoutWrapsChineseWithRealMetrics) {
    const double glyph = m->textWidth("", 24, "中");
    // Two glyphs fit into 2.5 and a third does not, so six characters make three lines of two.
    // This local hides the fixture's log lines of the same name.
    auto lines = engine::layoutText(*m, "", 24, "中文中文中文", glyph * 2.5);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.text, "中文");
        EXPECT_LE(l.width, glyph * 2.5);
    }
}

// A stand-in's words try sizes until they fit: one face resized each time draws what a face
// opened at that size draws.
TEST_F(Ttf, AResizedFontDrawsAsAFontOpenedAtThatSize) {
    const std::string text = "加载 Loading 9";
    // The sizes go down and up, and 31 comes back after 12 and 51, so anything the resized face
    // kept from another size would show.
    for (int pt : {44, 31, 12, 51, 31}) {
        TTF_Font* once = fonts->resized("", pt);
        ASSERT_TRUE(once) << pt;
        SDL_Surface* a = TTF_RenderUTF8_Blended(once, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(fonts->font("", pt), text.c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(a && b) << pt;
        ASSERT_EQ(a->w, b->w) << pt;
        ASSERT_EQ(a->h, b->h) << pt;
        bool same = true;
        // Rows are compared over the width times 4 bytes, not over the pitch: the padding after a
        // row may hold anything.
        for (int y = 0; y < a->h && same; ++y)
            same = std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                               static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) == 0;
        EXPECT_TRUE(same) << pt;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

// The font file's bytes are read from where it was opened: a file removed after that still
// draws glyphs not needed before.
TEST_F(Ttf, AFontWhoseFileIsRemovedAfterOpeningStillMeasures) {
    std::filesystem::create_directories(dir.file("assets"));
    std::filesystem::copy_file(FontStore::kFallbackFont, dir.file("assets/copy.ttc"));
    const double before = m->textWidth("assets/copy.ttc", 30, "官");
    ASSERT_GT(before, 0);
    std::filesystem::remove(dir.file("assets/copy.ttc"));
    // These four glyphs were not measured before the removal, so they have to come from data the
    // store still holds. Four of equal width exceed three times the first one.
    EXPECT_GT(m->textWidth("assets/copy.ttc", 30, "品级俸禄"), before * 3);
    // A new size after the removal as well: four glyphs at 40 instead of 30 points are about 5.3
    // times the first width.
    EXPECT_GT(m->textWidth("assets/copy.ttc", 40, "品级俸禄"), before * 4);
    // This is the deciding check: the copy is the fallback font itself, so falling back would give
    // the same widths and only the log would tell.
    EXPECT_EQ(linesWith("font missing"), 0);
}

TEST(FontStorePointSize, RoundsAndClamps) {
    // Sizes round to the nearest whole point, 24.6 to 25, and stay between 1 and kMaxPointSize;
    // NaN ends up at 1.
    struct Case {
        double size;
        int pt;
    } cases[] = {{24, 24}, {24.4, 24}, {24.6, 25}, {0, 1}, {-3, 1}, {1e9, FontStore::kMaxPointSize}, {std::nan(""), 1}};
    for (const auto& c : cases) EXPECT_EQ(FontStore::pointSize(c.size), c.pt) << c.size;
}

}  // namespace
