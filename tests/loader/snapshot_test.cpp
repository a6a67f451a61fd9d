// A drawn dialog: nine-slice background, an outlined title and two common buttons, written
// to a PNG and read back at points whose colour the art decides.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/ui/init.hpp"
#include "engine/renderer.hpp"
#include "engine/ttf.hpp"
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

}  // namespace

TEST(DialogSnapshot, NineSliceBackgroundStrokeTextAndTwoCommonButtons) {
    World w;
    const std::string res = w.dir.path() + "/";
    ASSERT_TRUE(plate(res + "assets/image/image9/dialogBg.png", 160, 160, 12, {120, 70, 30, 255}, {245, 228, 196, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn117.png", 183, 65, 5, {140, 60, 20, 255}, {236, 160, 60, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn117_over.png", 183, 65, 5, {140, 60, 20, 255}, {200, 120, 40, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn36.png", 151, 64, 5, {30, 90, 40, 255}, {90, 170, 90, 255}));
    ASSERT_TRUE(plate(res + "assets/image/button/btn36_over.png", 151, 64, 5, {30, 90, 40, 255}, {60, 130, 60, 255}));
    w.t->measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(w.t->paths, w.t->log));

    // The page behind the dialog: a plain white sheet.
    auto page = engine::newRect(w.t->stage.get(), 375, 667, 750, 1334);
    page->setFillColor(1, 1, 1);

    auto content = ui::newGroup();
    auto title = ui::newStrokeText({.text = "每日奖励", .size = 40, .color = {1, 0.95, 0.6, 1},
                                    .strokeColor = {0.3, 0.15, 0.05, 1}, .offset = 2, .parent = content.get()});
    ASSERT_TRUE(title);
    title->y = 0;
    auto claim = w.gui().createCommonButtonNew({.text = "领取", .width = 183, .height = 65, .btnType = 117,
                                                .parent = content.get()});
    auto swap = w.gui().createCommonButton({.text = "兑换", .width = 200, .btnType = 36, .parent = content.get()});
    ASSERT_TRUE(claim && swap);
    claim->x = -110;
    claim->y = 90;
    swap->x = 110;
    swap->y = 90;
    w.gui().showCusOption({content, {}, {}, 2});
    w.t.advance(400);

    const char* dirEnv = std::getenv("LOADER_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    const std::string file = (dir / "loader_dialog_snapshot.png").string();
    ASSERT_TRUE(engine::snapshotPng(w.t.e(), file));
    std::printf("dialog snapshot: %s\n", file.c_str());

    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    auto near = [](SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
    };
    // The 0.2 black mask over the white page.
    EXPECT_TRUE(near(pixel(rgba, 20, 20), 204, 204, 204));
    // Buttons of the content, where their art lies (dimmed by nothing: they sit on the box).
    const engine::Point pc = testing_harness::centreOf(*claim->btn);
    const engine::Point ps = testing_harness::centreOf(*swap->btn);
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
