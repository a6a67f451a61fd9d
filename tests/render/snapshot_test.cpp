// Snapshots: the stage drawn by the software renderer into a PNG, then read back pixel by
// pixel at points whose colour the scene decides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/renderer.hpp"
#include "render/render_support.hpp"

namespace {

using render_test::Picture;

// Builds display objects on the stage of a real engine, has the whole stage written to a PNG and
// compares its pixels with colours worked out by hand from the scene. The fixture writes its small
// pictures into a temporary folder first, then starts an engine that reads its resources there.
// Tests that can name single points hand a list of probes to expectPixels; the others open the
// Picture themselves and count pixels over an area. Positions are centres: a rect of width 100 at
// x 100 spans 50 to 150. What nothing covers is expected to be black.
struct Probe {
    const char* what;
    int x, y;
    int r, g, b;
};

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Left half blue, right half yellow: mirroring shows.
        ASSERT_TRUE(render_test::writePng(dir.file("art/halves.png"), 20, 20,
                                          {{{0, 0, 10, 20}, {0, 0, 255, 255}}, {{10, 0, 10, 20}, {255, 255, 0, 255}}}));
        ASSERT_TRUE(render_test::writePng(dir.file("art/white.png"), 10, 10, {{{0, 0, 10, 10}, {255, 255, 255, 255}}}));
        // A sheet: red frame on the left, green frame on the right.
        ASSERT_TRUE(render_test::writePng(dir.file("art/sheet.png"), 40, 20,
                                          {{{0, 0, 20, 20}, {255, 0, 0, 255}}, {{20, 0, 20, 20}, {0, 255, 0, 255}}}));
        // The pictures are on disk before the engine exists, and a failed ASSERT in SetUp keeps
        // gtest from running the test body, so no test runs on half a set of art.
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        o.temporaryDir = dir.file("tmp");
        e = std::make_unique<engine::Engine>(o);
        // Log lines are kept so that a test can look at what a failed call reported.
        e->log.setSink([this](const std::string& l) { lines.push_back(l); });
        // A borrowed pointer: the engine owns the stage, so it is valid only as long as e is.
        stage = e->stage.get();
    }

    // Draws the stage and checks every probe within a tolerance per channel.
    void expectPixels(const std::vector<Probe>& probes, int tolerance = 6) {
        const std::string file = dir.file("shot.png");
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // tests here call it as their last statement, so nothing runs on after such a failure.
        ASSERT_TRUE(engine::snapshotPng(*e, file));
        Picture pic(file);
        ASSERT_TRUE(pic.ok());
        // The picture has one pixel per stage unit, which is why probes can use scene coordinates
        // unchanged.
        ASSERT_EQ(pic.width(), 750);
        ASSERT_EQ(pic.height(), 1334);
        for (const auto& p : probes) {
            SDL_Color c = pic.at(p.x, p.y);
            // The channels are bytes: without the cast to int the stream would print them as
            // characters, not numbers.
            EXPECT_LE(std::abs(c.r - p.r), tolerance) << p.what << " r=" << int(c.r) << " at " << p.x << "," << p.y;
            EXPECT_LE(std::abs(c.g - p.g), tolerance) << p.what << " g=" << int(c.g) << " at " << p.x << "," << p.y;
            EXPECT_LE(std::abs(c.b - p.b), tolerance) << p.what << " b=" << int(c.b) << " at " << p.x << "," << p.y;
        }
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it was given.
    render_test::TempDir dir;
    std::unique_ptr<engine::Engine> e;
    engine::Stage* stage = nullptr;
    std::vector<std::string> lines;
};

TEST_F(Snapshot, RectanglesFillStrokeAndRoundCorners) {
    auto red = engine::newRect(stage, 100, 100, 100, 100);
    red->setFillColor(1, 0, 0);
    // The left edge is at 250 and a stroke is centred on the edge, so a width of 10 covers 245 to
    // 255: 253 and 247 are white, 243 is already background.
    auto framed = engine::newRect(stage, 300, 100, 100, 100);
    framed->setFillColor(0, 1, 0);
    framed->setStrokeColor(1, 1, 1);
    framed->strokeWidth = 10;
    // The box starts at 450,50 and the corner's arc has its centre at 480,80. The probe at 453,53
    // is 27 off on both axes, about 38 away and beyond the radius of 30, so it must be black.
    auto round = engine::newRoundedRect(stage, 500, 100, 100, 100, 30);
    round->setFillColor(1, 1, 0);
    // The left edge is at 620 and the stroke covers 618 to 622; without a fill the centre stays
    // black.
    auto outline = engine::newRect(stage, 650, 100, 60, 60);
    outline->hasFill = false;
    outline->setStrokeColor(0, 0, 1);
    outline->strokeWidth = 4;
    expectPixels({
        {"rect centre", 100, 100, 255, 0, 0},
        {"rect inside its left edge", 52, 100, 255, 0, 0},
        {"left of the rect", 47, 100, 0, 0, 0},
        {"filled centre", 300, 100, 0, 255, 0},
        {"stroke inside the edge", 253, 100, 255, 255, 255},
        {"stroke outside the edge", 247, 100, 255, 255, 255},
        {"past the stroke", 243, 100, 0, 0, 0},
        {"rounded centre", 500, 100, 255, 255, 0},
        {"rounded edge middle", 500, 53, 255, 255, 0},
        {"cut corner", 453, 53, 0, 0, 0},
        {"outline only: hollow", 650, 100, 0, 0, 0},
        {"outline only: edge", 620, 100, 0, 0, 255},
    });
}

TEST_F(Snapshot, StrokesCoverTheirWholeBand) {
    // Fill and stroke differ in green and blue, so a gap in the stroke shows whether the fill or
    // the background comes through.
    auto plain = engine::newRect(stage, 200, 200, 200, 100);  // 100..300 x 150..250
    plain->setFillColor(1, 0, 0);
    plain->setStrokeColor(1, 1, 1);
    plain->strokeWidth = 10;
    auto round = engine::newRoundedRect(stage, 500, 200, 200, 100, 20);  // 400..600 x 150..250
    round->hasFill = false;
    round->setStrokeColor(1, 1, 1);
    round->strokeWidth = 10;
    const std::string file = dir.file("strokes.png");
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    Picture pic(file);
    ASSERT_TRUE(pic.ok());
    // Every pixel within 3 of an edge, corners included, is stroke.
    int holes = 0;
    // The loops cover the box and three pixels around it. The stroke reaches 5 to either side of
    // an edge, 95 to 105 on the left, and the test looks only at 97 to 102, so soft pixels at the
    // stroke's own rims cannot count as holes.
    for (int y = 147; y <= 252; ++y) {
        for (int x = 97; x <= 302; ++x) {
            const bool nearEdge = (x >= 97 && x <= 102) || (x >= 297 && x <= 302) || (y >= 147 && y <= 152) ||
                                  (y >= 247 && y <= 252);
            if (!nearEdge) continue;
            SDL_Color c = pic.at(x, y);
            // One weak channel is enough: red fill showing through keeps r at 255 but drops g and
            // b.
            holes += (c.r < 250 || c.g < 250 || c.b < 250) ? 1 : 0;
        }
    }
    EXPECT_EQ(holes, 0) << "plain rectangle";
    // Straight runs of the rounded one.
    holes = 0;
    // With a radius of 20 the straight part runs from 420 to 580 across and from 170 to 230 down.
    // The ranges stay 5 short of the arcs, whose pixels need not be stroke at these offsets. Red
    // alone decides, as the shape has no fill and lies on black.
    for (int x = 425; x <= 575; ++x)
        for (int y : {147, 150, 152, 247, 250, 252}) holes += pic.at(x, y).r < 250 ? 1 : 0;
    for (int y = 175; y <= 225; ++y)
        for (int x : {397, 400, 402, 597, 600, 602}) holes += pic.at(x, y).r < 250 ? 1 : 0;
    EXPECT_EQ(holes, 0) << "rounded rectangle";
    EXPECT_EQ(pic.at(500, 200).r, 0) << "no fill";
    EXPECT_EQ(pic.at(200, 200).g, 0) << "red fill inside the stroke";
}

TEST_F(Snapshot, TransformsRotateScaleAndMirror) {
    // Lying flat it would span x 275 to 475, which holds the probe at 460,400. Turned about its
    // centre it spans y 300 to 500 and x 365 to 385, so 490 and 310 are near its ends and 400,400
    // is beside it.
    auto bar = engine::newRect(stage, 375, 400, 200, 20);
    bar->setFillColor(1, 0, 1);
    bar->rotation = 90;  // now upright
    auto mirrored = engine::newImage(stage, "art/halves.png");
    mirrored->x = 100;
    mirrored->y = 400;
    // A negative scale mirrors about the image's centre, so the picture stays in place: 20 pixels
    // times 3 span x 70 to 130 either way, only with the colours swapped. The probe at 135 is just
    // outside.
    mirrored->xScale = -3;
    mirrored->yScale = 3;
    auto plain = engine::newImage(stage, "art/halves.png");
    plain->x = 200;
    plain->y = 400;
    plain->xScale = plain->yScale = 3;
    expectPixels({
        {"rotated bar, low end", 375, 490, 255, 0, 255},
        {"rotated bar, high end", 375, 310, 255, 0, 255},
        {"beside the rotated bar", 400, 400, 0, 0, 0},
        {"where the bar was before rotation", 460, 400, 0, 0, 0},
        {"mirrored: yellow on the left", 85, 400, 255, 255, 0},
        {"mirrored: blue on the right", 115, 400, 0, 0, 255},
        {"plain: blue on the left", 185, 400, 0, 0, 255},
        {"plain: yellow on the right", 215, 400, 255, 255, 0},
        {"outside the scaled image", 135, 400, 0, 0, 0},
    });
}

TEST_F(Snapshot, AlphaMultipliesDownAndTintColours) {
    auto half = engine::newGroup(stage);
    half->alpha = 0.5;
    // Alphas multiply down the tree: 0.5 gives 255 × 0.5, about 128, and this group inside the
    // other gives 255 × 0.25, about 64.
    auto inner = engine::newGroup(half.get());
    inner->alpha = 0.5;
    // No fill colour is set, and the expected greys rest on the default being white.
    auto white = engine::newRect(half.get(), 100, 600, 80, 80);
    auto quarter = engine::newRect(inner.get(), 250, 600, 80, 80);
    (void)white;
    (void)quarter;
    auto tinted = engine::newImage(stage, "art/white.png", engine::BaseDir::Resource, 80.0, 80.0);
    tinted->x = 400;
    tinted->y = 600;
    // The fill colour multiplies the image's own, so a white picture takes on exactly the tint.
    tinted->setFillColor(0, 1, 0);
    auto faded = engine::newRect(stage, 550, 600, 80, 80);
    // The fourth argument is the fill's own alpha, which fades the rect over black as the object's
    // alpha would: 255 × 0.5 is about 128.
    faded->setFillColor(1, 0, 0, 0.5);
    expectPixels({
        {"group alpha 0.5", 100, 600, 128, 128, 128},
        {"0.5 under 0.5", 250, 600, 64, 64, 64},
        {"tinted image", 400, 600, 0, 255, 0},
        {"fill alpha", 550, 600, 128, 0, 0},
    });
}

TEST_F(Snapshot, InvisibleSubtreesAreSkipped) {
    auto hidden = engine::newGroup(stage);
    hidden->isVisible = false;
    // The rect itself is visible; only its parent is hidden. As the default fill is white, a rect
    // drawn by mistake would show at its probe.
    engine::newRect(hidden.get(), 100, 100, 100, 100);
    auto hiddenRect = engine::newRect(stage, 300, 100, 100, 100);
    hiddenRect->isVisible = false;
    auto clear = engine::newRect(stage, 500, 100, 100, 100);
    clear->alpha = 0;
    expectPixels({{"hidden group", 100, 100, 0, 0, 0}, {"hidden rect", 300, 100, 0, 0, 0}, {"alpha 0", 500, 100, 0, 0, 0}});
}

TEST_F(Snapshot, ContainersClipAndNestedOnesIntersect) {
    auto box = engine::newContainer(stage, 100, 100);
    box->x = 375;
    box->y = 700;
    // Children are placed from the container's centre, so this rect would reach from 225 to 525
    // across, while the container lets through only 325 to 425. The returned pointer is dropped,
    // yet the rect is drawn: its parent keeps it alive.
    engine::newRect(box.get(), 0, 0, 300, 300)->setFillColor(0, 1, 0);
    auto outer = engine::newContainer(stage, 100, 100);
    outer->x = 375;
    outer->y = 1000;
    // The outer spans 325 to 425 by 950 to 1050, the inner 375 to 475 by 1000 to 1100. Only their
    // overlap, 375 to 425 by 1000 to 1050, may show blue. A clip that replaced the outer's instead
    // of narrowing it would light up 440,1040.
    auto inner = engine::newContainer(outer.get(), 100, 100);
    inner->x = 50;  // centred on the outer's bottom-right corner
    inner->y = 50;
    engine::newRect(inner.get(), 0, 0, 400, 400)->setFillColor(0, 0, 1);
    expectPixels({
        {"inside the container", 375, 700, 0, 255, 0},
        {"inside, near the edge", 420, 740, 0, 255, 0},
        {"clipped right", 435, 700, 0, 0, 0},
        {"clipped above", 375, 640, 0, 0, 0},
        {"in both containers", 400, 1025, 0, 0, 255},
        {"in the inner only", 440, 1040, 0, 0, 0},
        {"in the outer only", 350, 975, 0, 0, 0},
    });
}

TEST_F(Snapshot, SheetFramesTakeTheirTrimmedPlace) {
    auto img = engine::newImage(stage, "art/sheet.png", engine::BaseDir::Resource, 40.0, 40.0);
    // The image box spans 180 to 220 by 1180 to 1220. The 20 by 20 frame sits 20,20 into its 40 by
    // 40 canvas, so it lands on 200 to 220 by 1200 to 1220. If it were stretched over the whole
    // box, 190,1190 would be green.
    img->frame = engine::Image::Frame{20, 0, 20, 20, 40, 40, 20, 20};  // green frame, bottom-right of its canvas
    img->x = 200;
    img->y = 1200;
    expectPixels({
        {"trimmed frame", 210, 1210, 0, 255, 0},
        {"trimmed away", 190, 1190, 0, 0, 0},
        {"other frame not drawn", 190, 1210, 0, 0, 0},
    });
}

TEST_F(Snapshot, GrayscaleImagesLoseTheirColour) {
    auto img = engine::newImage(stage, "art/halves.png");
    // Blue becomes 0.114 × 255, about 29, and yellow (0.299 + 0.587) × 255, about 226. A plain
    // average would give 85 and 170, far outside the tolerance of 3.
    img->grayscale = true;
    img->x = 600;
    img->y = 1200;
    img->xScale = img->yScale = 3;
    // Luma of pure blue and of yellow.
    expectPixels({{"gray blue", 585, 1200, 29, 29, 29}, {"gray yellow", 615, 1200, 226, 226, 226}}, 3);
}

TEST_F(Snapshot, MissingImagesDrawAPlaceholderWithoutTheFileName) {
    auto img = engine::newImage(stage, "art/nothing.png", engine::BaseDir::Resource, 200.0, 100.0);
    img->x = 375;
    img->y = 300;
    // The flag is already set when newImage returns, before anything is drawn.
    ASSERT_TRUE(img->missing);
    const std::string file = dir.file("missing.png");
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    Picture pic(file);
    ASSERT_TRUE(pic.ok());
    // The weights add up to 1000, so the result is a thousand times a brightness of 0 to 255, and
    // 60 * 1000 below means a brightness of 60.
    auto luma = [](SDL_Color c) { return c.r * 299 + c.g * 587 + c.b * 114; };
    // A tile filling its box, with a darker edge, round corners and nothing outside.
    const SDL_Color inside = pic.at(375, 330);
    EXPECT_GT(luma(inside), 60 * 1000);
    // The box spans 275 to 475 by 250 to 350, so x 275 is its first column.
    EXPECT_LT(luma(pic.at(275, 330)), luma(inside));  // the edge on the left
    EXPECT_EQ(pic.at(275, 250).r, 0);                 // the corner is round
    EXPECT_EQ(pic.at(270, 300).r, 0);                 // outside
    // No file name on it: the tile is clear of ink.
    auto ink = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 285; x < 430; ++x) {
                // Each pixel is compared with one further right in the same row, so shading that
                // changes only from top to bottom does not count as ink.
                const SDL_Color c = pic.at(x, y), ref = pic.at(440, y);  // clear of the name and the corners
                n += std::abs(c.r - ref.r) + std::abs(c.g - ref.g) + std::abs(c.b - ref.b) > 30 ? 1 : 0;
            }
        return n;
    };
    // The two calls look at a strip along the top and one in the lower half; rows 272 to 299 are
    // not checked.
    EXPECT_EQ(ink(252, 272), 0) << "no file name in the corner";
    EXPECT_EQ(ink(300, 345), 0);
}

TEST_F(Snapshot, TextIsDrawnInItsColourAndAlignment) {
    engine::TextOptions o;
    o.parent = stage;
    o.text = "MMMM";
    o.fontSize = 40;
    o.width = 400;
    o.align = engine::TextAlign::Right;
    o.x = 375;
    o.y = 800;
    auto t = engine::newText(o);
    t->setFillColor(1, 0, 0);
    const std::string file = dir.file("text.png");
    ASSERT_TRUE(engine::snapshotPng(*e, file));
    Picture pic(file);
    ASSERT_TRUE(pic.ok());
    // The box spans x 175..575; right-aligned ink sits in its right half only.
    int right = 0, left = 0, wrongColour = 0;
    for (int y = 770; y < 830; ++y) {
        for (int x = 150; x < 600; ++x) {
            SDL_Color c = pic.at(x, y);
            // Faint pixels at the glyphs' soft edges are left out, so both the side and the colour
            // are judged on solid ink.
            if (c.r < 128) continue;
            (x >= 375 ? right : left) += 1;
            if (c.g > 60 || c.b > 60) ++wrongColour;
        }
    }
    // Without this a picture with no text at all would pass the two checks below.
    EXPECT_GT(right, 300);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(wrongColour, 0);
}

TEST_F(Snapshot, BadNumbersDrawNothingAndNeverCrash) {
    const double nan = std::nan(""), inf = 1.0 / 0.0;
    auto a = engine::newRect(stage, nan, 100, 100, 100);
    auto b = engine::newRect(stage, 100, 100, inf, 100);
    auto c = engine::newRoundedRect(stage, 100, 100, 100, 100, nan);
    c->strokeWidth = nan;
    auto d = engine::newRect(stage, 100, 100, 100, 100);
    // The scale is finite, but sizes worked out from it are far beyond what an int can hold.
    d->xScale = 1e300;
    auto f = engine::newRect(stage, 100, 100, 100, 100);
    f->alpha = nan;
    auto g = engine::newRect(stage, 100, 100, -50, 100);
    auto img = engine::newImage(stage, "art/sheet.png");
    img->frame = engine::Image::Frame{};
    auto rot = engine::newImage(stage, "art/halves.png");
    rot->rotation = inf;
    engine::TextOptions o;
    o.parent = stage;
    o.text = "x";
    o.fontSize = nan;
    engine::newText(o);
    // The same options are used again, so the second text differs from the first only in its size.
    o.fontSize = 1e12;
    engine::newText(o);
    auto box = engine::newContainer(stage, nan, 100);
    engine::newRect(box.get(), 0, 0, 10, 10);
    (void)a, (void)b, (void)g;
    // One point is probed, clear of the finite boxes above. The weightier check is inside
    // expectPixels: the snapshot must succeed and give a readable picture of full size.
    expectPixels({{"nothing sane was asked for", 375, 900, 0, 0, 0}});
}

TEST_F(Snapshot, AWrongFileNameFailsWithALogLine) {
    EXPECT_FALSE(engine::snapshotPng(*e, dir.path() + "/no/such/folder/shot.png"));
    // Must be an ASSERT: calling back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("snapshot"), std::string::npos);
}

}  // namespace
