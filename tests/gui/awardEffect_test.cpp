// gUI's award lines and the two players.
#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

namespace {

// Three lines are enough to see a first, a middle and a last step. The fourth number of each is
// its count.
const json kThree = json::array({{1, 2, 0, 100}, {2, 3, 0, 2}, {3, 5, 10, 500}});

// Gives an empty string when the line has no count, so a comparison fails instead of reading a
// null pointer.
std::string countOf(engine::Group& line) {
    for (const auto& c : line.children())
        if (c->name == "txtNum") return static_cast<ui::StrokeText*>(c.get())->getText();
    return "";
}

}  // namespace

// Gains carry a plus sign just as losses carry a minus.
TEST(AwardEffect, CountTexts) {
    World w;
    auto minus = w.gui().awards.createAwardEffect({1, 2, 0, -20});
    auto plus = w.gui().awards.createAwardEffect({1, 2, 0, 20});
    EXPECT_EQ(countOf(*minus), "-20");
    EXPECT_EQ(countOf(*plus), "+20");
    // The count stands 10 right of the icon's shown width.
    auto* icon = w.t.findByName("icon", plus.get());
    auto* num = w.t.findByName("txtNum", plus.get());
    ASSERT_TRUE(icon && num);
    // The icon's width is unscaled, so it has to be multiplied by xScale before the gap of 10 is
    // added.
    EXPECT_NEAR(num->x, icon->width() * icon->xScale + 10, 1e-9);
}

// This line's icon is itself a piece of stroked text, not a picture.
TEST(AwardEffect, AServantPillHasNoCountText) {
    World w;
    auto line = w.gui().awards.createAwardEffect({3, 0, 1, 2});
    EXPECT_EQ(w.t.findByName("txtNum", line.get()), nullptr);
    EXPECT_EQ(w.t.findByName("icon", line.get())->className, "StrokeText");
}

// Three steps of 800 ms put the callback at 2400, one full step after the last sound at 1600 and
// before the last line has gone. The group outlives its lines, so removing it is left to the
// caller.
TEST(AwardEffect, NormalPaceSoundsEvery800MsAndEndsAfterTheLastStep) {
    World w;
    const int64_t t0 = w.t.now();
    int64_t doneAt = -1;
    auto g = w.gui().awards.createAwardFullEffect(kThree, [&] { doneAt = w.t.now(); });
    EXPECT_EQ(g->numChildren(), 1);
    // The last line leaves at 1600 + 1500 = 3100, so 3200 is just late enough to find the group
    // empty.
    w.t.advance(3200);
    std::vector<int64_t> at;
    for (int64_t t : w.playTimes("get1")) at.push_back(t - t0);
    EXPECT_EQ(at, (std::vector<int64_t>{0, 800, 1600}));
    EXPECT_EQ(doneAt - t0, 2400);
    EXPECT_FALSE(g->isDead());
    EXPECT_EQ(g->numChildren(), 0);  // the last line went 1500 ms after its sound
}

// Follows one line through its 1500 ms: at 750 it has risen by 50 and is still opaque, at 1250 it
// is half faded, and by 1550 it is gone.
TEST(AwardEffect, LinesRiseAndFade) {
    World w;
    auto g = w.gui().awards.createAwardFullEffect(json::array({{1, 2, 0, 100}}));
    // Held, so that it can still be asked whether it is dead once it is taken away.
    const auto line = g->child(1)->shared_from_this();
    w.t.advance(750);
    EXPECT_NEAR(line->y, -50, 1);
    EXPECT_DOUBLE_EQ(line->alpha, 1);
    w.t.advance(500);
    EXPECT_NEAR(line->alpha, 0.5, 0.05);
    w.t.advance(300);
    EXPECT_TRUE(line->isDead());
}

// Steps are 300 ms apart and the callback comes 700 ms after the last step ends: 3 * 300 + 700 =
// 1600. Unlike the normal player, this one takes its group away at the end.
TEST(AwardEffect, FastPace) {
    World w;
    const int64_t t0 = w.t.now();
    int64_t doneAt = -1;
    auto g = w.gui().awards.createAwardFullEffectFast(kThree, [&] { doneAt = w.t.now(); });
    w.t.advance(2000);
    std::vector<int64_t> at;
    for (int64_t t : w.playTimes("get1")) at.push_back(t - t0);
    EXPECT_EQ(at, (std::vector<int64_t>{0, 300, 600}));
    EXPECT_EQ(doneAt - t0, 1600);
    EXPECT_TRUE(g->isDead());
}

// The two players differ with nothing to show. The normal one calls back at once, so a caller must
// be ready for that before it holds the returned group; the fast one still waits its closing 700
// ms.
TEST(AwardEffect, AnEmptyList) {
    World w;
    bool done = false;
    auto g = w.gui().awards.createAwardFullEffect(json::array(), [&] { done = true; });
    EXPECT_TRUE(done);  // before the player returned
    EXPECT_FALSE(g->isDead());

    const int64_t t0 = w.t.now();
    int64_t fastAt = -1;
    auto f = w.gui().awards.createAwardFullEffectFast(json::array(), [&] { fastAt = w.t.now(); });
    EXPECT_EQ(fastAt, -1);
    w.t.advance(1000);
    EXPECT_EQ(fastAt - t0, 700);
    EXPECT_TRUE(f->isDead());
    EXPECT_TRUE(w.playTimes("get1").empty());
}

// Removing the group cancels the remaining steps and the callback too, so code waiting for that
// callback is never told. The one sound is the first line's, played at 0 ms.
TEST(AwardEffect, ARemovedGroupPlaysNoMore) {
    World w;
    bool done = false;
    auto g = w.gui().awards.createAwardFullEffect(kThree, [&] { done = true; });
    w.t.advance(100);
    g->removeSelf();
    w.t.advance(3000);
    EXPECT_EQ(w.playTimes("get1").size(), 1u);
    EXPECT_FALSE(done);
}
