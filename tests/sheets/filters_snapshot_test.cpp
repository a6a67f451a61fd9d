// Snapshots of masks, blur and blend modes through the software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/renderer.hpp"
#include "render/render_support.hpp"

namespace {

// Runs a real engine on pictures that it draws itself into a temporary resource folder, so the
// expected pixels follow from the rectangles given here.
class FilterShot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(render_test::writePng(dir.file("art/white.png"), 10, 10, {{{0, 0, 10, 10}, {255, 255, 255, 255}}}));
        // Mask: top half white, bottom half black.
        ASSERT_TRUE(render_test::writePng(dir.file("art/mask.png"), 40, 40,
                                          {{{0, 0, 40, 20}, {255, 255, 255, 255}}, {{0, 20, 40, 20}, {0, 0, 0, 255}}}));
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        o.temporaryDir = dir.file("tmp");
        e = std::make_unique<engine::Engine>(o);
        // Collects the log so that a test can count how often a message appears.
        e->log.setSink([this](const std::string& l) { lines.push_back(l); });
    }
    // Renders a new snapshot on every call, so it sees changes made since the last one. Tests that
    // read many points of one picture load it once instead.
    SDL_Color at(int x, int y) {
        const std::string file = dir.file("shot.png");
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(engine::snapshotPng(*e, file));
        render_test::Picture pic(file);
        return pic.at(x, y);
    }
    render_test::TempDir dir;
    std::unique_ptr<engine::Engine> e;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(FilterShot, AMaskedImageShowsUnderWhiteOnly) {
    auto img = engine::newImage(nullptr, "art/white.png", engine::BaseDir::Resource, 100, 100);
    img->x = 200, img->y = 200;  // covers 150..250
    img->mask.path = "art/mask.png";
    img->mask.xScale = img->mask.yScale = 2;  // 80 x 80 about the centre: 160..240
    const std::string file = dir.file("shot.png");
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    render_test::Picture pic(file);
    EXPECT_EQ(pic.at(200, 180).r, 255);  // white half
    EXPECT_EQ(pic.at(200, 220).r, 0);    // black half
    // This point lies inside the image (150..250) but outside the mask (160..240): beyond its
    // picture a mask hides, just as its black does.
    EXPECT_EQ(pic.at(155, 155).r, 0);    // outside the mask picture
    // The mask's centre moves to y 240, so it spans 200..280. The point at y 180 is now outside
    // it, and the point at y 220 is under white.
    img->mask.y = 40;  // the mask moved down: its white half now over 200..240
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    render_test::Picture moved(file);
    EXPECT_EQ(moved.at(200, 180).r, 0);
    EXPECT_EQ(moved.at(200, 220).r, 255);
}

TEST_F(FilterShot, AMaskedGroupMasksAllItsChildren) {
    auto g = engine::newGroup(nullptr);
    g->x = 300, g->y = 300;
    for (int i = 0; i < 2; ++i) {
        auto img = engine::newImage(g.get(), "art/white.png", engine::BaseDir::Resource, 40, 100);
        // Two 40-wide images side by side cover x 260..340 around the group's origin, the same
        // width as the scaled mask. One mask therefore spans both, white over y 260..300 and black
        // over 300..340.
        img->x = i == 0 ? -20 : 20;
    }
    g->mask.path = "art/mask.png";
    g->mask.xScale = g->mask.yScale = 2;
    const std::string file = dir.file("shot.png");
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    render_test::Picture pic(file);
    EXPECT_EQ(pic.at(280, 280).r, 255);
    EXPECT_EQ(pic.at(320, 280).r, 255);
    EXPECT_EQ(pic.at(280, 320).r, 0);
    EXPECT_EQ(pic.at(320, 320).r, 0);
}

TEST_F(FilterShot, AMissingMaskHidesTheObjectWithOneLogLine) {
    auto img = engine::newImage(nullptr, "art/white.png", engine::BaseDir::Resource, 100, 100);
    img->x = 200, img->y = 200;
    img->mask.path = "art/absent-mask.png";
    EXPECT_EQ(at(200, 200).r, 0);
    // The second snapshot is there for the count below: the missing file is reported once, not
    // once per frame.
    EXPECT_EQ(at(200, 200).r, 0);
    int n = 0;
    // The comparison gives a bool, which adds 1 for each matching line.
    for (const auto& l : lines) n += l.find("absent-mask") != std::string::npos;
    EXPECT_EQ(n, 1);
}

TEST_F(FilterShot, ABlurSoftensTheEdgeOfAnImage) {
    ASSERT_TRUE(render_test::writePng(dir.file("art/spot.png"), 40, 40, {{{10, 10, 20, 20}, {255, 255, 255, 255}}}));
    auto img = engine::newImage(nullptr, "art/spot.png", engine::BaseDir::Resource, 40, 40);
    img->x = 100, img->y = 100;  // spot over 90..110
    // One pixel inside the spot's left edge at 90, so it is fully white before the blur and mixes
    // with the empty surroundings after it.
    EXPECT_EQ(at(91, 100).r, 255);
    img->blur = engine::GaussianBlur{20, 140};
    const SDL_Color edge = at(91, 100);
    EXPECT_GT(edge.r, 10);
    EXPECT_LT(edge.r, 240);
    // x 86 is outside the spot but still within the picture, which covers 80..120.
    EXPECT_GT(at(86, 100).r, 0);  // spread outside the spot
}

TEST_F(FilterShot, AnAddedImageBrightensWhatLiesBelow) {
    auto base = engine::newRect(nullptr, 100, 100, 50, 50);
    base->setFillColor(0.4, 0, 0);
    auto top = engine::newRect(nullptr, 100, 100, 50, 50);
    top->setFillColor(0.4, 0, 0);
    top->blendMode = engine::BlendMode::Add;
    // 0.4 of 255 is 102, and adding the two rectangles gives 204. In normal mode the opaque upper
    // one replaces the lower, which leaves 102.
    EXPECT_NEAR(at(100, 100).r, 204, 3);
    top->blendMode = engine::BlendMode::Normal;
    EXPECT_NEAR(at(100, 100).r, 102, 3);
}
