// The office, title and VIP pictures of the player, and the archive download bar.
#include <cmath>

#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "figure/figureWorld.hpp"

using figure_test::FigureWorld;

namespace {

// Rank 7 and VIP level 5 are what calls without arguments must show.
struct Images : ::testing::Test {
    FigureWorld w;
    void SetUp() override {
        auto& d = w.user().data;
        d.officeLV = 7;
        d.honorID = 0;
        d.vipLV = 5;
    }
    // The picture paths of an object: its own, or its children's bottom to top.
    static std::vector<std::string> paths(const engine::ObjectPtr& o) {
        std::vector<std::string> out;
        // A null object and an object without pictures both give an empty list, so an expected {}
        // doesn't tell them apart.
        if (!o) return out;
        // An image answers with its own path alone. A group is searched one level deep, and
        // children of other kinds are skipped.
        if (o->kind == engine::Kind::Image) return {static_cast<engine::Image&>(*o).path};
        if (o->isGroup())
            for (const auto& c : static_cast<engine::Group&>(*o).children())
                if (c->kind == engine::Kind::Image) out.push_back(static_cast<engine::Image&>(*c).path);
        return out;
    }
};

// The stamp for the fixture's rank 7: the background first, the office name above it.
const std::vector<std::string> kStamp7{"assets/image/bg/bg52.png", "assets/image/office/name1/7.png"};

}  // namespace

TEST_F(Images, OfficeNameAndStamp) {
    EXPECT_EQ(paths(w.user().createOfficeNameImg()), std::vector<std::string>{"assets/image/office/name/7.png"});
    EXPECT_EQ(paths(w.user().createOfficeNameImg(12)), std::vector<std::string>{"assets/image/office/name/12.png"});
    auto stamp = w.user().createOfficeStamp();
    EXPECT_EQ(stamp->kind, engine::Kind::Group);
    EXPECT_EQ(paths(stamp), kStamp7);
    EXPECT_EQ(paths(w.user().createOfficeStamp(3)),
              (std::vector<std::string>{"assets/image/bg/bg52.png", "assets/image/office/name1/3.png"}));
}

TEST_F(Images, OfficeOrTitleShowsTheTitleOnlyForATitleID) {
    struct Case {
        std::optional<int64_t> honor;
        int64_t ownHonor;
        std::vector<std::string> paths;
    };
    // An id from the caller wins over the player's own, even when it is 0: {0, 64} shows the
    // stamp, while a missing id with own 64 shows title 64.
    const Case cases[] = {
        {63, 0, {"assets/image/user/palace/title/63.png"}},
        {84, 0, kStamp7},  // an outfit without a title
        {0, 64, kStamp7},
        {{}, 64, {"assets/image/user/palace/title/64.png"}},
        {{}, 0, kStamp7},
    };
    for (const Case& c : cases) {
        w.user().data.honorID = c.ownHonor;
        // The office argument stays empty, so each fallback to the stamp shows the player's rank
        // 7.
        EXPECT_EQ(paths(w.user().createOfficeOrTitel(std::nullopt, c.honor)), c.paths)
            << c.honor.value_or(-1) << " own " << c.ownHonor;
    }
}

TEST_F(Images, HonourAndVipPictures) {
    struct Case {
        std::optional<int64_t> vip, honor;
        int64_t ownHonor;
        std::vector<std::string> honorImg, vipOrHonor;
    };
    // The honour picture goes before the VIP picture: {5, 66} shows title 66, while {5, 0} shows
    // VIP 5. A VIP level of 0 or -1 draws nothing, and missing arguments come from the record, as
    // in the last two cases.
    const Case cases[] = {
        {5, 66, 0, {"assets/image/user/title/66.png"}, {"assets/image/user/title/66.png"}},
        {5, 0, 0, {}, {"assets/image/vip/vip5.png"}},
        {3, 84, 0, {}, {"assets/image/vip/vip3.png"}},
        {0, 0, 0, {}, {}},
        {-1, 84, 0, {}, {}},
        {{}, {}, 62, {"assets/image/user/title/62.png"}, {"assets/image/user/title/62.png"}},
        {{}, {}, 0, {}, {"assets/image/vip/vip5.png"}},
    };
    for (const Case& c : cases) {
        w.user().data.honorID = c.ownHonor;
        // -9 marks a missing argument in the message only; -1 would be ambiguous, as it is one of
        // the tested VIP levels.
        const std::string what = std::to_string(c.vip.value_or(-9)) + "/" + std::to_string(c.honor.value_or(-9));
        EXPECT_EQ(paths(w.user().createHonorImg(c.honor)), c.honorImg) << what;
        auto img = w.user().createVipOrHonrImg(c.vip, c.honor);
        EXPECT_EQ(paths(img), c.vipOrHonor) << what;
        // A picture without an expected honour path must be the VIP one, which is shown at 0.8,
        // while the honour picture keeps its full size.
        if (img && c.honorImg.empty()) {
            EXPECT_DOUBLE_EQ(img->xScale, 0.8) << what;
            EXPECT_DOUBLE_EQ(img->yScale, 0.8) << what;
        }
        if (img && !c.honorImg.empty()) {
            EXPECT_EQ(img->xScale, 1) << what;
        }
    }
}

TEST(DownloadProgress, ABarOfTheScreenWidthFilledFromTheLeft) {
    FigureWorld w;
    auto bar = client::UserModel::createDownloadProgress();
    ASSERT_TRUE(bar && bar->bg && bar->bar);
    EXPECT_EQ(bar->parent(), &w.te.stage());
    EXPECT_EQ(bar->maxProgress, 100);
    EXPECT_EQ(bar->bg->width(), 750);
    EXPECT_EQ(bar->bg->height(), 10);
    const auto bg = client::GColor::hex("ceeefe");
    EXPECT_EQ(bar->bg->fill, (engine::Color{bg[0], bg[1], bg[2], 1}));
    EXPECT_EQ(bar->bg->strokeWidth, 5);
    EXPECT_EQ(bar->bg->strokeColor, (engine::Color{0, 0, 0, 0.9}));
    const auto fill = client::GColor::hex("0fd700");
    EXPECT_EQ(bar->bar->fill, (engine::Color{fill[0], fill[1], fill[2], 1}));
    // Anchored on its left edge, the 750 wide bar at -375 spans -375 to 375. Scaling then shrinks
    // it from the right end only; a centred anchor would pull both ends in.
    EXPECT_EQ(bar->bar->anchorX, 0);
    EXPECT_EQ(bar->bar->x, -375);
    EXPECT_EQ(bar->bar->width(), 750);
    // The fill's left edge stays on the background's left edge whatever its scale.
    bar->setCurProgress(30);
    EXPECT_DOUBLE_EQ(bar->bar->contentBounds().xMin, bar->bg->contentBounds().xMin);
}

TEST(DownloadProgress, ValuesAreKeptWithinTheRangeOfTheMaximum) {
    FigureWorld w;
    auto bar = client::UserModel::createDownloadProgress();
    // A value is raised to at least 0.01 before it is divided by the maximum of 100, so an empty
    // bar has scale 0.0001 rather than 0.
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 0.01 / 100);  // empty at the start
    struct Case {
        double value, scale;
    };
    // The upper limit is the maximum itself: 250 of 100 counts as 100 and gives 1. NAN must land
    // on the lower limit, which needs care because every ordered comparison with NAN is false.
    for (const Case& c : {Case{50, 0.5}, Case{100, 1}, Case{250, 1}, Case{0, 0.0001}, Case{-3, 0.0001},
                          Case{NAN, 0.0001}, Case{0.01, 0.0001}}) {
        bar->setProgressValue(c.value);
        EXPECT_DOUBLE_EQ(bar->bar->xScale, c.scale) << c.value;
    }
}

TEST(DownloadProgress, CurrentValueIsKeptAndShownAgainAfterTheMaximumGrows) {
    FigureWorld w;
    auto bar = client::UserModel::createDownloadProgress();
    bar->setCurProgress(50);
    EXPECT_EQ(bar->curProgress, 50);
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 0.5);
    bar->addMaxProgress(100);
    EXPECT_EQ(bar->maxProgress, 200);
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 0.5);  // until the value is shown again
    // Without an argument the stored 50 is shown again, now against the new maximum: 50 / 200 =
    // 0.25.
    bar->setCurProgress();
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 0.25);
    bar->setMaxProgress(400);
    bar->setCurProgress(100);
    // The same scale from other numbers: 100 / 400.
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 0.25);
    // setProgressValue shows a value without storing it.
    bar->setProgressValue(400);
    EXPECT_EQ(bar->curProgress, 100);
    EXPECT_DOUBLE_EQ(bar->bar->xScale, 1);
}

TEST(DownloadProgress, AMaximumOfZeroOrLessFillsNothing) {
    FigureWorld w;
    auto bar = client::UserModel::createDownloadProgress();
    // These maximums must give exactly 0, not the small scale of an empty bar. A plain division of
    // 5 by them would give an infinite, a negative and a NAN scale.
    for (double max : {0.0, -10.0, double(NAN)}) {
        bar->setMaxProgress(max);
        bar->setCurProgress(5);
        EXPECT_EQ(bar->bar->xScale, 0) << max;
    }
}
