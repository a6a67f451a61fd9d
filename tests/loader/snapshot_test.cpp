// A drawn dialog: nine-slice background, an outlined title and two common buttons, written
// to a PNG and read back at points whose colour the art decides.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/ui/init.hpp"
#include "engine/renderer.hpp"
#include "harness/snapshotFile.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;

namespace {

struct Fill {
    SDL_Rect rect;
    SDL_Color colour;
};

// A picture of the size with the rectangles painted in order.
bool writeArt(const std::string& file, int w, int h, std::initializer_list<Fill> fills) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (const Fill& f : fills) SDL_FillRect(s, &f.rect, SDL_MapRGBA(s->format, f.colour.r, f.colour.g, f.colour.b, f.colour.a));
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A framed plate: border colour, then the inside.
bool plate(const std::string& file, int w, int h, int border, SDL_Color edge, SDL_Color inside) {
    return writeArt(file, w, h, {{{0, 0, w, h}, edge}, {{border, border, w - 2 * border, h - 2 * border}, inside}});
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
    SDL_Color c;
    SDL_GetRGBA(*p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The dialog under test: an outlined title and two common buttons in the shared dialog.
struct RewardDialog {
    client::CommonButtonPtr claim, swap;
};

RewardDialog showRewardDialog(World& w) {
    testing_harness::measureWithFonts(w.t.e());
    auto content = ui::newGroup();
    auto title = ui::newStrokeText({.text = "每日奖励", .size = 40, .color = {1, 0.95, 0.6, 1},
                                    .strokeColor = {0.3, 0.15, 0.05, 1}, .offset = 2, .parent = content.get()});
    EXPECT_TRUE(title);
    if (title) title->y = 0;
    RewardDialog d;
    d.claim = w.gui().createCommonButtonNew({.text = "领取", .width = 183, .height = 65, .btnType = 117,
                                             .parent = content.get()});
    d.swap = w.gui().createCommonButton({.text = "兑换", .width = 200, .btnType = 36, .parent = content.get()});
    if (!d.claim || !d.swap) return {};
    d.claim->x = -110;
    d.claim->y = 90;
    d.swap->x = 110;
    d.swap->y = 90;
    w.gui().showCusOption({content, {}, {}, 2});
    w.t.advance(400);
    return d;
}

// The stage drawn into a PNG of that name (in LOADER_SNAPSHOT_DIR, else the temporary
// folder), read back as RGBA; null on failure. The caller frees it.
SDL_Surface* shoot(World& w, const char* name) {
    const char* dirEnv = std::getenv("LOADER_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    const std::string file = (dir / name).string();
    if (!engine::snapshotPng(w.t.e(), file)) return nullptr;
    std::printf("dialog snapshot: %s\n", file.c_str());
    SDL_Surface* shot = IMG_Load(file.c_str());
    if (!shot) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    return rgba;
}

}  // namespace

TEST(DialogSnapshot, NineSliceBackgroundStrokeTextAndTwoCommonButtons) {
    World w;
    const std::string res = w.dir.path() + "/";
    ASSERT_TRUE(plate(res + "assets/image/image9/dialogBg.png", 160, 160, 12, {120, 70, 30, 255}, {245, 228, 196, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn117.png", 183, 65, 5, {140, 60, 20, 255}, {236, 160, 60, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn117_over.png", 183, 65, 5, {140, 60, 20, 255}, {200, 120, 40, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn36.png", 151, 64, 5, {30, 90, 40, 255}, {90, 170, 90, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn36_over.png", 151, 64, 5, {30, 90, 40, 255}, {60, 130, 60, 255}));
    // The page behind the dialog: a plain white sheet.
    auto page = engine::newRect(w.t->stage.get(), 375, 667, 750, 1334);
    page->setFillColor(1, 1, 1);
    const RewardDialog d = showRewardDialog(w);
    ASSERT_TRUE(d.claim && d.swap);
    SDL_Surface* rgba = shoot(w, "loader_dialog_snapshot.png");
    ASSERT_NE(rgba, nullptr);
    auto near = [](SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
    };
    // The 0.2 black mask over the white page.
    EXPECT_TRUE(near(pixel(rgba, 20, 20), 204, 204, 204));
    // Buttons of the content, where their art lies (dimmed by nothing: they sit on the box).
    const engine::Point pc = testing_harness::centreOf(*d.claim->btn);
    const engine::Point ps = testing_harness::centreOf(*d.swap->btn);
    EXPECT_TRUE(near(pixel(rgba, static_cast<int>(pc.x) - 70, static_cast<int>(pc.y)), 236, 160, 60));
    EXPECT_TRUE(near(pixel(rgba, static_cast<int>(ps.x) - 80, static_cast<int>(ps.y)), 90, 170, 90));
    // The background's inside and its stretched frame.
    auto* bg = w.t.findByName("imgBg");
    ASSERT_NE(bg, nullptr);
    const engine::Bounds b = bg->contentBounds();
    EXPECT_TRUE(near(pixel(rgba, static_cast<int>(b.xMin) + 30, static_cast<int>(b.yMin) + 30), 245, 228, 196));
    EXPECT_TRUE(near(pixel(rgba, static_cast<int>(b.xMin) + 4, static_cast<int>((b.yMin + b.yMax) / 2)), 120, 70, 30));
    SDL_FreeSurface(rgba);
}

namespace {

int luma(SDL_Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// The largest step in brightness between neighbouring pixels along a line: a seam of
// slices framed one by one would show as a jump.
int steepestStep(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int worst = 0;
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 1; i <= n; ++i) {
        const int xa = x0 + (x1 - x0) * (i - 1) / n, ya = y0 + (y1 - y0) * (i - 1) / n;
        const int xb = x0 + (x1 - x0) * i / n, yb = y0 + (y1 - y0) * i / n;
        worst = std::max(worst, std::abs(luma(pixel(s, xa, ya)) - luma(pixel(s, xb, yb))));
    }
    return worst;
}

// A box of absent art reads as one framed panel: its inside is smooth from slice to slice,
// inside a frame that stands out from it.
void expectOnePanel(SDL_Surface* s, const engine::Bounds& b) {
    const int x0 = static_cast<int>(b.xMin), x1 = static_cast<int>(b.xMax);
    const int y0 = static_cast<int>(b.yMin), y1 = static_cast<int>(b.yMax);
    const int midY = (y0 + y1) / 2;
    EXPECT_LE(steepestStep(s, x0 + 14, y0 + 14, x0 + 14, y1 - 14), 3) << "down the left of the inside";
    EXPECT_LE(steepestStep(s, x0 + 14, y1 - 14, x1 - 14, y1 - 14), 3) << "along the bottom of the inside";
    int rim = 0;
    for (int x = x0; x < x0 + 6; ++x) rim = std::max(rim, luma(pixel(s, x, midY)));
    EXPECT_GT(rim - luma(pixel(s, x0 + 14, midY)), 40) << "a frame that stands out";
}

// A button of absent art: its label, light or dark, stands out from its face.
void expectReadableLabel(SDL_Surface* s, engine::DisplayObject& button) {
    const engine::Bounds b = button.contentBounds();
    const int midY = static_cast<int>((b.yMin + b.yMax) / 2);
    const int face = luma(pixel(s, static_cast<int>(b.xMin) + 10, midY));
    int contrast = 0;
    for (int y = static_cast<int>(b.yMin) + 4; y < static_cast<int>(b.yMax) - 4; ++y)
        for (int x = static_cast<int>(b.xMin) + 4; x < static_cast<int>(b.xMax) - 4; ++x)
            contrast = std::max(contrast, std::abs(luma(pixel(s, x, y)) - face));
    EXPECT_GT(contrast, 80) << "label against face " << face;
}

}  // namespace

TEST(DialogSnapshot, WithoutArtTheBoxIsOnePanelAndTheButtonTextsRead) {
    World w;
    const RewardDialog d = showRewardDialog(w);
    ASSERT_TRUE(d.claim && d.swap);
    SDL_Surface* shot = shoot(w, "loader_dialog_placeholder_snapshot.png");
    ASSERT_NE(shot, nullptr);
    auto* bg = w.t.findByName("imgBg");
    ASSERT_NE(bg, nullptr);
    expectOnePanel(shot, bg->contentBounds());
    expectReadableLabel(shot, *d.claim->btn);
    expectReadableLabel(shot, *d.swap->btn);
    SDL_FreeSurface(shot);
}

TEST(DialogSnapshot, TheQuestionBoxWithoutArtIsOnePanelWithTwoReadableButtons) {
    World w;
    testing_harness::measureWithFonts(w.t.e());
    auto dialog = w.gui().showTextOption({{"网络连接错误,是否重新连接？"}, {}, {}, 1, 30});
    ASSERT_TRUE(dialog);
    w.t.advance(400);
    SDL_Surface* shot = shoot(w, "loader_question_placeholder_snapshot.png");
    ASSERT_NE(shot, nullptr);
    auto* bg = w.t.findByName("imgBg");
    ASSERT_NE(bg, nullptr);
    expectOnePanel(shot, bg->contentBounds());
    // The question's own light text stands out from the panel.
    auto* line = w.t.findByName("txtLine");
    ASSERT_NE(line, nullptr);
    const engine::Bounds lb = line->contentBounds();
    int brightest = 0;
    for (int y = static_cast<int>(lb.yMin); y < static_cast<int>(lb.yMax); ++y)
        for (int x = static_cast<int>(lb.xMin); x < static_cast<int>(lb.xMax); ++x)
            brightest = std::max(brightest, luma(pixel(shot, x, y)));
    const int ground = luma(pixel(shot, static_cast<int>(bg->contentBounds().xMin) + 14,
                                  static_cast<int>((lb.yMin + lb.yMax) / 2)));
    EXPECT_GT(brightest - ground, 120) << "text against panel " << ground;
    for (const char* name : {"gOk", "gCancel"}) {
        auto* g = w.t.findByName(name);
        ASSERT_NE(g, nullptr) << name;
        auto* btn = w.t.findByName("btn", g);
        ASSERT_NE(btn, nullptr) << name;
        expectReadableLabel(shot, *btn);
    }
    SDL_FreeSurface(shot);
}
