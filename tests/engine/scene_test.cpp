/*
 * Drives the scene manager through scene changes, overlays, removal and a fade, and checks the
 * order of the lifecycle events a scene receives. Scenes are registered as factories under a name,
 * and going to that name makes the scene or uses the loaded one. The probe scenes append to one
 * shared log, so the order between two scenes shows as well as the order within one. Timed
 * behaviour is checked by advancing the test engine's clock.
 */
#include <gtest/gtest.h>

#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {
// Writes each lifecycle event to a vector that belongs to the test, so several probes can share
// it.
struct Probe : engine::Scene {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void note(const char* ev, engine::SceneEvent& e) {
        // Whatever is not the Will phase is written as ".did", which is why create and destroy
        // appear as "a:create.did" and "a:destroy.did".
        log->push_back(sceneName + ":" + ev + (e.phase == engine::ScenePhase::Will ? ".will" : ".did"));
    }
    void create(engine::SceneEvent& e) override {
        note("create", e);
        engine::newRect(view.get(), 0, 0, 10, 10);
    }
    void show(engine::SceneEvent& e) override { note("show", e); }
    void hide(engine::SceneEvent& e) override { note("hide", e); }
    void destroy(engine::SceneEvent& e) override { note("destroy", e); }
};
}  // namespace

TEST(Scenes, GotoHidesAndDestroysThePrevious) {
    TestEngine t;
    std::vector<std::string> log;
    auto& sm = *t->scenes;
    int made = 0;
    // Counts how often the factory runs, to tell a newly made scene from a rebuilt view.
    sm.registerScene("a", [&] { ++made; return std::make_shared<Probe>(&log); });
    sm.registerScene("b", [&] { return std::make_shared<Probe>(&log); });
    EXPECT_TRUE(sm.gotoScene("a"));
    EXPECT_TRUE(sm.gotoScene("b"));
    // The old scene is hidden and destroyed completely before the new one is created, so their
    // views never need to exist together.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create.did", "a:show.will", "a:show.did", "a:hide.will",
                                              "a:hide.did", "a:destroy.did", "b:create.did", "b:show.will",
                                              "b:show.did"}));
    EXPECT_EQ(sm.currentName(), "b");
    EXPECT_EQ(sm.previousName(), "a");
    EXPECT_EQ(sm.layer().numChildren(), 1);
    sm.gotoScene("a");
    EXPECT_EQ(made, 1);  // the module stays loaded; only its view was rebuilt
}

TEST(Scenes, OverlayStaysAboveAndHidingRemovesIt) {
    TestEngine t;
    std::vector<std::string> log;
    auto& sm = *t->scenes;
    sm.registerScene("home", [&] { return std::make_shared<Probe>(&log); });
    sm.registerScene("mail", [&] { return std::make_shared<Probe>(&log); });
    sm.gotoScene("home");
    sm.showOverlay("mail");
    EXPECT_EQ(sm.overlayName(), "mail");
    EXPECT_EQ(sm.currentName(), "home");
    // Children are numbered from 1 and a higher number is further in front, so child(2) is the
    // overlay above "home".
    ASSERT_EQ(sm.layer().numChildren(), 2);
    EXPECT_EQ(sm.layer().child(2)->name, "mail");
    sm.hideOverlay();
    EXPECT_EQ(sm.overlayName(), "");
    EXPECT_EQ(sm.layer().numChildren(), 1);
    EXPECT_EQ(sm.loaded("mail"), nullptr);
}

TEST(Scenes, RemoveHiddenKeepsCurrentOnly) {
    TestEngine t;
    std::vector<std::string> log;
    auto& sm = *t->scenes;
    // With recycling off, leaving "a" hides it but keeps it loaded. That gives removeHidden
    // something to destroy.
    sm.recycleOnSceneChange = false;
    sm.registerScene("a", [&] { return std::make_shared<Probe>(&log); });
    sm.registerScene("b", [&] { return std::make_shared<Probe>(&log); });
    sm.gotoScene("a");
    sm.gotoScene("b");
    ASSERT_NE(sm.loaded("a"), nullptr);
    sm.removeHidden();
    EXPECT_EQ(sm.loaded("a"), nullptr);
    EXPECT_NE(sm.loaded("b"), nullptr);
    EXPECT_EQ(log.back(), "a:destroy.did");
}

TEST(Scenes, UnknownSceneIsReportedNotFatal) {
    TestEngine t;
    EXPECT_FALSE(t->scenes->gotoScene("nowhere"));
    EXPECT_EQ(t->scenes->currentName(), "");
    // The refusal leaves a line in the log as well as returning false, and no scene becomes
    // current.
    ASSERT_FALSE(t.logLines.empty());
}

TEST(Scenes, FadeEffectShowsDidAfterItsTime) {
    TestEngine t;
    std::vector<std::string> log;
    t->scenes->registerScene("a", [&] { return std::make_shared<Probe>(&log); });
    engine::SceneOptions o;
    o.effect = "fade";
    o.time = 300;
    t->scenes->gotoScene("a", o);
    EXPECT_EQ(log.back(), "a:show.will");
    // One millisecond short of the 300 ms fade the did phase must still be outstanding; the next
    // millisecond completes it.
    t.advance(299);
    EXPECT_EQ(log.back(), "a:show.will");
    t.advance(1);
    EXPECT_EQ(log.back(), "a:show.did");
    EXPECT_EQ(t->scenes->current()->view->alpha, 1);
}

// What a scene schedules through its scope or on its view ends when the view is destroyed;
// the scene shown again schedules afresh.
TEST(Scenes, ScheduledWorkOfADestroyedViewEnds) {
    struct Ticking : engine::Scene {
        engine::Engine* e = nullptr;
        int wrapped = 0, owned = 0;
        void create(engine::SceneEvent&) override {
            // The two repeating timers end by different routes: this one goes through the scene's
            // scope, the next one names the view as its owner. An iteration count of 0 repeats
            // without end, so neither would stop by itself.
            e->timers.performWithDelay(100, scope.wrap([this](engine::TimerEvent&) { ++wrapped; }), 0);
            e->timers.performWithDelay(view, 100, [this](engine::TimerEvent&) { ++owned; }, 0);
        }
    };
    TestEngine t;
    auto scene = std::make_shared<Ticking>();
    scene->e = &t.e();
    // The factory hands out the same instance the test holds, so the counters stay readable after
    // the view is gone and add up over both showings.
    t->scenes->registerScene("a", [scene] { return scene; });
    t->scenes->registerScene("b", [] { return std::make_shared<engine::Scene>(); });
    t->scenes->gotoScene("a");
    t.advance(250);
    EXPECT_EQ(scene->wrapped, 2);
    EXPECT_EQ(scene->owned, 2);
    t->scenes->gotoScene("b");
    t.advance(500);
    EXPECT_EQ(scene->wrapped, 2);
    EXPECT_EQ(scene->owned, 2);
    t->scenes->gotoScene("a");
    // Timers from the first showing would have added five ticks each during the 500 ms away.
    // Exactly one more tick means that just the newly created pair is running.
    t.advance(100);
    EXPECT_EQ(scene->wrapped, 3);
    EXPECT_EQ(scene->owned, 3);
}
