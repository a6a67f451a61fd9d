// The player's figure from the player-figure sheet: a body (honour outfit or office robe)
// under a head, the head portrait cut from it, and the pictures that miss a frame.
#include <gtest/gtest.h>

#include "figure/figureWorld.hpp"

using figure_test::FigureWorld;
using Frames = std::vector<std::string>;

namespace {

// The player's own record that calls without arguments fall back on: head 3 and robe 7, with
// honour id 0 for no outfit. Tests that need an outfit set honorID themselves.
struct Figure : ::testing::Test {
    FigureWorld w;
    void SetUp() override {
        auto& d = w.user().data;
        d.figureID = 3;
        d.officeLV = 7;
        d.honorID = 0;
    }
};

}  // namespace

TEST_F(Figure, BodyIsTheOutfitOrTheRobeWithTheHeadOnTop) {
    struct Case {
        const char* what;
        std::optional<int64_t> figure, office, honor;
        int64_t ownHonor;
        Frames frames;
    };
    // Without a figure the whole body comes from the player's record. With a figure the record is
    // left out instead: 1005 alone wears robe 1, not the player's robe 7 or outfit 65.
    const Case cases[] = {
        {"own robe", {}, {}, {}, 0, {"body/normal/7", "head/3"}},
        {"own honour outfit", {}, {}, {}, 65, {"body/honor/65", "head/3"}},
        {"own outfit without a title", {}, {}, {}, 84, {"body/honor/84", "head/3"}},
        {"own: the other arguments are ignored", {}, 12, 62, 0, {"body/normal/7", "head/3"}},
        {"a figure alone: rank 1, no title", 1005, {}, {}, 65, {"body/normal/1", "head/1005"}},
        {"a figure and a rank", 2, 12, {}, 0, {"body/normal/12", "head/2"}},
        {"a figure in an outfit", 2, 12, 62, 0, {"body/honor/62", "head/2"}},
        {"rank 0 robe", 10, 0, 0, 0, {"body/normal/0", "head/10"}},
        {"rank 18 robe", 1001, 18, 0, 0, {"body/normal/18", "head/1001"}},
    };
    for (const Case& c : cases) {
        // Set for each case, since all of them share one world and the last value would carry
        // over.
        w.user().data.honorID = c.ownHonor;
        auto g = w.user().createBody(c.figure, c.office, c.honor);
        ASSERT_TRUE(g) << c.what;
        // The children are listed bottom to top, so this also fixes the order: body first, head
        // above it.
        EXPECT_EQ(w.frames(*g), c.frames) << c.what;
        for (const auto& part : g->children()) {
            EXPECT_EQ(part->x, 0) << c.what;
            EXPECT_EQ(part->y, 0) << c.what;
        }
    }
}

TEST_F(Figure, FramesTheSheetLacksAreLeftOut) {
    struct Case {
        int64_t figure, office, honor;
        Frames frames;
    };
    // Each part is looked up by itself, and a missing one neither drops the other nor gets a
    // substitute: {4, 3, 69} shows the head alone, although robe 3 exists. With both missing the
    // result is still a group, only empty.
    const Case cases[] = {
        {11, 3, 0, {"body/normal/3"}},     // no head 11
        {1000, 3, 0, {"body/normal/3"}},   // the female ids begin at 1001
        {4, 19, 0, {"head/4"}},            // no robe above 18
        {4, 3, 69, {"head/4"}},            // no outfit 69
        {-1, -5, 0, {}},
        {0, 0, -2, {"body/normal/0"}},     // a negative honour id wears the robe
    };
    for (const Case& c : cases) {
        auto g = w.user().createBody(c.figure, c.office, c.honor);
        ASSERT_TRUE(g);
        EXPECT_EQ(w.frames(*g), c.frames) << c.figure << " " << c.office << " " << c.honor;
    }
}

TEST(FigureWithoutSheets, AnEmptyGroupWhenNoSheetModuleIsBound) {
    // Builds its own world because the fixture's world has the service bound.
    FigureWorld w({}, false);
    EXPECT_FALSE(w.user().services.figureImage);
    auto g = w.user().createBody(1, 1, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->numChildren(), 0);
    auto head = w.user().createHead();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->numChildren(), 2);  // the touch area and the empty body
}

TEST_F(Figure, TwoFiguresBuildTheSheetImageOnce) {
    w.user().createBody();
    w.user().createBody(1001, 18);
    // Figures 3 and 1001 use different frames of one sheet, so the store holds a single module
    // after both. The world's `sheets` reader is a separate SpriteMod and doesn't add to this
    // count.
    EXPECT_EQ(w.c->spriteMod->loadedCount(), 1u);
}

TEST_F(Figure, HeadIsTheBodyCutByAMaskedContainer) {
    struct Case {
        int64_t figure;
        double scale, y;
    };
    // Scale and height follow the figure id, and the change falls between 1000 and 1001: 0.9 at y
    // 232 before it, 0.81 at y 220 after it. Id 1000 has no head frame, yet its body is placed all
    // the same.
    for (const Case& c : {Case{10, 0.9, 232}, Case{1000, 0.9, 232}, Case{1001, 0.81, 220}, Case{1010, 0.81, 220}}) {
        auto head = w.user().createHead(c.figure, 5, 0);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->kind, engine::Kind::Container);
        EXPECT_EQ(head->width(), 103);
        EXPECT_EQ(head->height(), 150);
        ASSERT_EQ(head->numChildren(), 2);

        // Children count from 1, bottom first, so the touch area lies under the body.
        auto* area = head->child(1);
        EXPECT_EQ(area->kind, engine::Kind::Rect);
        EXPECT_EQ(area->width(), 300);
        EXPECT_EQ(area->height(), 300);
        EXPECT_DOUBLE_EQ(area->alpha, 0.01);

        auto* body = head->child(2);
        ASSERT_TRUE(body->isGroup());
        EXPECT_EQ(body->x, -5) << c.figure;
        EXPECT_DOUBLE_EQ(body->y, c.y) << c.figure;
        EXPECT_DOUBLE_EQ(body->xScale, c.scale) << c.figure;
        EXPECT_DOUBLE_EQ(body->yScale, c.scale) << c.figure;

        EXPECT_EQ(head->mask.path, "assets/image/other/mask5.jpg");
        EXPECT_EQ(head->mask.x, 0);
        EXPECT_EQ(head->mask.y, 68);
        EXPECT_DOUBLE_EQ(head->mask.xScale, 0.59);
        EXPECT_DOUBLE_EQ(head->mask.yScale, 0.6);
    }
}

TEST_F(Figure, HeadDefaultsEachArgumentToThePlayersOwn) {
    w.user().data.honorID = 66;
    struct Case {
        std::optional<int64_t> figure, office, honor;
        Frames frames;
    };
    // Unlike createBody, createHead fills in each missing argument separately: 1002 alone keeps
    // the player's outfit 66, where createBody would put on robe 1. An honour of 0 counts as
    // given, so it switches from the outfit to robe 9.
    const Case cases[] = {
        {{}, {}, {}, {"body/honor/66", "head/3"}},
        {1002, {}, {}, {"body/honor/66", "head/1002"}},
        {1002, 9, 0, {"body/normal/9", "head/1002"}},
        {{}, 9, 0, {"body/normal/9", "head/3"}},
    };
    for (const Case& c : cases) {
        auto head = w.user().createHead(c.figure, c.office, c.honor);
        ASSERT_EQ(head->numChildren(), 2);
        // The cast relies on child 2 being the body group, and the count checked just before keeps
        // the index in range.
        EXPECT_EQ(w.frames(static_cast<engine::Group&>(*head->child(2))), c.frames);
    }
}
