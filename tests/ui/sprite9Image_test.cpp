// the nine-slice image.
#include <gtest/gtest.h>

#include "client/ui/loader.hpp"
#include "harness/caseName.hpp"
#include "ui/ui_test_util.hpp"

using testing_harness::TestEngine;

namespace {

struct EdgeCase {
    double w, h;
    double cols[3];  // left, middle, right
    double rows[3];  // top, middle, bottom
};

class NineSliceDefaults : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(NineSliceDefaults, ColumnsAndRows) {
    const auto c = GetParam();
    const ui::Edges e = ui::defaultEdges(c.w, c.h);
    const double top = e[0], right = e[1], bottom = e[2], left = e[3];
    EXPECT_EQ(left, c.cols[0]);
    EXPECT_EQ(c.w - left - right, c.cols[1]);
    EXPECT_EQ(right, c.cols[2]);
    EXPECT_EQ(top, c.rows[0]);
    EXPECT_EQ(c.h - top - bottom, c.rows[1]);
    EXPECT_EQ(bottom, c.rows[2]);
    // The frames of a built image have the same sizes.
    TestEngine t;
    const std::string path = "test/nine" + std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + ".png";
    t->images.setManifestSize(path, c.w, c.h);
    auto img = ui::newSprite9Image({.path = path});
    ASSERT_TRUE(img);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            auto& f = *img->subImg[row * 3 + col + 1]->frame;
            EXPECT_EQ(f.w, c.cols[col]) << "frame " << row * 3 + col + 1;
            EXPECT_EQ(f.h, c.rows[row]) << "frame " << row * 3 + col + 1;
        }
    }
    // At its natural size the slices tile the picture exactly.
    EXPECT_DOUBLE_EQ(img->width(), c.w);
    EXPECT_DOUBLE_EQ(img->height(), c.h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NineSliceDefaults,
                         ::testing::Values(EdgeCase{100, 60, {34, 33, 33}, {20, 20, 20}},
                                           EdgeCase{101, 61, {35, 33, 33}, {20, 20, 21}},
                                           EdgeCase{102, 62, {34, 34, 34}, {20, 20, 22}},
                                           EdgeCase{90, 90, {30, 30, 30}, {30, 30, 30}},
                                           EdgeCase{10, 4, {4, 3, 3}, {1, 1, 2}},
                                           EdgeCase{2, 2, {2, 0, 0}, {0, 0, 2}}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.w, "x", c.h);
                         });

TEST(NineSlice, FrameRectangles) {
    auto f = ui::sliceFrames(100, 60, {10, 20, 15, 5});
    const std::array<std::array<double, 4>, 9> want = {{{0, 0, 5, 10},
                                                        {5, 0, 75, 10},
                                                        {80, 0, 20, 10},
                                                        {0, 10, 5, 35},
                                                        {5, 10, 75, 35},
                                                        {80, 10, 20, 35},
                                                        {0, 45, 5, 15},
                                                        {5, 45, 75, 15},
                                                        {80, 45, 20, 15}}};
    EXPECT_EQ(f, want);
}

struct NineSliceTest : ::testing::Test {
    TestEngine t;
    ui::Sprite9InfoCache cache;  // the kit's
    void SetUp() override { t->images.setManifestSize("test/panel.png", 100, 100); }
    ui::Sprite9ImagePtr make(double w, double h, double ax = 0.5, double ay = 0.5) {
        auto img = ui::newSprite9Image({.path = "test/panel.png",
                                        .width = w,
                                        .height = h,
                                        .edge = ui::Edges{20, 20, 20, 20},
                                        .anchorX = ax,
                                        .anchorY = ay,
                                        .infoCache = &cache});
        EXPECT_TRUE(img);
        return img;
    }
};

// Slice sizes and positions (in the group) at a size.
struct SliceCase {
    double w, h;
    int frame;
    double x, y, sw, sh;
};

class NineSliceLayout : public NineSliceTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(NineSliceLayout, Slices) {
    const auto c = GetParam();
    auto img = make(c.w, c.h);
    auto& s = *img->subImg[c.frame];
    EXPECT_DOUBLE_EQ(s.x, c.x);
    EXPECT_DOUBLE_EQ(s.y, c.y);
    EXPECT_DOUBLE_EQ(s.width(), c.sw);
    EXPECT_DOUBLE_EQ(s.height(), c.sh);
}

INSTANTIATE_TEST_SUITE_P(
    At400x200, NineSliceLayout,
    ::testing::Values(SliceCase{400, 200, 1, 0, 0, 20, 20}, SliceCase{400, 200, 2, 20, 0, 360, 20},
                      SliceCase{400, 200, 3, 380, 0, 20, 20}, SliceCase{400, 200, 4, 0, 20, 20, 160},
                      SliceCase{400, 200, 5, 20, 20, 360, 160}, SliceCase{400, 200, 6, 380, 20, 20, 160},
                      SliceCase{400, 200, 7, 0, 180, 20, 20}, SliceCase{400, 200, 8, 20, 180, 360, 20},
                      SliceCase{400, 200, 9, 380, 180, 20, 20},
                      // Smaller than the fixed slices: the middle slices go to zero.
                      SliceCase{30, 30, 5, 20, 20, 0, 0}, SliceCase{30, 30, 3, 10, 0, 20, 20},
                      SliceCase{30, 30, 9, 10, 10, 20, 20}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.w, "x", c.h, "frame", c.frame);
                         });

TEST_F(NineSliceTest, BuiltAsSpecified) {
    auto g = ui::newGroup();
    auto img = ui::newSprite9Image({.path = "test/panel.png", .x = 50, .y = 60, .parent = g.get()});
    ASSERT_TRUE(img);
    EXPECT_EQ(img->className, "Sprite9Image");
    EXPECT_EQ(img->parent(), g.get());
    EXPECT_EQ(img->x, 50);
    ASSERT_EQ(img->numChildren(), 9);
    // Drawing order: corners 1, 3, 9, 7, edges 2, 6, 8, 4, centre 5.
    const int order[9] = {1, 3, 9, 7, 2, 6, 8, 4, 5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(img->child(i + 1), img->subImg[order[i]].get()) << i;
    EXPECT_EQ(img->corner_t.size(), 4u);
    EXPECT_EQ(img->border_t.size(), 4u);
    EXPECT_EQ(img->center.get(), img->subImg[5].get());
    for (auto& [n, s] : img->subImg) {
        EXPECT_EQ(s->anchorX, 0);
        EXPECT_EQ(s->anchorY, 0);
        EXPECT_EQ(s->path, "test/panel.png");
    }
    // Size defaults to the picture's; anchored at its centre.
    EXPECT_DOUBLE_EQ(img->width(), 100);
    EXPECT_DOUBLE_EQ(img->height(), 100);
    auto b = img->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.yMin, 10);
}

TEST_F(NineSliceTest, AssigningWidthKeepsHeightAndBack) {
    auto img = make(400, 200);
    img->setWidth(300);
    EXPECT_DOUBLE_EQ(img->width(), 300);
    EXPECT_DOUBLE_EQ(img->height(), 200);
    EXPECT_DOUBLE_EQ(img->subImg[2]->width(), 260);
    img->setProperty("height", 120);
    EXPECT_DOUBLE_EQ(img->width(), 300);
    EXPECT_DOUBLE_EQ(img->height(), 120);
    EXPECT_DOUBLE_EQ(*img->getProperty("height"), 120);
    EXPECT_DOUBLE_EQ(*img->getProperty("width"), 300);
    img->setSize(std::nullopt, 90);
    EXPECT_DOUBLE_EQ(img->width(), 300);
    EXPECT_DOUBLE_EQ(img->height(), 90);
}

TEST_F(NineSliceTest, TweenOfWidthResizesEveryFrame) {
    auto img = make(100, 100, 0, 0);
    engine::TransitionParams tp;
    tp.time = 400;
    tp.set("width", 500);
    t->transitions.to(img, tp);
    double last = 100;
    for (int i = 0; i < 8; ++i) {
        t.advance(50);
        const double w = img->width();
        EXPECT_GT(w, last);
        EXPECT_DOUBLE_EQ(img->subImg[5]->width(), w - 40);  // the centre follows
        EXPECT_DOUBLE_EQ(img->subImg[3]->x, w - 20);
        last = w;
    }
    EXPECT_DOUBLE_EQ(img->width(), 500);
    EXPECT_DOUBLE_EQ(img->height(), 100);
}

TEST_F(NineSliceTest, FillColorTintsAllNine) {
    auto img = make(200, 200);
    img->setFillColor(1, 0, 0);
    for (auto& [n, s] : img->subImg) EXPECT_EQ(s->fill, (engine::Color{1, 0, 0, 1})) << n;
    img->setFillColor(0.5);
    for (auto& [n, s] : img->subImg) EXPECT_EQ(s->fill, (engine::Color{0.5, 1, 1, 1})) << n;
}

struct GrowCase {
    double ax, ay;
    double xMin, yMin, xMax, yMax;  // content bounds after growing from 100 x 100 to 300 x 200 at (400, 400)
};

class NineSliceGrow : public NineSliceTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(NineSliceGrow, AnchorsHoldAcrossResize) {
    const auto c = GetParam();
    auto img = make(100, 100, c.ax, c.ay);
    img->x = 400;
    img->y = 400;
    img->setSize(300, 200);
    auto b = img->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, c.xMin);
    EXPECT_DOUBLE_EQ(b.yMin, c.yMin);
    EXPECT_DOUBLE_EQ(b.xMax, c.xMax);
    EXPECT_DOUBLE_EQ(b.yMax, c.yMax);
}

INSTANTIATE_TEST_SUITE_P(Anchors, NineSliceGrow,
                         ::testing::Values(GrowCase{0, 0, 400, 400, 700, 600},          // right and down
                                           GrowCase{0.5, 0.5, 250, 300, 550, 500},     // around the centre
                                           GrowCase{1, 1, 100, 200, 400, 400}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName("anchor", c.ax, c.ay);
                         });

TEST_F(NineSliceTest, SetAnchorAnchorsTheGroupByItsChildren) {
    auto img = make(100, 100);
    ui::setAnchor(img, 0, 1);
    EXPECT_TRUE(img->anchorChildren);
    EXPECT_EQ(img->anchorX, 0);
    EXPECT_EQ(img->anchorY, 1);
    auto b = img->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.yMax, 0);
}

TEST_F(NineSliceTest, PictureMeasuredOncePerPath) {
    for (int i = 0; i < 20; ++i) make(50 + i, 50);
    EXPECT_EQ(cache.size(), 1u);
    // The kit's cache holds the size measured first, for the run.
    t->images.setManifestSize("test/panel.png", 10, 10);
    auto img = ui::newSprite9Image({.path = "test/panel.png", .infoCache = &cache});
    EXPECT_DOUBLE_EQ(img->width(), 100);
    // Another client's kit starts empty: nothing is shared across the process.
    ui::Sprite9InfoCache other;
    EXPECT_DOUBLE_EQ(ui::newSprite9Image({.path = "test/panel.png", .infoCache = &other})->width(), 10);
}

TEST(NineSliceKit, EachWidgetKitHoldsItsOwnCache) {
    TestEngine t;
    client::Ui kit(t.e());
    EXPECT_EQ(kit.sprite9Info.size(), 0u);
    t->images.setManifestSize("test/panel.png", 100, 100);
    kit.sprite9Info.info("test/panel.png");
    EXPECT_EQ(kit.sprite9Info.size(), 1u);
    EXPECT_DOUBLE_EQ(kit.sprite9Info.info("test/panel.png").width, 100);
}

TEST_F(NineSliceTest, BadPathStopsOnlyThatConstruction) {
    auto g = ui::newGroup();
    t.logLines.clear();
    EXPECT_FALSE(ui::newSprite9Image({.path = "", .parent = g.get()}));
    EXPECT_EQ(g->numChildren(), 0);
    ASSERT_FALSE(t.logLines.empty());
    EXPECT_NE(t.logLines.back().find("Failed to find image ''"), std::string::npos);
    // Absent art is drawn as a placeholder, not an error.
    auto img = ui::newSprite9Image({.path = "test/absent.png", .parent = g.get()});
    ASSERT_TRUE(img);
    EXPECT_DOUBLE_EQ(img->width(), engine::ImageStore::kPlaceholderSize);
}

}  // namespace
