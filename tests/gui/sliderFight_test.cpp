// gUI's sliders, fight hit and skeletal figures.
#include <filesystem>

#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

TEST(Slider, KnobAndValueFollowSetValue) {
    World w;
    client::SliderOptions o;
    // With default options the knob starts at the left end of its travel, -220, which is value 0.
    // The travel is 440 wide and centred on the slider, so a value v puts the knob at (v - 0.5) *
    // 440.
    auto s = w.gui().sliders.newSlider(o);
    EXPECT_DOUBLE_EQ(s->_iWidthCircle, 440);
    EXPECT_DOUBLE_EQ(s->_iWidthBg, 220);
    EXPECT_DOUBLE_EQ(s->_imgCircle->x, -220);
    // 0.5 gives 0 and 1 gives 220. The values 2 and -1 lie outside 0 to 1 and land on the nearer
    // end, 220 and -220, so the knob can't leave its track.
    for (const auto& [v, x] : std::vector<std::pair<double, double>>{{0.5, 0}, {1, 220}, {2, 220}, {-1, -220}}) {
        s->setValue(v);
        EXPECT_DOUBLE_EQ(s->_imgCircle->x, x) << v;
    }
    s->setValue(0.5);
    // The fill is revealed by sliding a mask, so its offset grows with the value: 470 * 0.5 = 235.
    EXPECT_DOUBLE_EQ(s->_imgProgress->mask.x, 470 * 0.5);
    EXPECT_EQ(s->_imgProgress->mask.path, "ui/assets/mask.jpg");
    // The second style takes the same options but has a wider travel: 460, so it starts at -230.
    auto n = w.gui().sliders.newSliderNew(o);
    EXPECT_DOUBLE_EQ(n->_iWidthCircle, 460);
    EXPECT_DOUBLE_EQ(n->_imgCircle->x, -230);
    EXPECT_DOUBLE_EQ(n->fillWidth, 480);
}

TEST(Slider, DraggingPastTheEndsHoldsTheValue) {
    World w;
    int moved = 0;
    client::SliderOptions o;
    o.value = 0.5;
    o.listener = [&](const client::SliderEvent& e) {
        EXPECT_EQ(e.phase, "moved");
        ++moved;
    };
    auto s = w.gui().sliders.newSlider(o);
    const double x0 = 375, y = 667;
    // The drag ends 400 to the right of the centre although the knob can go only 220, so the value
    // has to stop at 1.
    w.t.drag(x0, y, x0 + 400, y);
    EXPECT_DOUBLE_EQ(s->value, 1);
    EXPECT_DOUBLE_EQ(s->_imgCircle->x, 220);
    // Has to start where the first drag left the knob, at 375 + 220 = 595, or the touch would miss
    // it. Ending at x 0 is 375 left of the centre, again past the end.
    w.t.drag(375 + 220, y, 0, y);
    EXPECT_DOUBLE_EQ(s->value, 0);
    EXPECT_DOUBLE_EQ(s->_imgCircle->x, -220);
    EXPECT_GT(moved, 0);
    // The slider must give up the touch focus on release, or it would keep receiving touches meant
    // for other objects.
    EXPECT_EQ(w.t->stage->focus(), nullptr);
}

TEST(FightAnimation, ShowsTheDamageAndReportsHurtThenEnded) {
    World w;
    auto me = engine::newRect(w.t->stage.get(), 200, 600, 80, 80);
    auto enemy = engine::newRect(w.t->stage.get(), 550, 600, 80, 80);
    // A colour other than white, so that the white fill expected at the hit can only come from the
    // animation.
    enemy->setFillColor(0.5, 0.2, 0.2);
    std::vector<std::pair<std::string, int64_t>> phases;
    client::FightAnimationOptions o;
    o.myObj = me;
    o.enemyObj = enemy;
    o.hurtValue = -1500;
    o.listener = [&](const std::string& p) { phases.emplace_back(p, w.t.now()); };
    auto g = w.gui().fight.createFightAnimation(o);
    EXPECT_NE(w.t.findByName("mask", g.get()), nullptr);
    // Steps in 10 ms until the first report, so the test doesn't depend on the exact moment of the
    // hit. The limit of 400 steps, 4 seconds, makes a missing report fail below instead of looping
    // forever.
    for (int i = 0; i < 400 && phases.empty(); ++i) w.t.advance(10);
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0].first, "hurt");
    auto* num = w.t.findByName("numHurt", g.get());
    ASSERT_TRUE(num);
    const auto paths = w.t.imagePaths(num);
    // -1500 is drawn as one image per character: the minus sign and four digits make five.
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0], client::GUIWidgets::numImagePath(12, "-"));
    EXPECT_EQ(paths[1], client::GUIWidgets::numImagePath(12, "1"));
    EXPECT_EQ(enemy->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(w.played().back(), "raidHit");
    // The end follows the hit by about 1000 ms; the extra 100 leaves room for the frame on which
    // it is reported.
    w.t.advance(1100);
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[1].first, "ended");
    EXPECT_NEAR(static_cast<double>(phases[1].second - phases[0].second), 1000, 20);
    EXPECT_EQ(w.t.findByName("mask", g.get()), nullptr);
}

namespace {

// Puts the skeleton files where newOsselRole looks for the name "stick": assets/bone/stick/. The
// fixture folder has another name, so the files are written under the new one before a figure is
// made.
struct Bones : World {
    Bones() {
        const std::string from = std::string(TEST_FIXTURES_DIR) + "/bone/stickman";
        for (const char* f : {"skeleton.json", "skeleton.atlas"})
            dir.write(std::string("assets/bone/stick/") + f, readFile(from + "/" + f));
    }
    client::OsselRolePtr figure() {
        client::OsselRoleOptions o;
        o.osselName = "stick";
        o.x = 100;
        o.y = 200;
        return gui().newOsselRole(o);
    }
};

}  // namespace

TEST(OsselRole, PosedInIdleAndAdvancedEveryFrame) {
    Bones w;
    auto f = w.figure();
    ASSERT_TRUE(f->figure && f->state);
    EXPECT_EQ(f->name, "assets/bone/stick/skeleton.json");
    EXPECT_DOUBLE_EQ(f->x, 100);
    const auto* track = f->state->current(0);
    ASSERT_TRUE(track && track->animation);
    EXPECT_EQ(track->animation->name, "idle");
    const double t0 = track->time;
    // The idle track starts one second in, not at zero. Track time is in seconds while advance
    // takes milliseconds, so 500 below adds 0.5.
    EXPECT_NEAR(t0, 1, 1e-9);
    EXPECT_DOUBLE_EQ(f->state->defaultMix, 0.2);
    w.t.advance(500);
    EXPECT_NEAR(f->state->current(0)->time - t0, 0.5, 0.02);
    // Clearing the flag freezes the track's time while the engine's frames go on.
    f->isAnimation = false;
    const double paused = f->state->current(0)->time;
    w.t.advance(500);
    EXPECT_DOUBLE_EQ(f->state->current(0)->time, paused);
}

TEST(OsselRole, ARemovedFigureStopsUpdating) {
    Bones w;
    auto f = w.figure();
    int calls = 0;
    f->addUpdateListener([&](int64_t) { ++calls; });
    w.t.advance(100);
    EXPECT_GT(calls, 0);
    f->removeSelf();
    // Read after the removal, so that only calls made by later frames would show up as a
    // difference.
    const int before = calls;
    w.t.advance(200);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(f->frameHandlerActive());
}

TEST(OsselRole, RemovingTheFirstListenerLeavesTheSecond) {
    Bones w;
    auto f = w.figure();
    int first = 0, second = 0;
    // The returned id picks the listener to remove; the one added after it must keep running.
    const int a = f->addUpdateListener([&](int64_t) { ++first; });
    f->addUpdateListener([&](int64_t) { ++second; });
    f->removeUpdateListener(a);
    w.t.advance(100);
    EXPECT_EQ(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(f->updateListenerCount(), 1u);
}

TEST(OsselRole, MissingFilesGiveAPlaceholderThatDoesNotCrash) {
    World w;
    client::OsselRoleOptions o;
    // No files are written for this name, yet a figure must come back and get through 100 ms of
    // frames.
    o.osselName = "absent";
    o.skin = "none";
    auto f = w.gui().newOsselRole(o);
    ASSERT_TRUE(f);
    w.t.advance(100);
}
