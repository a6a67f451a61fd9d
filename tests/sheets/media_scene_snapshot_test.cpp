// One scene with a masked image, a gray image, a sprite and an emitter: the snapshot
// shows all four.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/emitter.hpp"
#include "engine/engine.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "render/render_support.hpp"

namespace {
// Small PNG files are painted into a temporary folder, four objects using them are set far apart
// on one scene, the clock moves once and the saved snapshot is probed pixel by pixel. Since the
// images are flat colours of known size, each probe point can be worked out from an object's
// position and scale. The art has to be written before the objects that name it are drawn, and the
// snapshot must be saved before it is read back. A pixel counts as lit when one colour channel
// exceeds 40, so faint noise on black is ignored.
bool lit(const SDL_Color& c) { return c.r > 40 || c.g > 40 || c.b > 40; }
}  // namespace

TEST(MediaScene, SnapshotShowsMaskedGraySpriteAndEmitter) {
    render_test::TempDir dir;
    ASSERT_TRUE(render_test::writePng(dir.file("art/red.png"), 10, 10, {{{0, 0, 10, 10}, {255, 0, 0, 255}}}));
    // The upper half is white, which lets the image through, and the lower half is black, which
    // hides it.
    ASSERT_TRUE(render_test::writePng(dir.file("art/mask.png"), 40, 40,
                                      {{{0, 0, 40, 20}, {255, 255, 255, 255}}, {{0, 20, 40, 20}, {0, 0, 0, 255}}}));
    ASSERT_TRUE(render_test::writePng(dir.file("art/sheet.png"), 68, 34,
                                      {{{2, 2, 30, 30}, {0, 255, 0, 255}}, {{36, 2, 30, 30}, {0, 0, 255, 255}}}));
    ASSERT_TRUE(render_test::writePng(dir.file("art/dot.png"), 8, 8, {{{0, 0, 8, 8}, {255, 255, 255, 255}}}));
    engine::EngineOptions o;
    o.resourceDir = dir.path();
    o.temporaryDir = dir.file("tmp");
    engine::Engine e(o);

    auto masked = engine::newImage(nullptr, "art/red.png", engine::BaseDir::Resource, 80, 80);
    masked->x = 150, masked->y = 200;
    masked->mask.path = "art/mask.png";
    // The mask is 40 pixels wide and the image is shown at 80, so a scale of 2 makes the two cover
    // the same square.
    masked->mask.xScale = masked->mask.yScale = 2;

    auto gray = engine::newImage(nullptr, "art/red.png", engine::BaseDir::Resource, 80, 80);
    gray->x = 400, gray->y = 200;
    gray->grayscale = true;

    // Each 30 pixel frame has a 2 pixel margin of its own: the first ends at 32, the second starts
    // at 36 and ends at 66 of 68.
    std::vector<engine::SheetFrame> frames{{2, 2, 30, 30}, {36, 2, 30, 30}};
    auto sheet = engine::newImageSheet("art/sheet.png", engine::BaseDir::Resource, frames, 68, 34);
    engine::SpriteSequence q;
    q.name = "blink";
    q.start = 1;
    q.count = 2;
    // The time covers the whole pass, so each of the two frames shows for 100 ms.
    q.time = 200;
    auto sprite = engine::newSprite(nullptr, sheet, {q});
    sprite->x = 150, sprite->y = 500;
    sprite->xScale = sprite->yScale = 3;
    sprite->play();

    auto params = std::make_shared<engine::EmitterParams>(engine::EmitterParams::fromJson(nlohmann::json{
        {"maxParticles", 200}, {"particleLifespan", 2}, {"speed", 80}, {"speedVariance", 20},
        {"angleVariance", 360}, {"startParticleSize", 24}, {"finishParticleSize", 24},
        {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1},
        {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 1},
        {"duration", -1}, {"emitterType", 0}, {"textureFileName", "dot.png"}}));
    auto emitter = engine::newEmitter(nullptr, params);
    // The parameters name the bare file, while the picture lies under art, so the path is set
    // here.
    emitter->texturePath = "art/dot.png";
    emitter->x = 450, emitter->y = 500;
    e.advance(300);  // the sprite shows its second frame; the emitter has particles out
    ASSERT_GT(emitter->particleCount(), 0u);
    EXPECT_EQ(sprite->sheetFrame(), 2);

    const std::string file = dir.file("scene.png");
    ASSERT_TRUE(engine::snapshotPng(e, file));
    // SNAPSHOT_DIR keeps a copy to look at.
    if (const char* keep = std::getenv("SNAPSHOT_DIR"))
        std::filesystem::copy_file(file, std::string(keep) + "/media_scene.png",
                                   std::filesystem::copy_options::overwrite_existing);
    render_test::Picture pic(file);
    // Masked: the top half shows red, the bottom half is hidden.
    EXPECT_GT(pic.at(150, 180).r, 200);
    EXPECT_FALSE(lit(pic.at(150, 225)));
    // Gray: equal channels, not black.
    SDL_Color g = pic.at(400, 200);
    EXPECT_TRUE(lit(g));
    // The source is pure red, so nearly equal channels can only come from the gray conversion.
    EXPECT_NEAR(g.r, g.g, 2);
    EXPECT_NEAR(g.g, g.b, 2);
    // Sprite: its second frame is blue.
    SDL_Color s = pic.at(150, 500);
    EXPECT_GT(s.b, 200);
    EXPECT_LT(s.g, 50);
    // Emitter: some lit pixels around its position.
    int litCount = 0;
    // Particle positions vary, so a grid of points 4 pixels apart is counted instead of one probe.
    // At 80 plus or minus 20 pixels a second, particles travel at most about 30 pixels in 300 ms,
    // well inside this square.
    for (int y = 380; y <= 620; y += 4)
        for (int x = 330; x <= 570; x += 4) litCount += lit(pic.at(x, y)) ? 1 : 0;
    EXPECT_GT(litCount, 10);
}
